// The emergency drawer gesture through the whole till, on a copy of the demo store: the drawer
// key held at the supervisor form the drawer key opened, until its count of F5 events passes 40.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/notice_rows.h"
#include "sale/aberto.h"
#include "shifts/fechado.h"
#include "shifts/notices.h"
#include "startup/baspdv.h"
#include "core/context.h"
#include "core/setup_index.h"
#include "startup_fixture.h"

using namespace startup_e2e;
using namespace till;
namespace files = plat::files;

namespace {

const std::string kJournal = R"(C:\VARELO\LOG\CAIXA001\26030400.LOG)";

class EmergencyDrawer : public DemoStoreRun {
protected:
    EmergencyDrawer() {
        (void)files::writeLines(at(kTillData, "INI_LPT_04_03_26.INI"),  // set-up; the checks that follow show a failure
                          {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[REDUZIU]", "REDUZIU_Z=0"});
    }
    // The till as it starts, with the drawer of the sale screen noted instead of opened.
    TillRun runNotingTheDrawer(const std::string& script) {
        return run(script, [&](app::Services& s) {
            auto& ctx = s.keep(std::make_unique<Context>(s.ui, s.sound, s.system));
            auto& calls = ctx.form<ABERTO>().calls;
            calls.ABRE_GAVETA_LPT1 = [&] { drawer.push_back("ABRE_GAVETA_LPT1"); };
            calls.ABRE_GAVETA_NAO_FISCAL = [&] { drawer.push_back("ABRE_GAVETA_NAO_FISCAL"); };
            Main(ctx, [](Context& c) { c.form<FECHADO>().show(); });
        });
    }
    std::vector<std::string> notices() const { return support::noticeRows(at(kServerData, "AVISOS.mdb")); }
    std::vector<std::string> drawer;
};

TEST_F(EmergencyDrawer, TwentyOnePressesOpenTheDrawerRecordItAndEndTheProgram) {
    struct Case {
        const char* drawerSwitch;  // SETUP1[58]: the drawer's notice, posted when a number above 0
        std::vector<std::string> noticesLeft;
    };
    // The emergency notice takes the place of the drawer's; the sale screen withdraws it under
    // the drawer's switch, as it withdraws the notice it posted.
    const Case cases[] = {{"GAVETA", {"1 19"}}, {"1", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drawerSwitch);
        setCell(at(kServerData, "SETUP1.CFG"), SetupKey{S1::TABLE, notices::OPEN_DRAWER.number, Read::Raw},
                c.drawerSwitch);
        (void)files::remove(at(kTillData, "SETUP1.CFG"));  // the till takes the server's again
        (void)files::remove(at(kServerData, "AVISOS.db"));  // set-up; the checks that follow show a failure
        (void)files::remove(kJournal);  // set-up; the checks that follow show a failure
        drawer.clear();
        std::string script = "key ENTER\ntype 1234\nkey ENTER\nkey F5\nexpect Label2 = ABRIR GAVETA\n";
        for (int i = 0; i < 21; ++i) script += "key F5\n";
        script += "show\n";  // never reached: the program has ended
        const auto r = runNotingTheDrawer(script);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_TRUE(has(r.out, "FORM superv shown\nFORM superv hidden\nEND\n")) << r.out;
        EXPECT_EQ(drawer, std::vector<std::string>{"ABRE_GAVETA_LPT1"});
        const auto journal = files::readLines(kJournal).value_or(std::vector<std::string>{});
        ASSERT_FALSE(journal.empty());
        EXPECT_EQ(journal.back().rfind("ABRIU GAVETA NA EMERGENCIA 04/03/2026 10:00:", 0), 0u) << journal.back();
        EXPECT_EQ(notices(), c.noticesLeft);
    }
}

}  // namespace
