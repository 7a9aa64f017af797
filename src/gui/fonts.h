#pragma once
// Fonts of the forms. The screens name Windows fonts ("MS Sans Serif", "Arial", ...); on Linux
// they are replaced by metric-compatible ones when installed. Sizes are points at 96 dpi, so
// text keeps its size against the twips layout whatever the screen's dpi.
#include <QFont>
#include <string>

namespace gui {

// Registers the replacements of the Windows fonts (once per program).
void registerFontSubstitutes();
QFont tillFont(const std::string& name, double points, bool bold);

}  // namespace gui
