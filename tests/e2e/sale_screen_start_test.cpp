// The sale screen after the login, on copies of the demo store (non-fiscal receipts on a printer
// file, so the start-of-day check of mode B; NFC-e for mode A): the day's start, a Z already
// issued, the operator-of-the-day log and the certificate warning.
#include <string>

#include "platform/ini.h"
#include "core/setup_index.h"
#include "startup_fixture.h"

using namespace startup_e2e;
using namespace till;
namespace files = plat::files;

namespace {

constexpr const char* kLogin = "key ENTER\ntype 1234\nkey ENTER\n";  // MARIA, operator 1
const std::string kTodaysTotals = at(kTillData, "INI_LPT_04_03_26.INI");

class SaleScreenStart : public DemoStoreRun {
protected:
    void startedToday(const std::string& reducao = "0") {
        ASSERT_TRUE(files::writeLines(kTodaysTotals, {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[REDUZIU]",
                                                      "REDUZIU_Z=0", "[Variaveis]", "Reducao_Z=" + reducao}));
    }
};

TEST_F(SaleScreenStart, TheFirstStartOfTheDayAsksDateThenTimeAndTheTillIsFree) {
    const auto r = run(std::string(kLogin) +
                       "answer 04/03/2026\n"
                       "answer 10:02\n"
                       "expect Label1(0) = CAIXA LIVRE\n"
                       "expect Label4 = 04/03/2026  10:02:00\n"
                       "expect Label5 = 0perador(a) MARIA\n"
                       // The clock ticks on (restarted at 0.4 s by the print-queue timer).
                       "wait 2\n"
                       "expect Label4 = 04/03/2026  10:02:01\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM OP_FECH hidden\n"
                           "INPUTBOX ATENÇÃO: HOJE SÃO? -> \"04/03/2026\"\n"
                           "INPUTBOX ATENÇÃO: CONFIRA A HORA: Máximo de 5 minutos de diferença. -> \"10:02\"\n"
                           "FORM ABERTO shown\n"))
        << r.out;
    EXPECT_EQ(plat::LER_INI("DATA_ULTIMO_Z", "DATA_Z", kTodaysTotals), "04/03/2026");
    // The operator's first login of the day is in the day's log; the next login is not a first.
    EXPECT_FALSE(files::exists(at(kTillData, "03-2026.txt")));
    EXPECT_EQ(files::readLines(at(kTillData, "04-2026.txt")),
              std::vector<std::string>{"04/03/2026 10:02:00 Op. 1"});
    ASSERT_EQ(run(std::string(kLogin) + "expect Label1(0) = CAIXA LIVRE\n").status, 0);
    EXPECT_EQ(files::readLines(at(kTillData, "04-2026.txt")),
              std::vector<std::string>{"04/03/2026 10:02:00 Op. 1"});
}

TEST_F(SaleScreenStart, ModeARebuildsAFiveCharacterTime) {
    setCell(at(kTillData, "SETUP2.CFG"), S2::PRINTER_MODE, "S");
    const auto r = run(std::string(kLogin) +
                       "answer 05/03/2026\n"
                       "answer 11h30\n"
                       "expect Label4 = 05/03/2026  11:30:00\n"
                       "expect Label1(0) = CAIXA LIVRE\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(plat::LER_INI("DATA_ULTIMO_Z", "DATA_Z", kTodaysTotals), "05/03/2026");
}

TEST_F(SaleScreenStart, ModeBTakesTheTimeAsTyped) {
    const auto r = run(std::string(kLogin) +
                       "answer 04/03/2026\n"
                       "answer 11h30\n"
                       "expect Label4 = 04/03/2026  10:00:00\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

TEST_F(SaleScreenStart, AZIssuedTodayBlocksSellingFromTheFirstActivation) {
    startedToday("1");
    const auto r = run(std::string(kLogin) +
                       "expect Label1(0) = FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ\n"
                       "type 7891910588138\n"
                       "key ENTER\n"
                       "expect Label1(0) = FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ\n"
                       "expect Label3(0) =\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(has(r.out, "INPUTBOX")) << r.out;
    // No operator-of-the-day line: the day is over for this till.
    EXPECT_FALSE(files::exists(at(kTillData, "04-2026.txt")));
}

TEST_F(SaleScreenStart, TheCertificateWarningShowsFifteenDaysAhead) {
    setCell(at(kServerData, "SETUP0.CFG"), S0::CERTIFICATE_EXPIRY, "19/03/2026");
    startedToday();
    auto r = run(std::string(kLogin) + "expect Label20 = ATENÇÃO, O CERTIFICADO DIGITAL VAI VENCER EM 19/03/2026\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    setCell(at(kServerData, "SETUP0.CFG"), S0::CERTIFICATE_EXPIRY, "20/03/2026");
    r = run(std::string(kLogin) + "show\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_FALSE(has(r.out, "Label20")) << r.out;
}

}  // namespace
