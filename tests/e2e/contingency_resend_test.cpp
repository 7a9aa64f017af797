// The contingency resend on the whole till: notes an offline day left in CONTINGENCIA, the
// warning on the status line when the sale screen opens, and the X reading from the menu
// sending them to the monitor stand-in.
#include <string>

#include "monitor/lib/monitor_note.h"
#include "peers/lib/in_process.h"
#include "platform/files.h"
#include "platform/text.h"
#include "procedures/contingency_folder.h"
#include "registration_fixture.h"
#include "core/setup_index.h"

using namespace registration_e2e;
using namespace till;
namespace files = plat::files;

namespace {

class ContingencyResend : public RegistrationRun {
protected:
    ContingencyResend() {
        const std::string setup2 = at(kTillData, "SETUP2.CFG");
        setCell(setup2, S2::PRINTER_MODE, "S");
        setCell(setup2, S2::RESEND_AT_X, "S");
        setCell(setup2, S2::RESEND_TRANSMITS, "S");
    }
    // A contingency note of the store, issued at `issued`; its file name.
    std::string putNote(int number, plat::DateTime issued) {
        tools::Note n;
        n.cnpj = "11222333000181";
        n.number = number;
        n.emissionType = 9;
        n.numericCode = plat::Format(int64_t(number + 1), "00000000");
        n.issued = issued;
        n.key = tools::accessKey(n);
        EXPECT_TRUE(files::makeFolders(fiscal::kContingencyFolder));
        EXPECT_TRUE(files::writeText(fiscal::kContingencyFolder + n.key + "-nfe.xml", tools::noteXml(n, std::nullopt)));
        return n.key + "-nfe.xml";
    }
    TillRun runWithStandIns(const std::string& script) {
        return run(script, [](app::Services& s) { tools::startTillWithStandIns(s); });
    }
};

}  // namespace

TEST_F(ContingencyResend, TheScreenWarnsOfAnOldNoteAndTheXReadingSendsThem) {
    const std::string late = putNote(7, {2026, 3, 3, 9, 0, 0});  // 25 hours before the test's 10:00
    const std::string recent = putNote(8, {2026, 3, 4, 9, 0, 0});
    const auto r = runWithStandIns(std::string(kLogin) + "expect Label1(0) = " + fiscal::kContingencyWarning + "\n" +
                                   "key F3\nkey UP\nkey UP\nkey ENTER\nshow\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(files::list(fiscal::kContingencyFolder, "*.xml").empty());
    EXPECT_TRUE(files::isFile("C:\\VARELO\\ENVIADAS\\032026\\" + late));
    EXPECT_TRUE(files::isFile("C:\\VARELO\\nfces\\" + recent));
    EXPECT_TRUE(has(text("C:\\VARELO\\PROBLEMAS\\erros_nfces.txt"), "NFE 7 emitida em contingencia em 03/03/2026"));
}

TEST_F(ContingencyResend, TheWarningComesBackAfterASaleOnceTheNoteTurnsTwentyHoursOld) {
    setCell(at(kTillData, "SETUP2.CFG"), S2::PRINTER_MODE, "N");  // a cash sale without a note of its own
    putNote(7, {2026, 3, 3, 14, 1, 0});                            // 19 h 59 min before the test's 10:00
    const auto r = runWithStandIns(std::string(kLogin) + "expect Label1(0) = CAIXA LIVRE\nwait 120\n" +
                                   enter(kRice) + "key PGDN\nkey ENTER\n" + "expect Label1(0) = " +
                                   fiscal::kContingencyWarning + "\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
}
