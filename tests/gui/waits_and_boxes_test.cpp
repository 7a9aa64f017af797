// Waits and boxes. A wait of the till (a pause while printing, the answer wait of the monitor) keeps the window
// painted: the screen gets its turn during the wait, the keys typed meanwhile wait for after
// it, and the virtual clock stays instant.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "gui/qt_frontend.h"
#include "platform/clock.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace {

class PauseForm : public ui::Form {
public:
    explicit PauseForm(ui::Ui& ui) : Form(ui, "frmPausa") {
        move(0, 0, 6000, 3000);
        add<ui::Label>("Label1", 0).move(150, 150, 4500, 600);
        add<ui::TextBox>("Text1", 0).move(150, 900, 3000, 375);
    }
};

TEST(Waits, TheScreenIsRepaintedDuringAWaitAndKeysWaitForItsEnd) {
    plat::VirtualClock clock;
    ui::Ui ui(clock);
    gui::QtFrontend fe(ui);
    PauseForm form(ui);
    form.show();
    fe.flush();
    auto* status = qobject_cast<QLabel*>(fe.widget(form.label("Label1", 0)));
    ASSERT_NE(status, nullptr);
    QWidget* box = fe.widget(form.textBox("Text1", 0));

    QString shownDuringWait;
    std::string typedDuringWait = "?";
    int64_t waited = -1;
    ui.post([&] {
        form.label("Label1", 0).setText("AGUARDE...");
        // A key arrives while the till waits.
        QKeyEvent key(QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, "7");
        QCoreApplication::sendEvent(box, &key);
        const int64_t before = clock.ticksMs();
        clock.sleepMs(1100);
        waited = clock.ticksMs() - before;
        shownDuringWait = status->text();
        typedDuringWait = form.textBox("Text1", 0).text();
    });
    ui.runPending();
    EXPECT_EQ(waited, 1100);
    EXPECT_EQ(shownDuringWait, "AGUARDE...");
    EXPECT_EQ(typedDuringWait, "");
    EXPECT_EQ(form.textBox("Text1", 0).text(), "7");
}

}  // namespace

namespace {

// A box of the till lies on the screen it was asked from and shows its title inside itself
// (a till's screen may have no window manager to draw title bars).
TEST(Boxes, LieOnTheFormAndShowTheirTitleInside) {
    plat::VirtualClock clock;
    ui::Ui ui(clock);
    gui::QtFrontend fe(ui);
    PauseForm form(ui);
    form.maximized = true;
    form.show();
    fe.flush();
    QWidget* win = fe.window(form);
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen = true;
        EXPECT_TRUE(win->geometry().contains(box->frameGeometry())) << box->frameGeometry().x();
        // The title strip across the top, in the selection colours.
        const QImage shot = box->grab().toImage();
        EXPECT_EQ(shot.pixelColor(2, 2), box->palette().color(QPalette::Highlight));
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ui.msgBox("Valor recebido é muito grande, confirma?", "ATENÇÃO"), ui::Answer::OK);
    EXPECT_TRUE(seen);
}

}  // namespace

namespace {

// Where nobody can see the screen (an unattended run on the offscreen platform) a box takes its
// default at once and is noted on standard error.
TEST(Boxes, AnUnattendedRunTakesTheirDefaultAndNotesThem) {
    plat::VirtualClock clock;
    ui::Ui ui(clock);
    gui::QtFrontend fe(ui);
    fe.setUnattended(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ui.msgBox("Confirma?", "ATENÇÃO", ui::Buttons::YesNo, ui::Icon::Question, ui::DefaultButton::Second),
              ui::Answer::No);
    EXPECT_EQ(ui.inputBox("HOJE SÃO?", "ATENÇÃO", "04/03/2026"), "04/03/2026");
    const std::string noted = testing::internal::GetCapturedStderr();
    EXPECT_NE(noted.find("MSGBOX ATENÇÃO: Confirma? -> NO"), std::string::npos) << noted;
    EXPECT_NE(noted.find("INPUTBOX ATENÇÃO: HOJE SÃO? -> \"04/03/2026\""), std::string::npos) << noted;
}

}  // namespace
