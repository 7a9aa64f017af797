// The exit menu's actions (executar): supervisor switches, notices, readings and how each ends.
#include "procedures/executar.h"

#include <algorithm>

#include "readings_fixture.h"
#include "shifts/fechado.h"

using namespace till;
using namespace readings_test;

namespace {

enum class Supervisor { NotAsked, Authorises, Refuses };

class Executar : public ReadingsTest {
protected:
    Executar() {
        for (int notice : {59, 62, 66, 67}) ctx.SETUP1.set(SetupKey{Table::SETUP1, notice, Read::Raw}, "1");
        sale().printerPath = kPrinter;
    }
    // Runs the menu code; true when the program ended.
    bool run(int code, Supervisor answer = Supervisor::NotAsked) {
        if (answer != Supervisor::NotAsked) {
            later([this] { noticesMeanwhile = notices(); });
            if (answer == Supervisor::Authorises) enterLater("9876");
            else keyLater("ESC");
        }
        ctx.authorisationFlag = code;
        try {
            executar(ctx, sale());
        } catch (const ui::ProgramEnd&) {
            return true;
        }
        EXPECT_EQ(ctx.authorisationFlag, 0);
        return false;
    }
    // The notices database holds no notice (it may not exist yet).
    bool noNotice() const {
        const auto rows = notices();
        return rows.empty() || rows == std::vector<std::string>{"<no database>"};
    }
    bool shutDown() const {
        return std::find(system.log().begin(), system.log().end(), "SHUTDOWN") != system.log().end();
    }
    std::vector<std::string> noticesMeanwhile;
};

}  // namespace

TEST_F(Executar, XReadingWithAndWithoutItsSupervisor) {
    struct Case {
        const char* supervisorSwitch;
        Supervisor answer;
        size_t printed;
    };
    const Case cases[] = {
        {"N", Supervisor::NotAsked, 1},
        {"S", Supervisor::Authorises, 1},
        {"s", Supervisor::Refuses, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.supervisorSwitch);
        agent.documents.clear();
        noticesMeanwhile.clear();
        ctx.SETUP1.set(S1::X_NEEDS_SUPERVISOR, c.supervisorSwitch);
        ctx.CONECTADO = "SIM";  // the X's setup refresh finds no server
        EXPECT_FALSE(run(auth::MenuXReading, c.answer));
        EXPECT_EQ(agent.documents.size(), c.printed);
        if (c.answer != Supervisor::NotAsked) EXPECT_EQ(noticesMeanwhile.size(), 1u);
        EXPECT_TRUE(noNotice());  // withdrawn whatever the answer
        EXPECT_EQ(sale().LETREIRO == kContinueText, c.printed > 0);
    }
}

TEST_F(Executar, XReadingFollowsThePrinterMode) {
    // Direct print on a till of its own printer; no reading at all without one.
    ctx.SETUP2.set(S2::PRINTER_MODE, "X");
    ctx.SETUP2.set(S2::PRINTER_PATH, kPrinter);
    sale().textBox("Text1", 0).setText("NFCe: 123");
    EXPECT_FALSE(run(auth::MenuXReading));
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_TRUE(plat::files::isFile(kPrinter));
    EXPECT_EQ(sale().textBox("Text1", 0).text(), "");

    (void)plat::files::remove(kPrinter);  // set-up; the checks that follow show a failure
    ctx.SETUP2.set(S2::PRINTER_MODE, "");
    ctx.SETUP2.set(S2::PRINTER_PATH, " ");
    EXPECT_FALSE(run(auth::MenuXReading));
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_FALSE(plat::files::exists(kPrinter));
    EXPECT_EQ(sale().label("Label1", 0).text(), kContinueText);
}

TEST_F(Executar, ZReadingAsksTheSupervisorAlways) {
    // Another printer mode: nothing at all.
    ctx.SETUP2.set(S2::PRINTER_MODE, "X");
    EXPECT_FALSE(run(auth::MenuZReading));
    EXPECT_TRUE(frontend.boxes.empty());
    // Refused: nothing asked further, no notice left.
    ctx.SETUP2.set(S2::PRINTER_MODE, "n");
    EXPECT_FALSE(run(auth::MenuZReading, Supervisor::Refuses));
    EXPECT_EQ(noticesMeanwhile.size(), 1u);
    EXPECT_TRUE(noNotice());
    EXPECT_TRUE(frontend.boxes.empty());
    // Authorised, then the confirmation declined: the sale screen goes on.
    EXPECT_FALSE(run(auth::MenuZReading, Supervisor::Authorises));
    EXPECT_TRUE(noNotice());
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_NE(frontend.boxes[0].find("DESEJA PROSSEGUIR?"), std::string::npos);
    EXPECT_NE(plat::LER_INI("Variaveis", "Reducao_Z", kTotals), "1");
    // Confirmed: the program ends.
    frontend.answers.push_back(ui::Answer::Yes);
    EXPECT_TRUE(run(auth::MenuZReading, Supervisor::Authorises));
    EXPECT_EQ(plat::LER_INI("Variaveis", "Reducao_Z", kTotals), "1");
}

TEST_F(Executar, SwitchOff) {
    // No supervisor: the program ends at once, without transfer or reading.
    ctx.SETUP1.set(S1::SWITCH_OFF_PRINTS_X, "S");
    EXPECT_TRUE(run(auth::MenuSwitchOff));
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_FALSE(shutDown());
    // Refused: nothing, and no notice left.
    ctx.SETUP1.set(S1::SWITCH_OFF_NEEDS_SUPERVISOR, "S");
    EXPECT_FALSE(run(auth::MenuSwitchOff, Supervisor::Refuses));
    EXPECT_TRUE(noNotice());
    // Authorised with SETUP1[14]: an X, the shutdown asked for, and the program ends.
    ctx.SETUP1.set(S1::SWITCH_OFF_SHUTS_DOWN, "1");
    EXPECT_TRUE(run(auth::MenuSwitchOff, Supervisor::Authorises));
    EXPECT_EQ(agent.documents.size(), 1u);
    EXPECT_TRUE(shutDown());
    EXPECT_TRUE(noNotice());
}

TEST_F(Executar, CancelDoesNothing) {
    EXPECT_FALSE(run(auth::MenuCancelled));
    EXPECT_FALSE(run(1234));
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_TRUE(frontend.boxes.empty());
}
