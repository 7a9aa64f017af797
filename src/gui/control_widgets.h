#pragma once
// One Qt widget per control of a form, and bringing it in line with the control. The widgets
// never edit anything themselves: keys and clicks go to the form model, and the widgets show
// what the model holds.
#include <QWidget>

#include "ui/control.h"

namespace gui {

// nullptr for a control with nothing to show (a timer).
QWidget* createControlWidget(ui::Control& c, QWidget* parent);
void applyControl(const ui::Control& c, QWidget& w);

}  // namespace gui
