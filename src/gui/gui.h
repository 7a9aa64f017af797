#pragma once
// The till in windows: the entry point main() calls when it runs with a screen.
#include <functional>

#include "ui/ui.h"

namespace gui {

// Creates the Qt application, attaches a QtFrontend to `ui`, calls `start` (which shows the
// first form) and runs the model's event loop until the program ends (ui::ProgramEnd) or the
// last form is gone. Returns the exit status (0). Any other exception passes through, with
// the frontend detached and the windows gone.
int run(int& argc, char** argv, ui::Ui& ui, const std::function<void()>& start);

}  // namespace gui
