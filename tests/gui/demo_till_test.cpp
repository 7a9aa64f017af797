// The demo till in its windows, as a cashier meets it: the headless driver types, the Qt
// windows show. At each `show` of the script the test looks at what is on the screen; with
// VARELO_SHOTS set to a folder, it also writes a picture of the screen there (tools/screenshots.sh).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/headless.h"
#include "app/start.h"
#include "e2e/startup_fixture.h"
#include "gui/qt_frontend.h"
#include "ui/form.h"

namespace {

// Calls `onLine` for each whole line written to it.
class LineStream : public std::ostream {
public:
    explicit LineStream(std::function<void(const std::string&)> onLine) : std::ostream(&buf_), buf_(std::move(onLine)) {}

private:
    struct Buf : std::stringbuf {
        explicit Buf(std::function<void(const std::string&)> f) : onLine(std::move(f)) {}
        int sync() override {
            std::string s = str();
            size_t start = 0;
            for (size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1)
                onLine(s.substr(start, nl - start));
            str(s.substr(start));
            return 0;
        }
        std::function<void(const std::string&)> onLine;
    } buf_;
};

class DemoTill : public startup_e2e::DemoStoreRun {
protected:
    // Runs the script with the windows shown; `atShow(form)` runs at every `show`.
    std::string runShown(const std::string& script, const std::function<void(ui::Form&)>& atShow) {
        std::istringstream in(script);
        std::string out;
        gui::QtFrontend* fe = nullptr;
        ui::Ui* theUi = nullptr;
        LineStream lines([&](const std::string& line) {
            out += line + "\n";
            if (!line.starts_with("FORM ") || line.ends_with(" shown") || line.ends_with(" hidden")) return;
            if (!fe || !theUi || !theUi->activeForm()) return;
            fe->flush();
            QCoreApplication::processEvents();
            frontend = fe;
            screenForms = theUi->shownForms();
            atShow(*theUi->activeForm());
        });
        std::ostringstream err;
        app::HeadlessOptions options;
        options.now = plat::DateTime{2026, 3, 4, 10, 0, 0};
        const int status = app::runHeadless(options, in, lines, err, [&](app::Services& s) {
            theUi = &s.ui;
            fe = &s.keep(std::make_unique<gui::QtFrontend>(s.ui, *s.ui.frontend()));
            app::startTill(s);
        });
        EXPECT_EQ(status, 0) << out << err.str();
        return out;
    }

    static QRect screenRect() { return QGuiApplication::primaryScreen()->geometry(); }

    // The picture of the whole screen: the shown forms' windows in showing order.
    QImage screenShot() const {
        QImage img(screenRect().size(), QImage::Format_RGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        for (ui::Form* f : screenForms)
            if (QWidget* w = frontend->window(*f); w && w->isVisible()) p.drawPixmap(w->geometry().topLeft(), w->grab());
        return img;
    }
    void saveShot(const std::string& name) const {
        const char* dir = std::getenv("VARELO_SHOTS");
        if (!dir) return;
        std::filesystem::create_directories(dir);
        const QRect s = screenRect();
        const auto file = std::filesystem::path(dir) /
                          (std::to_string(s.width()) + "x" + std::to_string(s.height()) + "-" + name + ".png");
        screenShot().save(QString::fromStdString(file.string()));
    }

    // The closed-till and sale screens cover the screen; every control lies inside its form.
    void expectOnScreen(ui::Form& f) const {
        QWidget* win = frontend->window(f);
        ASSERT_NE(win, nullptr);
        if (f.maximized) EXPECT_EQ(win->geometry(), screenRect());
        EXPECT_TRUE(screenRect().contains(win->geometry()));
        for (const auto& c : f.controls())
            if (QWidget* w = frontend->widget(*c); w && w->isVisible())
                EXPECT_TRUE(win->rect().contains(w->geometry())) << c->id();
    }

    gui::QtFrontend* frontend = nullptr;
    std::vector<ui::Form*> screenForms;
};

// Run at 1366x768 and at 1024x768 (tests/gui/screens, the offscreen platform's screen set by
// tests/CMakeLists.txt); the demo store's sale screen is laid out for 1024x768 and up.
TEST_F(DemoTill, ASaleInCashWithChangeAndTheNextCustomer) {
    if (screenRect().width() < 1024 || screenRect().height() < 768) GTEST_SKIP() << "screen smaller than 1024x768";
    const std::string script =
        "show\n"
        "key ENTER\ntype 1234\nkey ENTER\n"
        "type 7891910588138\nkey ENTER\ntype 2*7891910079810\nkey ENTER\n"
        "show\n"
        "key F1\nshow\nkey ESC\n"
        "key F10\ntype ARR\nshow\nkey ESC\n"
        "key PGDN\nshow\n"
        "type 50\nkey ENTER\nshow\n"
        "type 7891910079810\nkey ENTER\nshow\n";
    int n = 0;
    const char* names[] = {"fechado", "venda", "ajuda", "listagem", "pagamento", "troco", "proximo"};
    runShown(script, [&](ui::Form& f) {
        const std::string at = n < 7 ? names[n] : "x";
        saveShot(std::to_string(n) + "-" + at);
        ++n;
        SCOPED_TRACE(at);
        expectOnScreen(f);
        if (f.name() == "LISTAGEM") {
            // What is typed shows in the search row; the list's columns have no letters for captions.
            auto* search = qobject_cast<QTableWidget*>(frontend->widget(f.grid("GRID500")));
            auto* list = qobject_cast<QTableWidget*>(frontend->widget(f.grid("GRID_LISTAGEM")));
            ASSERT_TRUE(search && list);
            ASSERT_NE(search->item(0, 0), nullptr);
            EXPECT_EQ(search->item(0, 0)->text(), "ARR");
            EXPECT_TRUE(search->viewport()->rect().contains(search->visualItemRect(search->item(0, 0))));
            EXPECT_EQ(list->horizontalHeaderItem(0)->text(), "DESCRIÇÃO");
            EXPECT_EQ(list->horizontalHeaderItem(1)->text(), "");
        }
        if (f.name() != "ABERTO") return;
        auto* list = qobject_cast<QListWidget*>(frontend->widget(f.listBox("List1")));
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        auto* box = qobject_cast<QLineEdit*>(frontend->widget(f.textBox("Text1", 0)));
        ASSERT_NE(box, nullptr);
        if (at == "pagamento") EXPECT_EQ(box->selectedText(), "RECEBIDO ");
        if (at == "troco") EXPECT_EQ(box->selectedText(), "TROCO: 11.12");
        if (at == "proximo") {
            EXPECT_EQ(f.label("Label3", 0).text(), "TOTAL: R$ 5.49");
            EXPECT_EQ(box->selectedText(), "R$ 5.49");  // the price of the item sold, selected
        }
    });
    EXPECT_EQ(n, 7);
}

// The number tools' panel, opened by a double-click on the sale screen's logo, fits the screen.
TEST_F(DemoTill, TheNumberToolsPanel) {
    if (screenRect().width() < 1024 || screenRect().height() < 768) GTEST_SKIP() << "screen smaller than 1024x768";
    int n = 0;
    runShown("key ENTER\ntype 1234\nkey ENTER\ndblclick Image7\nshow\n", [&](ui::Form& f) {
        saveShot("numeros");
        ++n;
        EXPECT_EQ(f.name(), "ABERTO");
        EXPECT_TRUE(f.at("Frame2").visible());
        expectOnScreen(f);
    });
    EXPECT_EQ(n, 1);
}

}  // namespace
