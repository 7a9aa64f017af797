// A sale left unfinished by a restart, on copies of the demo store: the recovery copy TEMP.TXT
// continues it after the login; a damaged copy stops the till and is kept aside.
#include <string>
#include <vector>

#include "startup_fixture.h"

using namespace startup_e2e;
namespace files = plat::files;

namespace {

constexpr const char* kLogin = "key ENTER\ntype 1234\nkey ENTER\n";
const std::string kCopy = at(kTillData, "TEMP.TXT");

const std::vector<std::string> kItems = {
    "0001 789191058813-8 ARROZ BRANCO TIPO 1                               *FF      0.00",
    "       1.000 x 27.90               27.90          QTESP0",
    "0002 789641579730-6 FEIJÃO CARIOCA TIPO                               *18      3.24",
    "       2.000 x 8.99                17.98          QTESP0",
};

class SaleScreenRecovery : public DemoStoreRun {
protected:
    SaleScreenRecovery() {
        // The till had already started selling today.
        EXPECT_TRUE(files::writeLines(at(kTillData, "INI_LPT_04_03_26.INI"), {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"}));
    }
};

TEST_F(SaleScreenRecovery, TheSaleContinuesWhereItStopped) {
    auto lines = kItems;
    for (const char* l : {"FIM", "2", "45.88", "3.24"}) lines.push_back(l);
    ASSERT_TRUE(files::writeLines(kCopy, lines));
    const auto r = run(std::string(kLogin) + "show\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    std::string list;
    for (size_t k = 0; k < kItems.size(); ++k) list += "List1[" + std::to_string(k) + "]: " + kItems[k] + "\n";
    EXPECT_TRUE(has(r.out, "Label1(0): PODE CONTINUAR\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Label3(0): TOTAL: R$ 45.88\n")) << r.out;
    EXPECT_TRUE(has(r.out, list)) << r.out;
    EXPECT_TRUE(files::exists(kCopy));
    // Restarted once more before the next item: the same sale again.
    const auto again = run(std::string(kLogin) + "show\n");
    EXPECT_TRUE(has(again.out, list)) << again.out;
}

TEST_F(SaleScreenRecovery, ACopyWithoutFimStopsTheTillAndIsKeptAside) {
    ASSERT_TRUE(files::writeLines(kCopy, kItems));
    const auto r = run(std::string(kLogin) + "show\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "MSGBOX Quelmar Sistemas: PRECISA REINICIAR O PDV. -> OK (default)\nEND\n")) << r.out;
    EXPECT_FALSE(has(r.out, "FORM ABERTO\n")) << r.out;
    EXPECT_FALSE(files::exists(kCopy));
    EXPECT_EQ(files::readLines(at(kTillData, "TEMP_DANIFICADO_20260304_100000.TXT")), kItems);
    // The next start is clean: the till is free.
    const auto next = run(std::string(kLogin) + "expect Label1(0) = CAIXA LIVRE\nexpect Label3(0) =\n");
    EXPECT_EQ(next.status, 0) << next.out << next.err;
}

}  // namespace
