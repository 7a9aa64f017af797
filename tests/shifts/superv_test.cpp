// The supervisor form: supervisors of the operator list, the blinking action text and the
// emergency drawer gesture.
#include "shifts/superv.h"

#include "sale/aberto.h"
#include "shifts/notices.h"
#include "shifts_fixture.h"

using namespace till;
using namespace shifts_test;

namespace {

class Supervisor : public ShiftsTest {
protected:
    superv& form() { return ctx.form<superv>(); }
};

struct Answer {
    const char* typed;
    const char* key;
    int flag;
    const char* name;
};

TEST_F(Supervisor, OnlyASupervisorAuthorisesAndAnyAnswerClosesTheForm) {
    const Answer cases[] = {
        {"9876", "ENTER", auth::Identified, "CARLOS"},
        {"9000010", "TAB", auth::Identified, "CARLOS"},
        {"1234", "ENTER", auth::Refused, ""},      // an operator's password
        {"1000001", "ENTER", auth::Refused, ""},   // an operator's card
        {"", "ESC", auth::Refused, ""},
        {"98", "ESC", auth::Refused, ""},
    };
    for (const auto& c : cases) {
        ctx.supervisorName.clear();
        typeLater(c.typed);
        keyLater(c.key);
        askSupervisor(ctx, "CANCELAR CUPOM");
        EXPECT_FALSE(form().visible()) << c.typed;
        EXPECT_EQ(ctx.authorisationFlag, c.flag) << c.typed;
        EXPECT_EQ(ctx.supervisorName, c.name) << c.typed;
        EXPECT_TRUE(frontend.boxes.empty());
    }
}

TEST_F(Supervisor, WorksFromTheLocalListWithoutTheServer) {
    ctx.CONECTADO = "NAO";
    ctx.serverFolder = R"(\\OUTRO\NADA\)";
    ctx.SETUP1.set(S1::IDENTIFICATION_MODE, "1");
    enterLater("9000010");  // mode 1: no cards
    askSupervisor(ctx, "SANGRIA");
    EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
    enterLater("9876");
    askSupervisor(ctx, "SANGRIA");
    EXPECT_EQ(ctx.authorisationFlag, auth::Identified);
}

TEST_F(Supervisor, ActionTextBlinksEverySecond) {
    later([this] {
        auto& action = form().label("Label2");
        EXPECT_EQ(action.text(), "DESCONTO NO TOTAL");
        EXPECT_EQ(form().label("Label3").text(), "DIGITE A SENHA OU USE O CARTÃO");
        const auto first = action.backColor();
        ui.advance(1000);
        EXPECT_NE(action.backColor(), first);
        EXPECT_EQ(action.foreColor(), action.backColor() == ui::colors::Red ? ui::colors::White : ui::colors::Black);
        ui.advance(1000);
        EXPECT_EQ(action.backColor(), first);
    });
    enterLater("9876");
    askSupervisor(ctx, "DESCONTO NO TOTAL");
    EXPECT_EQ(ctx.authorisationFlag, auth::Identified);
}

TEST_F(Supervisor, HoldingF5PastFortyEventsIsTheEmergencyGestureForTheWholeRun) {
    auto& sale = ctx.form<ABERTO>();
    auto& replay = sale.timer("Timer1");  // the sale screen's replay timer
    ctx.SETUP1.set(SetupKey{S1::TABLE, notices::SWITCH_OFF.number, Read::Raw}, "1");
    notices::set(ctx, notices::SWITCH_OFF);
    notices::postFromSaleScreen(ctx);

    for (int i = 0; i < 20; ++i) keyLater("F5");  // 40 events: not yet
    later([this, &replay] {
        EXPECT_TRUE(form().visible());
        EXPECT_EQ(ctx.emergencyF5Count, 40);
        EXPECT_FALSE(replay.enabled());
    });
    keyLater("F5");
    askSupervisor(ctx, "ABRIR GAVETA");
    EXPECT_EQ(ctx.authorisationFlag, auth::EmergencyDrawer);
    EXPECT_EQ(ctx.supervisorName, "");
    // The pending notice gave way to the emergency notice.
    EXPECT_EQ(notices(), (std::vector<std::string>{"3 19 10:00:00 2 -"}));

    EXPECT_FALSE(replay.enabled());

    // The count is not reset: in the next supervisor form the first F5 event is the gesture
    // again. Here it is a release (F5 pressed on the sale screen opened the form), whose path
    // starts the replay timer again.
    later([this] {
        int f5 = ui::vk::F1 + 4;
        form().textBox("Text1").onKeyUp(f5, 0);
    });
    askSupervisor(ctx, "ABRIR GAVETA");
    EXPECT_EQ(ctx.authorisationFlag, auth::EmergencyDrawer);
    EXPECT_EQ(ctx.emergencyF5Count, 42);
    EXPECT_TRUE(replay.enabled());
}

}  // namespace
