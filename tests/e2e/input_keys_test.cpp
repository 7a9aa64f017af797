// The sale screen's input box driven through the whole till, on copies of the demo store: the
// function keys of the standard key map, a key map kept by the store with damaged lines, the
// customer code, and a till blocked by a Z issued today.
#include <string>

#include "support/notice_rows.h"
#include "startup/key_map.h"
#include "core/setup_index.h"
#include "startup_fixture.h"

using namespace startup_e2e;
using namespace till;
namespace files = plat::files;

namespace {

constexpr const char* kLogin = "key ENTER\ntype 1234\nkey ENTER\n";  // MARIA, operator 1
const std::string kJournal = R"(C:\VARELO\LOG\CAIXA001\26030400.LOG)";

class InputKeys : public DemoStoreRun {
protected:
    InputKeys() { startedToday(); }
    void startedToday(const std::string& reduced = "0") {
        EXPECT_TRUE(files::writeLines(at(kTillData, "INI_LPT_04_03_26.INI"),
                          {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026", "[REDUZIU]", "REDUZIU_Z=" + reduced}));
    }
    // Voice prompts and configured sounds on, so that the run lists them.
    void soundsOn() {
        for (const auto& key : {S2::SOUNDS, S2::CONFIGURED_SOUNDS, S2::VOICE_PROMPTS}) setCell(at(kTillData, "SETUP2.CFG"), key, "S");
    }
    std::vector<std::string> notices() const { return support::noticeRows(at(kServerData, "AVISOS.mdb")); }
};

TEST_F(InputKeys, TheFunctionKeysOfTheStandardMap) {
    soundsOn();
    const auto r = run(std::string(kLogin) +
                       "type 000\nkey ENTER\n"
                       "expect Text1(0) =\n"
                       "expect Label1(0) = CAIXA LIVRE\n"
                       // Help and the product list, each left with Esc.
                       "key F1\nkey ESC\n"
                       "key F10\nkey ESC\n"
                       "expect Label1(0) = CAIXA LIVRE\n"
                       // Calling the manager: the notice stands for the back office.
                       "key PRTSC\nexpect Label1(0) = CHAMANDO A GERÊNCIA\n"
                       // The drawer: SETUP1[16] is "N", a supervisor opens it.
                       "key F5\ntype 9876\nkey ENTER\n"
                       // The supply: a supervisor refuses (a wrong password).
                       "key F2\ntype 1111\nkey ENTER\n"
                       "expect Label1(0) = CAIXA LIVRE\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    for (const char* line : {"FORM Ajuda shown\nFORM Ajuda hidden\n", "FORM LISTAGEM shown\nFORM LISTAGEM hidden\n",
                             "SOUND C:\\VARELO\\DADOS\\GAVETA.WAV\nFORM superv shown\nFORM superv hidden\n",
                             "SOUND C:\\VARELO\\DADOS\\ERRO.WAV\nSOUND C:\\VARELO\\DADOS\\SUPRIMENTO.WAV\nFORM superv shown\n"})
        EXPECT_TRUE(has(r.out, line)) << line << "\n" << r.out;
    const auto journal = files::readLines(kJournal).value_or(std::vector<std::string>{});
    ASSERT_FALSE(journal.empty());
    EXPECT_TRUE(has(journal.back(), "ABRIU GAVETA AUTORIZADO 04/03/2026 10:00:")) << journal.back();
    EXPECT_TRUE(has(journal.back(), "Superv. CARLOS")) << journal.back();
    // The drawer's notice was withdrawn after the supervisor; the manager's call stays.
    EXPECT_EQ(notices(), std::vector<std::string>{"1 0"});
}

TEST_F(InputKeys, AStoreKeyMapWithDamagedLines) {
    setCell(at(kTillData, "SETUP2.CFG"), S2::KEEP_KEY_MAP, "S");
    ASSERT_TRUE(files::writeLines(at(kTillData, "TECLADO.TXT"),
                                  {keyMapLine({115, "F4", "SANGRIA"}), "12", "\x01garbage", keyMapLine({113, "F2", "SUPRIMENTO"})}));
    const auto r = run(std::string(kLogin) +
                       "key F2\n"
                       "expect Label1(0) = CAIXA LIVRE\n"
                       "key F4\n"
                       "type 9876\nkey ENTER\n"
                       "key ESC\n"  // the amount form, cancelled
                       "expect Label1(0) = SANGRIA\n"
                       "key F1\n"
                       "expect Label1(0) = SANGRIA\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM superv shown\n")) << r.out;
    EXPECT_FALSE(has(r.out, "FORM Ajuda")) << r.out;
}

TEST_F(InputKeys, ACustomerCodeIsLookedUpInTheCustomerBase) {
    setCell(at(kServerData, "SETUP0.CFG"), S0::CUSTOMER_BASE, "S");
    ASSERT_TRUE(files::writeLines(at(kTillData, "basecliente.txt"),
                                  {"00000000000012ANA MARIA DE SOUZA", "00000000000013JOSÉ"}));
    const auto r = run(std::string(kLogin) +
                       "type +\nexpect Label1(0) = CLIENTE MAIS\n"
                       "type 12\nkey ENTER\n"
                       "expect Label1(0) = Bem vindo ANA MARIA DE SOUZA\n"
                       "expect Text1(0) =\n"
                       "type +99\nkey ENTER\n"
                       "expect Label1(0) = NÃO CADASTRADO\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// A sale through the box: an item with a quantity, Enter on its amount sells it again
// (SETUP1[24] "S"), Page Down waits for the cash received, Esc goes back to selling.
TEST_F(InputKeys, SellingRepeatingAndTheCashKey) {
    const auto r = run(std::string(kLogin) +
                       "type 2*7891910588138\nkey ENTER\n"
                       "expect Label3(0) = TOTAL: R$ 55.80\n"
                       "expect Text1(0) = R$ 55.80\n"
                       "key ENTER\n"
                       "expect Label3(0) = TOTAL: R$ 83.70\n"
                       "type 3*\nkey ENTER\n"
                       "expect Text1(0) = 3*\n"
                       "key ESC\n"
                       "key PGDN\n"
                       "expect Label1(0) = PAGAMENTO EM DINHEIRO\n"
                       "expect Text1(0) = RECEBIDO\n"
                       "type 100\n"
                       "expect Text1(0) = 100\n"
                       "key ESC\n"
                       "expect Text1(0) =\n"
                       "expect Label3(0) = TOTAL: R$ 83.70\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// The employee hint is up (the demo has employees): F and the password make an employee sale.
TEST_F(InputKeys, TheEmployeeKey) {
    const auto r = run(std::string(kLogin) +
                       "expect Label8 = Tecle a letra F para vender p/funcionário\n"
                       "type f\ntype 4455\nkey ENTER\n"
                       "expect Label1(0) = JOSÉ CARLOS PEREIRA\n"
                       "expect Text1(0) =\n"
                       "type F\ntype 1\nkey ENTER\n"
                       "expect Label1(0) = FUNCIONÁRIO NÃO IDENTIFICADO\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM FUNC shown\nFORM FUNC hidden\n")) << r.out;
}

TEST_F(InputKeys, ATillBlockedByTheZKeepsItsMenu) {
    startedToday("1");
    const auto r = run(std::string(kLogin) +
                       "type 7891910588138\nkey ENTER\n"
                       "expect Label1(0) = FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ\n"
                       "expect Label3(0) =\n"
                       "type 7\nkey ENTER\n"
                       "expect Label3(0) =\n"
                       "key ESC\n"
                       "expect Label1(0) = FOI EMITIDO ´Z´ HOJE, SÓ AMANHÃ\n"
                       "key F5\n"
                       "key F3\nkey ESC\n");
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM SAIDA shown\nFORM SAIDA hidden\n")) << r.out;
    EXPECT_FALSE(has(r.out, "FORM superv")) << r.out;  // no drawer on a blocked till
    EXPECT_FALSE(files::exists(kJournal));
}

}  // namespace
