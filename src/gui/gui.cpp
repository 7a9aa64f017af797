#include "gui/gui.h"

#include <QApplication>

#include "gui/qt_frontend.h"

namespace gui {

int run(int& argc, char** argv, ui::Ui& ui, const std::function<void()>& start) {
    QApplication app(argc, argv);
    // The forms decide when the program ends, not the windows.
    QApplication::setQuitOnLastWindowClosed(false);
    QtFrontend frontend(ui);
    const QString platform = QGuiApplication::platformName();
    frontend.setUnattended(platform == "offscreen" || platform == "minimal");
    try {
        start();
        ui.run();
    } catch (const ui::ProgramEnd&) {
    } catch (const ui::InputExhausted&) {
        // Qt is shutting down while a modal form waits.
    }
    return 0;
}

}  // namespace gui
