// The Z reading: the confirmation, the marks, the copies, the transfer, the switch-off and the
// reprint of another day.
#include "procedures/readings.h"

#include <algorithm>

#include "readings_fixture.h"
#include "platform/text.h"
#include "startup/printer_settings.h"

using namespace till;
using namespace readings_test;

namespace {

// The fixture journals a closed sale on kToday; kYesterday gets a second journal only in the
// confirmed test, to show that every journaled day reaches the server, not just today's.
const plat::DateTime kToday{2026, 3, 4};
const plat::DateTime kYesterday{2026, 3, 3};
// hasLine compares this title against whole lines of a sent document, so it has to match character
// for character, spaces included.
const std::string kZTitle = "</zera>               L E I T U R A    Z";

// Every test starts with one closed cash sale of 50.00 journaled for today, so a Z of today prints
// a Dinheiro line of 50.00.
class ZReading : public ReadingsTest {
protected:
    ZReading() { journal(kToday, closedSale("04/03/2026", "50.00", "DINHEIRO")); }
    // Runs the Z; true when it ended the program.
    bool runZ() {
        try {
            // Z_LPT1 ends the program by throwing ui::ProgramEnd instead of returning, so runZ
            // turns that exception into true; any other exception still reaches the test.
            Z_LPT1(ctx, sale());
        } catch (const ui::ProgramEnd&) {
            return true;
        }
        return false;
    }
    // Queues a Yes for the next question box; without it the frontend takes the preselected No and
    // the Z is declined.
    void confirm() { frontend.answers.push_back(ui::Answer::Yes); }
    // The mark lives in the totals file under Variaveis as Reducao_Z, and only the exact text "1"
    // counts as reduced.
    bool reduced() const { return totals("Variaveis", "Reducao_Z") == "1"; }
    // Was the computer switched off since the log held `from` lines?
    bool shutDown(size_t from = 0) const {
        // Searches only the log entries added after index `from`, so a SHUTDOWN logged by an
        // earlier case in the same test is not counted; `from` must not exceed the log size.
        return std::find(system.log().begin() + static_cast<long>(from), system.log().end(), "SHUTDOWN") !=
               system.log().end();
    }
};

}  // namespace

TEST_F(ZReading, DeclinedChangesNothing) {
    EXPECT_FALSE(runZ());  // No is the preselected answer
    // A single Critical box whose question names today's date as set by kToday; declining it
    // leaves the totals, the printer setting, the agent and the sale screen's Text1 untouched.
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{
                                  "ATENÇÃO: ATENÇÃO, VOCÊ SOLICITOU A EMISSÃO DO 'Z', PARA HOJE, 04/03/2026, DESEJA "
                                  "PROSSEGUIR?"});
    EXPECT_EQ(frontend.icons, std::vector<ui::Icon>{ui::Icon::Critical});
    EXPECT_FALSE(reduced());
    EXPECT_EQ(readPrinterSetting(printer::REDUCED), "");
    EXPECT_TRUE(agent.documents.empty());
    EXPECT_TRUE(sale().textBox("Text1", 0).text().empty());
}

TEST_F(ZReading, ConfirmedMarksPrintsSendsAndEnds) {
    serverReachable();
    journal(kYesterday, closedSale("03/03/2026", "9.00", "DINHEIRO"));
    confirm();
    // A confirmed Z of today ends the program, which runZ reports as true.
    EXPECT_TRUE(runZ());
    EXPECT_TRUE(reduced());
    EXPECT_EQ(readPrinterSetting(printer::REDUCED), "1");
    ASSERT_EQ(agent.documents.size(), 1u);
    EXPECT_TRUE(hasLine(agent.documents[0], kZTitle));
    EXPECT_TRUE(hasLine(agent.documents[0], "</zera>     Dinheiro                         50.00"));
    const std::string server = R"(\\SERVIDOR\TRIVANO\LOG\CAIXA001\)";
    // One .LOG file per journaled day lands in this till's log folder on the server, yesterday's
    // as well as today's.
    EXPECT_TRUE(plat::files::isFile(server + "26030400.LOG"));
    EXPECT_TRUE(plat::files::isFile(server + "26030300.LOG"));
    // Without SHUTDOWN_AFTER_Z the program ends but the computer is not switched off.
    EXPECT_FALSE(shutDown());
}

TEST_F(ZReading, SettingsOfTheZ) {
    struct Case {
        const char* name;
        SetupKey key;
        const char* value;
        size_t documents;
        bool shutDown;
    };
    const Case cases[] = {
        {"two copies", S1::Z_TWICE, "S", 2, false},
        {"switch off", S1::SHUTDOWN_AFTER_Z, "S", 1, true},
        {"no printout", S1::NO_X_PRINTOUT, "S", 0, false},
    };
    // Each case clears the agent, unmarks the totals and sets a single key, which it blanks again
    // at the end, so no setting carries over into the next case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        agent.documents.clear();
        agent.times.clear();
        (void)plat::files::writeLines(kTotals, {"[Variaveis]", "Reducao_Z=0"});  // set-up; the checks that follow show a failure
        ctx.SETUP1.set(c.key, c.value);
        confirm();
        // The log size taken before the run lets shutDown look only at what this case logged.
        const size_t logged = system.log().size();
        EXPECT_TRUE(runZ());
        EXPECT_TRUE(reduced());
        EXPECT_EQ(agent.documents.size(), c.documents);
        EXPECT_EQ(shutDown(logged), c.shutDown);
        // The switch-off case must also play the warning sound; the other cases must play nothing.
        const bool warned = std::find(sound.played.begin(), sound.played.end(),
                                      R"(C:\VARELO\DADOS\EU_DESLIGO.WAV)") != sound.played.end();
        EXPECT_EQ(warned, c.shutDown);
        sound.played.clear();
        ctx.SETUP1.set(c.key, "");
    }
    // The copies 5 seconds apart.
    confirm();
    ctx.SETUP1.set(S1::Z_TWICE, "S");
    agent.times.clear();
    runZ();
    // With Z_TWICE set, the agent records a send time for each of the two copies.
    ASSERT_EQ(agent.times.size(), 2u);
    EXPECT_GE(agent.times[1].toMillis() - agent.times[0].toMillis(), 5000);
    // A Z still pending from another day does not switch the computer off.
    ctx.SETUP1.set(S1::SHUTDOWN_AFTER_Z, "S");
    // Z_PENDENTE on the sale screen marks a Z left over from another day; even with
    // SHUTDOWN_AFTER_Z set, no SHUTDOWN may follow it.
    sale().Z_PENDENTE = true;
    const size_t before = system.log().size();
    confirm();
    runZ();
    EXPECT_FALSE(shutDown(before));
}

TEST_F(ZReading, TypedDateReprintsThatDay) {
    ctx.SETUP1.set(S1::Z_ASKS_DATE, "S");
    journal(plat::DateTime{2019, 3, 1}, closedSale("01/03/2019", "7.00", "DINHEIRO"));
    // A snapshot of the totals file, taken to prove that the reprint of a past day leaves today's
    // running totals alone.
    const std::string totalsBefore = plat::files::readText(kTotals).value_or("");
    frontend.replies.push_back("01/03/2019");
    // A reprint does not end the program, so runZ returns false.
    EXPECT_FALSE(runZ());
    ASSERT_EQ(agent.documents.size(), 1u);
    const std::string& reprint = agent.documents[0];
    EXPECT_TRUE(hasLine(reprint, "</ce>01/03/2019")) << reprint;
    EXPECT_TRUE(hasLine(reprint, kZTitle));
    EXPECT_TRUE(hasLine(reprint, "</zera>     Dinheiro                          7.00"));
    // Only one question is asked for input, the date question, prefixed with ": ".
    EXPECT_EQ(frontend.inputs, std::vector<std::string>{std::string(": ") + kZDateQuestion});
    // Today's clock and running totals are as they were; the confirmation speaks of today.
    EXPECT_EQ(plat::Format(clock.now(), "dd/mm/yyyy"), "04/03/2026");
    EXPECT_EQ(plat::files::readText(kTotals).value_or(""), totalsBefore);
    EXPECT_NE(frontend.boxes.back().find("PARA HOJE, 04/03/2026"), std::string::npos);

    // The Z of today that follows carries the same date line, with today's figures.
    confirm();
    // Whatever text is typed here is printed as the date line, while the amounts stay today's
    // 50.00.
    frontend.replies.push_back("garbage");
    EXPECT_TRUE(runZ());
    ASSERT_EQ(agent.documents.size(), 2u);
    EXPECT_TRUE(hasLine(agent.documents[1], "</ce>garbage"));
    EXPECT_TRUE(hasLine(agent.documents[1], "</zera>     Dinheiro                         50.00"));
}

TEST_F(ZReading, OnlyARealPastDateIsReprinted) {
    ctx.SETUP1.set(S1::Z_ASKS_DATE, "S");
    // An impossible day, a future day, an unpadded day, a two-digit year, an empty reply and
    // letters each print nothing, keep the program running and leave the clock on today.
    for (const char* typed : {"31/02/2026", "05/03/2026", "1/3/2019", "01/03/19", "", "abc"}) {
        SCOPED_TRACE(typed);
        frontend.replies.push_back(typed);
        EXPECT_FALSE(runZ());
        EXPECT_TRUE(agent.documents.empty());
        EXPECT_EQ(plat::Format(clock.now(), "dd/mm/yyyy"), "04/03/2026");
    }
    // A day without a journal prints nothing, and says so.
    frontend.boxes.clear();
    frontend.replies.push_back("02/03/2026");
    EXPECT_FALSE(runZ());
    EXPECT_TRUE(agent.documents.empty());
    // Two boxes follow; the first joins kNoDayToReprint with the date exactly as it was typed.
    ASSERT_EQ(frontend.boxes.size(), 2u);
    EXPECT_EQ(frontend.boxes[0], std::string("Quelmar Sistemas: ") + kNoDayToReprint + "02/03/2026");
    EXPECT_EQ(plat::Format(clock.now(), "dd/mm/yyyy"), "04/03/2026");
}
