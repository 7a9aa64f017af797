// The Qt screens, under the offscreen platform: a toy form shown through QtFrontend, the
// widgets following the model, keys and clicks reaching the model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <cstdlib>

#include "gui/key_translation.h"
#include "gui/qt_frontend.h"
#include "platform/clock.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace {

// Global gtest environment that builds one `QApplication` before the tests and deletes it after
// them. It picks the offscreen platform unless `QT_QPA_PLATFORM` is already set, so the tests run
// without a display.
class QtApp : public testing::Environment {
public:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app_ = new QApplication(argc_, argv_);
    }
    void TearDown() override { delete app_; }

private:
    // `argc_` and `argv_` are members because `QApplication` requires them to stay valid for its
    // whole life. `name_` holds the 8 letters plus the terminating NUL.
    int argc_ = 1;
    char name_[9] = "test_gui";
    char* argv_[2] = {name_, nullptr};
    QApplication* app_ = nullptr;
};
// Registered during static initialisation, before `main` runs the tests. gtest takes ownership of
// the environment.
testing::Environment* const qtApp = testing::AddGlobalTestEnvironment(new QtApp);

// A form with one control of each kind, sized in twips. Dividing by 15 gives pixels, so the
// 7500x5250 form becomes a 500x350 window. The grid's row 0 holds the captions. Model cell (r, c)
// appears at Qt item (r-1, c-1), so cell (1,1) "DINHEIRO" is `item(0,0)`.
class ToyForm : public ui::Form {
public:
    explicit ToyForm(ui::Ui& ui) : Form(ui, "frmToy") {
        setCaption("Caixa 01");
        move(0, 0, 7500, 5250);
        setBackColor(ui::colors::LightGreen);
        auto& title = add<ui::Label>("Label1", 0);
        title.setText("CAIXA LIVRE");
        title.move(150, 150, 4500, 600);
        title.setFontSize(16);
        title.setFontBold(true);
        title.setAlignment(ui::Align::Center);
        title.setBackColor(ui::colors::DarkBlue);
        title.setForeColor(ui::colors::Yellow);
        auto& code = add<ui::TextBox>("Text1", 0);
        code.move(150, 900, 3000, 375);
        code.setFontSize(12);
        auto& list = add<ui::ListBox>("List1");
        list.move(150, 1500, 3000, 1500);
        for (const char* it : {"ARROZ 5KG", "FEIJAO 1KG", "CAFE 500G"}) list.addItem(it);
        auto& grid = add<ui::Grid>("Grid1");
        grid.move(3300, 900, 3900, 2100);
        grid.setMaxRows(4);
        grid.setMaxCols(2);
        grid.setCell(0, 1, "Forma");
        grid.setCell(0, 2, "Valor");
        grid.setCell(1, 1, "DINHEIRO");
        grid.setCell(1, 2, "10,00");
        grid.setCell(2, 1, "CARTAO");
        grid.setColWidth(1, 14);
        grid.setRowColors(1, ui::colors::Yellow, ui::colors::Black);
        auto& ok = add<ui::Button>("Command1");
        ok.setText("&Confirmar");
        ok.move(150, 3300, 1800, 450);
        ok.onClick = [this] { ++clicks; };
        auto& clock = add<ui::Timer>("Timer1");
        clock.setInterval(1000);
    }
    int clicks = 0;
};

// Looks up the Qt widget of a model control as type `W`. If the widget is missing or of another
// type, the failure is recorded with the control's id and the test aborts instead of dereferencing
// null.
template <class W>
W& widgetOf(const gui::QtFrontend& fe, const ui::Control& c) {
    auto* w = qobject_cast<W*>(fe.widget(c));
    EXPECT_NE(w, nullptr) << c.id();
    if (!w) std::abort();
    return *w;
}

// Sends the press and the release straight to the widget through `sendEvent`, without going
// through the event queue.
void press(QWidget& w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(&w, &up);
}

// Sends a left-button press and then a release at `at`. The release reports no buttons held.
void click(QWidget& w, QPoint at) {
    const QPointF local(at), global(w.mapToGlobal(at));
    QMouseEvent down(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &up);
}

TEST(QtFrontend, ShowsAFormFollowsTheModelAndFeedsItInput) {
    plat::VirtualClock clock;
    ui::Ui ui(clock);
    gui::QtFrontend fe(ui);
    ToyForm form(ui);
    form.show();
    fe.flush();

    QWidget* win = fe.window(form);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), "Caixa 01");
    EXPECT_EQ(win->size(), QSize(500, 350));  // twips / 15
    // A timer has no widget on screen.
    EXPECT_EQ(fe.widget(form.timer("Timer1")), nullptr);

    auto& title = widgetOf<QLabel>(fe, form.label("Label1", 0));
    EXPECT_EQ(title.text(), "CAIXA LIVRE");
    // 150, 150, 4500 and 600 twips divided by 15 give 10, 10, 300 and 40 pixels.
    EXPECT_EQ(title.geometry(), QRect(10, 10, 300, 40));
    form.label("Label1", 0).setText("VENDA EM ANDAMENTO");
    fe.flush();
    EXPECT_EQ(title.text(), "VENDA EM ANDAMENTO");

    auto& list = widgetOf<QListWidget>(fe, form.listBox("List1"));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(1)->text(), "FEIJAO 1KG");
    auto& table = widgetOf<QTableWidget>(fe, form.grid("Grid1"));
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.horizontalHeaderItem(1)->text(), "Valor");
    EXPECT_EQ(table.item(0, 0)->text(), "DINHEIRO");
    EXPECT_EQ(table.item(0, 0)->background().color(), QColor(Qt::yellow));
    EXPECT_EQ(widgetOf<QPushButton>(fe, form.button("Command1")).text(), "&Confirmar");

    // Keys typed into the window reach the model's focused text box; the line edit shows
    // what the model holds.
    auto& code = widgetOf<QLineEdit>(fe, form.textBox("Text1", 0));
    ASSERT_EQ(form.focused(), &form.textBox("Text1", 0));
    EXPECT_EQ(win->focusWidget(), &code);
    press(code, Qt::Key_7, "7");
    press(code, Qt::Key_A, "a");
    press(code, Qt::Key_Backspace, "\b");
    press(code, Qt::Key_8, "8");
    // Keys reach the model as queued work, so the line edit stays empty until `runPending` has
    // run. The model then holds "78": 7, then a, the backspace removes the a, then 8. The line
    // edit shows it only after `flush`.
    EXPECT_EQ(code.text(), "");  // Qt itself typed nothing
    ui.runPending();
    EXPECT_EQ(form.textBox("Text1", 0).text(), "78");
    fe.flush();
    EXPECT_EQ(code.text(), "78");

    // A click in a list selects in the model; in the grid it moves the cursor; a button clicks.
    const QRect second = list.visualItemRect(list.item(2));
    // `item(2)` is the third row ("CAFE 500G"), so the model's `listIndex` becomes 2.
    click(*list.viewport(), second.center());
    const QRect cell = table.visualItemRect(table.item(1, 1));
    // Qt `item(1,1)` is model cell (2,2) because of the one-row, one-column offset, so the grid's
    // active row and column both become 2.
    click(*table.viewport(), cell.center());
    auto& ok = widgetOf<QPushButton>(fe, form.button("Command1"));
    click(ok, ok.rect().center());
    ui.runPending();
    EXPECT_EQ(form.listBox("List1").listIndex(), 2);
    EXPECT_EQ(form.grid("Grid1").activeRow(), 2);
    EXPECT_EQ(form.grid("Grid1").activeCol(), 2);
    EXPECT_EQ(form.clicks, 1);
    fe.flush();
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(table.currentRow(), 1);
    EXPECT_EQ(table.currentColumn(), 1);

    // Enter on the button that has the focus clicks it; Tab moves the focus in the model and
    // the Qt focus follows.
    form.button("Command1").setFocus();
    fe.flush();
    EXPECT_EQ(win->focusWidget(), &ok);
    press(ok, Qt::Key_Return, "\r");
    ui.runPending();
    EXPECT_EQ(form.clicks, 2);
    // Tab from the button brings the model focus back to the text box, and after `flush` the Qt
    // focus follows.
    press(ok, Qt::Key_Tab, "\t");
    ui.runPending();
    EXPECT_EQ(form.focused(), &form.textBox("Text1", 0));
    fe.flush();
    EXPECT_EQ(win->focusWidget(), &code);

    // The picture on screen: the label's dark blue at its corner, the form's green outside.
    const QImage shot = win->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), QSize(500, 350));
    // (12,12) lies inside the label's 10..310 by 10..50 rectangle, so it shows the label's back
    // colour. (495,345) is outside every control, so it shows the form's back colour.
    EXPECT_EQ(shot.pixelColor(12, 12), QColor(0, 0, 0x80));
    EXPECT_EQ(shot.pixelColor(495, 345), QColor(0xC0, 0xFF, 0xC0));
    if (const char* file = std::getenv("VARELO_GUI_SHOT")) shot.save(file);

    // The title bar's X asks the form, which unloads.
    win->close();
    // Closing through Qt only asks the model; the unload happens while `runPending` runs.
    ui.runPending();
    EXPECT_FALSE(form.loaded());
    EXPECT_FALSE(win->isVisible());
}

TEST(QtFrontend, AsksMessageBoxesAndWaitsForTheClock) {
    plat::VirtualClock clock;
    ui::Ui ui(clock);
    gui::QtFrontend fe(ui);
    // `msgBox` blocks in the box's modal loop, so this zero-delay timer fires while the box is up.
    // It checks the text and clicks No.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Confirma o cancelamento?");
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ui.msgBox("Confirma o cancelamento?", "Cancelamento", ui::Buttons::YesNo, ui::Icon::Question),
              ui::Answer::No);
    // A timer already due: pump returns at once.
    EXPECT_TRUE(fe.pump(clock.ticksMs()));
}

// A key that closes a dialog acts there only: its release never reaches the form beneath, be
// the dialog one of the till's forms (the drawer key at the supervisor form) or a message box.
TEST(QtFrontend, AKeyThatClosesADialogLeavesTheFormBeneathAlone) {
    plat::VirtualClock clock;
    ui::Ui ui(clock);
    gui::QtFrontend fe(ui);
    ToyForm beneath(ui);
    std::vector<int> released;
    auto& code = beneath.textBox("Text1", 0);
    code.onKeyUp = [&](int& k, int) { released.push_back(k); };
    code.onKeyDown = [&](int& k, int) {
        // `ui::vk::F1 + 2` is F3. The key-down handler opens a box from inside the form beneath.
        if (k == ui::vk::F1 + 2) ui.msgBox("Confirma?", "Quelmar Sistemas", ui::Buttons::YesNo);  // F3
    };
    beneath.show();
    fe.flush();

    // The dialog's text box unloads the dialog on F5. The F5 release that follows must not reach
    // Text1 of the form beneath.
    struct Dialog : ui::Form {
        explicit Dialog(ui::Ui& ui) : Form(ui, "superv") {
            add<ui::TextBox>("Text1").onKeyDown = [this](int& k, int) {
                if (k == ui::vk::F1 + 4) unload();  // F5
            };
        }
    } dialog(ui);
    // The press is queued before `showModal`, so it runs inside the dialog's modal loop.
    QTimer::singleShot(0, [&] { press(widgetOf<QLineEdit>(fe, dialog.textBox("Text1")), Qt::Key_F5); });
    dialog.showModal();
    ui.runPending();
    EXPECT_FALSE(dialog.loaded());
    EXPECT_TRUE(released.empty());

    // Enter pressed at the box closes it; its release comes to the window beneath.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(box, &down);
        // If Enter left the box open, `done(0)` closes it so that `msgBox` returns and the test
        // cannot hang.
        if (box->isVisible()) {
            ADD_FAILURE() << "Enter did not close the box";
            box->done(0);
        }
        // The release is sent to the text box beneath on purpose, as if it landed there after the
        // box closed. It has to be dropped, so only F3's own release is recorded.
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, "\r");
        QCoreApplication::sendEvent(&widgetOf<QLineEdit>(fe, code), &up);
    });
    press(widgetOf<QLineEdit>(fe, code), Qt::Key_F3);
    ui.runPending();
    EXPECT_EQ(released, std::vector<int>{ui::vk::F1 + 2});  // F3's own release only
}

TEST(QtFrontend, TranslatesKeysToWindowsCodes) {
    auto stroke = [](int key, const QString& text, Qt::KeyboardModifiers m = Qt::NoModifier) {
        // A key with no translation comes back as the sentinel {-1, -1, 0}, so it fails visibly.
        // Each stroke holds the key code, the modifiers and the typed character. Delete and Alt+X
        // carry no character, Ctrl+X carries 24, keypad keys get their own codes 106, 107 and 110,
        // and ç has key code 0 but keeps its character.
        return gui::keyStrokeFor(QKeyEvent(QEvent::KeyPress, key, m, text)).value_or(ui::KeyStroke{-1, -1, 0});
    };
    EXPECT_EQ(stroke(Qt::Key_Return, "\r"), (ui::KeyStroke{13, 0, U'\r'}));
    EXPECT_EQ(stroke(Qt::Key_Enter, "\r", Qt::KeypadModifier), (ui::KeyStroke{13, 0, U'\r'}));
    EXPECT_EQ(stroke(Qt::Key_Escape, "\x1b"), (ui::KeyStroke{27, 0, 27}));
    EXPECT_EQ(stroke(Qt::Key_F5, ""), (ui::KeyStroke{116, 0, 0}));
    EXPECT_EQ(stroke(Qt::Key_F12, "", Qt::ShiftModifier), (ui::KeyStroke{123, ui::mod::Shift, 0}));
    EXPECT_EQ(stroke(Qt::Key_PageDown, ""), (ui::KeyStroke{34, 0, 0}));
    EXPECT_EQ(stroke(Qt::Key_Delete, "\x7f"), (ui::KeyStroke{46, 0, 0}));
    EXPECT_EQ(stroke(Qt::Key_A, "a"), (ui::KeyStroke{'A', 0, U'a'}));
    EXPECT_EQ(stroke(Qt::Key_A, "A", Qt::ShiftModifier), (ui::KeyStroke{'A', ui::mod::Shift, U'A'}));
    EXPECT_EQ(stroke(Qt::Key_X, "\x18", Qt::ControlModifier), (ui::KeyStroke{'X', ui::mod::Ctrl, 24}));
    EXPECT_EQ(stroke(Qt::Key_X, "x", Qt::AltModifier), (ui::KeyStroke{'X', ui::mod::Alt, 0}));
    EXPECT_EQ(stroke(Qt::Key_5, "5"), (ui::KeyStroke{'5', 0, U'5'}));
    EXPECT_EQ(stroke(Qt::Key_Asterisk, "*", Qt::KeypadModifier), (ui::KeyStroke{106, 0, U'*'}));
    EXPECT_EQ(stroke(Qt::Key_Plus, "+", Qt::KeypadModifier), (ui::KeyStroke{107, 0, U'+'}));
    EXPECT_EQ(stroke(Qt::Key_Comma, ",", Qt::KeypadModifier), (ui::KeyStroke{110, 0, U','}));
    EXPECT_EQ(stroke(Qt::Key_Ccedilla, "ç"), (ui::KeyStroke{0, 0, U'ç'}));
}

}  // namespace
