// The cash drawer: the "</gaveta>" print file of the agent modes, and the drawer bytes sent to a
// printer written straight to its port.
#include "fiscal/drawer.h"

#include "fiscal/exchange_files.h"
#include "fiscal_fixture.h"

namespace fiscal_test {
namespace {

using namespace std::string_literals;

class Drawer : public FiscalTest {
protected:
    const std::string staging = "C:\\Q7NFCE\\acbr_comando_X.txt";
    const std::string printer = "C:\\TRV\\LPT1.TXT";
};

TEST_F(Drawer, AgentModesGetADrawerPrintFileAndKeepTheStagedDocument) {
    struct Case {
        std::string mode, openDrawer;
        bool lpt1, logo;  // a print file from ABRE_GAVETA_LPT1, from ABREGAVETALOGO
    };
    const Case cases[] = {
        {"S", "S", true, true},   {"N", "S", true, true},  {"s60", "S", true, true},
        {"S", "N", true, false},  {"N", "", true, false},  {"EP", "S", false, false},
        {"", "S", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + "/" + c.openDrawer);
        setup2({{26, c.mode}, {27, c.openDrawer}});
        put(staging, {"<c></ce>LAST DANFE"});
        fiscal::ABRE_GAVETA_LPT1(ctx);
        EXPECT_EQ(text(kPrintFile), c.lpt1 ? "</gaveta>\r\n" : "<missing>");
        (void)plat::files::remove(kPrintFile);  // set-up; the checks that follow show a failure
        fiscal::ABREGAVETALOGO(ctx);
        EXPECT_EQ(text(kPrintFile), c.logo ? "</gaveta>\r\n" : "<missing>");
        (void)plat::files::remove(kPrintFile);  // set-up; the checks that follow show a failure
        EXPECT_EQ(text(staging), "<c></ce>LAST DANFE\r\n");  // the reprint still finds it
    }
}

TEST_F(Drawer, WaitsForTheAgentToTakeThePreviousPrintFile) {
    put(kPrintFile, {"<c></ce>A DANFE"});
    int turns = 0;
    FnPeer agent([&] {
        if (++turns == 3) (void)plat::files::remove(kPrintFile);  // set-up; the checks that follow show a failure
    });
    fiscal::ScopedPeer agentTurns(agent);
    fiscal::ABRE_GAVETA_LPT1(ctx);
    EXPECT_GE(turns, 3);
    EXPECT_EQ(text(kPrintFile), "</gaveta>\r\n");
}

TEST_F(Drawer, ASecondOpeningBeforeTheAgentTookTheFirstIsNotQueued) {
    fiscal::ABRE_GAVETA_LPT1(ctx);
    int turns = 0;
    FnPeer agent([&] { ++turns; });
    fiscal::ScopedPeer agentTurns(agent);
    fiscal::ABRE_GAVETA_LPT1(ctx);
    EXPECT_EQ(turns, 0);  // no wait for a free folder
    EXPECT_EQ(text(kPrintFile), "</gaveta>\r\n");
}

TEST_F(Drawer, PrinterPortBytesByTheEndOfTheMode) {
    struct Case {
        std::string mode, openDrawer, bytes;
    };
    const Case cases[] = {
        {"ED", "S", "\x1b\x70"s},
        {"EP", "S", "\x1b\x70\x00\x30\x00\xff\r\n"s},
        {"EDI", "SIM", "\x1b&0\x0c\x30\r\n"s},
        {"EEL", "S", "\x1b\x76\x39\r\n"s},
        {"EX", "S", ""},
        {"EP", "N", ""},
        {"EP", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode + "/" + c.openDrawer);
        setup2({{26, c.mode}, {27, c.openDrawer}});
        put(printer, {"ITEM 1"});
        fiscal::ABRE_GAVETA_NAO_FISCAL(ctx, printer);
        EXPECT_EQ(*plat::files::readBytes(printer), "ITEM 1\r\n" + c.bytes);  // what was printed stays
    }
}

}  // namespace
}  // namespace fiscal_test
