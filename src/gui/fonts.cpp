/*
 * Maps the Windows font names used by the screens to installed metric-compatible Linux families
 * through Qt's substitution table. It also builds the QFonts for controls, scaling point sizes by
 * 96 over the screen's logical dpi. registerFontSubstitutes guards itself with a static flag, so
 * only its first call adds substitutions.
 */
#include "gui/fonts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>

#include "gui/units.h"

namespace gui {

void registerFontSubstitutes() {
    static bool done = false;
    if (done) return;
    done = true;
    const QStringList sans{"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"};
    for (const char* f : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma", "Verdana", "Segoe UI",
                          "System", "MS Shell Dlg", "MS Shell Dlg 2"})
        QFont::insertSubstitutions(f, sans);
    QFont::insertSubstitutions("Arial Narrow", {"Liberation Sans Narrow", "DejaVu Sans Condensed"});
    const QStringList mono{"Liberation Mono", "DejaVu Sans Mono"};
    for (const char* f : {"Courier New", "Courier", "Lucida Console", "Fixedsys", "Terminal"})
        QFont::insertSubstitutions(f, mono);
    const QStringList serif{"Liberation Serif", "DejaVu Serif"};
    for (const char* f : {"Times New Roman", "MS Serif", "Times"}) QFont::insertSubstitutions(f, serif);
}

QFont tillFont(const std::string& name, double points, bool bold) {
    // An empty name falls back to "MS Sans Serif", which the substitutions above map to sans
    // families.
    QFont f(qs(name.empty() ? std::string("MS Sans Serif") : name));
    // Points at 96 dpi, kept fractional: a monospaced list then holds as many characters as
    // its width in twips allows.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no screen, or a dpi that is not positive, 96 is used, which leaves the size unchanged.
    const double dpi = screen && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY() : 96.0;
    // Example: 8 points on a 120 dpi screen become 6.4, which take as many pixels as 8 points at
    // 96 dpi; a size of zero or less uses 8, and the result is never below 1.
    f.setPointSizeF(std::max(1.0, (points > 0 ? points : 8) * 96.0 / dpi));
    f.setBold(bold);
    return f;
}

}  // namespace gui
