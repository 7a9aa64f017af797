#pragma once
// Message and input boxes of the till as Qt dialogs, with the buttons in Portuguese.
#include <QWidget>
#include <string>

#include "ui/ui.h"

namespace gui {

ui::Answer showMessageBox(QWidget* parent, const std::string& text, const std::string& title, ui::Buttons b,
                          ui::Icon i, ui::DefaultButton d = ui::DefaultButton::First);
// The typed text; "" when cancelled.
std::string showInputBox(QWidget* parent, const std::string& prompt, const std::string& title,
                         const std::string& def);

}  // namespace gui
