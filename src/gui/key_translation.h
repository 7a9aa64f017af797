#pragma once
// Keys typed in a form window, as the forms see them: Windows virtual-key codes, the shift
// mask and the typed character.
#include <QString>
#include <optional>
#include <vector>

#include "ui/keys.h"

class QKeyEvent;

namespace gui {

// The stroke of a key press; nullopt for keys the till has no code for.
std::optional<ui::KeyStroke> keyStrokeFor(const QKeyEvent& e);
// The strokes that type a text committed by an input method (accents composed with dead keys).
std::vector<ui::KeyStroke> keyStrokesForText(const QString& text);

}  // namespace gui
