// Cash withdrawal (F4) and supply (F2) on the demo store, through the whole till with the
// printing agent beside it: the screen, the cash of the day DINHEIRO_040326.TXT, the journal's
// "SA:"/"SU:" records, the running totals and the voucher as the agent printed it. The demo
// store asks the supervisor (CARLOS, 9876) for both movements and keeps the cash of the day.
#include <map>
#include <string>
#include <vector>

#include "app/headless.h"
#include "app/start.h"
#include "peers/lib/in_process.h"
#include "platform/database.h"
#include "platform/ini.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;
namespace files = plat::files;

const std::string kCash = at(kTillData, "DINHEIRO_040326.TXT");
const std::string kTotals = at(kTillData, "INI_LPT_04_03_26.INI");
const std::string kPrinted = R"(C:\Q7NFCE\IMPRESSOS\IMPRESSO_20260304.TXT)";
constexpr const char* kSupervisor = "type 9876\nkey ENTER\n";

class CashMovementRun : public RegistrationRun {
protected:
    // The till with the monitor and the printing agent in the same process.
    TillRun runWithAgent(const std::string& script) {
        return run(std::string(kLogin) + script + "show\n", tools::startTillWithStandIns);
    }
    // The journal's cash-movement records.
    static std::vector<std::string> movements() {
        std::vector<std::string> out;
        for (const auto& kind : {"SA:", "SU:"})
            for (const auto& r : journal(kind)) out.push_back(r);
        return out;
    }
    // Rows of notice code 22 (the cash limit) posted for the back office.
    int limitNotices() const {
        auto db = plat::Database::open(at(kServerData, "AVISOS.mdb"));
        if (!db) return 0;
        auto rows = db->query("SELECT COUNT(*) FROM TABESTATLOG WHERE VALOR = 22");
        return rows && !rows->empty() ? std::stoi((*rows)[0][0].value_or("0")) : 0;
    }
};

struct Case {
    const char* name;
    std::map<int, std::string> setup1;  // SETUP1 lines on the server
    std::string printerMode;            // SETUP2[26], "" leaves the store's
    std::string script;
    std::string status;                 // Label1(0) at the end
    std::string cash;                   // the cash of the day at the end
    std::vector<std::string> records;   // the journal's movements, from their 24th character
    std::string withdrawn, supplied;    // running totals
    int vouchers;                       // documents the agent printed
    std::vector<std::string> voucherLines;  // lines of the printed vouchers (trimmed)
    int notices = 0;                    // cash-limit notices posted
    bool drawer = false;                // the drawer opened (a withdrawal past its supervisor)
};

TEST_F(CashMovementRun, WithdrawalAndSupply) {
    const std::string sangria = "key F4\n" + std::string(kSupervisor);
    const std::string supply = "key F2\n" + std::string(kSupervisor);
    const Case cases[] = {
        {"withdrawal of part of the cash", {}, "", sangria + "type 150\nkey ENTER\n", "CAIXA LIVRE", "50.00",
         {"CX:01 SANGRIA:    150.00#OPERADOR:1"}, "150.00", "0", 1,
         {"S A N G R I A", "001  SANGRIA     150.00", "OPERADOR(A)  : MARIA", "SUPERVISOR(A): CARLOS"}, 0, true},
        {"withdrawal above the limit", {{86, "500"}}, "", sangria + "type 600\nkey ENTER\n", "SANGRIA", "200.00", {},
         "0", "0", 0, {}, 0, true},
        {"withdrawal above the cash stays open", {}, "",
         sangria + "type 250\nkey ENTER\nexpect Text3(0) = Valor MAIOR do que tem em caixa\nkey ESC\n", "SANGRIA",
         "200.00", {}, "0", "0", 0, {}, 0, true},
        {"supply with a comma", {}, "", supply + "type 12,5\nkey ENTER\n", "CAIXA LIVRE", "212.50",
         {"CX:01 SUPRIMENTO:     12.50#OPERADOR:1"}, "0", "12.50", 1,
         {"S U P R I M E N T O", "002  SUPRIMENTO     12.50"}},
        {"a grouped amount and a huge one are refused", {}, "",
         supply + "type 1.000,50\nkey ENTER\nexpect Text3(0) = VALOR INVÁLIDO\n"
                  "type 100000000\nkey ENTER\nexpect Text3(0) = VALOR ACIMA DE 99999999.99\nkey ESC\n",
         "SUPRIMENTO", "200.00", {}, "0", "0", 0, {}},
        {"cancelled and 0", {}, "", supply + "key ESC\n" + supply + "type 0\nkey ENTER\n", "SUPRIMENTO", "200.00",
         {}, "0", "0", 0, {}},
        {"supervisor refused", {}, "", "key F4\ntype 1111\nkey ENTER\n", "CAIXA LIVRE", "200.00", {}, "0", "0", 0, {}},
        {"supply during a sale", {}, "", enter(kMilk) + "key F2\n", "LEITE UHT INTEGRAL VACA MALHADA 1L", "200.00", {}, "0", "0", 0, {}},
        {"no supervisor asked, none named", {{21, "N"}}, "", "key F2\ntype 5\nkey ENTER\n", "CAIXA LIVRE", "205.00",
         {"CX:01 SUPRIMENTO:      5.00#OPERADOR:1"}, "0", "5.00", 1, {"SUPERVISOR(A):"}},
        {"second copy", {{73, "S"}}, "", supply + "type 5\nkey ENTER\n", "CAIXA LIVRE", "205.00",
         {"CX:01 SUPRIMENTO:      5.00#OPERADOR:1"}, "0", "5.00", 2, {"002  SUPRIMENTO     5.00"}},
        {"the W voucher", {}, "NW", sangria + "type 20\nkey ENTER\n", "CAIXA LIVRE", "180.00",
         {"CX:01 SANGRIA:     20.00#OPERADOR:1"}, "20.00", "0", 1, {"001  SANGRIA     20.00"}, 0, true},
        {"the cash limit reached, one notice", {{86, "200"}, {65, "1"}}, "",
         supply + "type 10\nkey ENTER\n" + supply + "type 5\nkey ENTER\n", "PRECISA FAZER A SANGRIA.", "215.00",
         {"CX:01 SUPRIMENTO:     10.00#OPERADOR:1", "CX:01 SUPRIMENTO:      5.00#OPERADOR:1"}, "0", "15.00", 2,
         {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempRoot fresh;  // every case on its own copy of the store
        std::filesystem::copy(startup_e2e::kDemo, fresh.dir(), std::filesystem::copy_options::recursive);
        (void)files::writeLines(kTotals, {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"});  // set-up; the checks that follow show a failure
        (void)files::writeLines(kCash, {"200.00"});  // set-up; the checks that follow show a failure
        for (const auto& [line, value] : c.setup1) setFileLine(at(kServerData, "SETUP1.CFG"), line + 1, value);
        if (!c.printerMode.empty()) setCell(at(kTillData, "SETUP2.CFG"), till::S2::PRINTER_MODE, c.printerMode);

        const auto r = runWithAgent(c.script);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(control(r, "Label1(0)"), c.status) << r.out;
        EXPECT_EQ(files::firstLine(kCash).value_or(""), c.cash);
        std::vector<std::string> records;
        for (const auto& m : movements()) records.push_back(m.substr(std::min<size_t>(23, m.size())));
        EXPECT_EQ(records, c.records);
        for (const auto& m : movements()) EXPECT_EQ(m.substr(3, 20), "04/03/2026 10:00:00 ") << m;
        EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Sangria", kTotals), c.withdrawn == "0" ? "" : c.withdrawn);
        EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Suprimento", kTotals), c.supplied == "0" ? "" : c.supplied);
        const auto printed = files::readLines(kPrinted).value_or(std::vector<std::string>{});
        int vouchers = 0;
        bool drawer = false;
        std::vector<std::string> trimmed;
        for (const auto& l : printed) {
            trimmed.push_back(plat::Trim(l));
            if (trimmed.back() == "S A N G R I A" || trimmed.back() == "S U P R I M E N T O") ++vouchers;
            if (trimmed.back() == "[GAVETA ABERTA]") drawer = true;
        }
        EXPECT_EQ(vouchers, c.vouchers) << files::readText(kPrinted).value_or("");
        EXPECT_EQ(drawer, c.drawer);
        for (const auto& want : c.voucherLines)
            EXPECT_NE(std::find(trimmed.begin(), trimmed.end(), want), trimmed.end())
                << want << "\n" << files::readText(kPrinted).value_or("");
        EXPECT_EQ(limitNotices(), c.notices);
    }
}

// A withdrawal the supervisor refuses: the sounds and the supervisor form, the notice taken back,
// no drawer and no form. Then amounts above the cash, one after the other: the error counter
// warns once, when it reaches its limit (3 to 5, drawn at random).
TEST_F(CashMovementRun, RefusedSupervisorAndTheErrorWarning) {
    for (const auto& key : {till::S2::SOUNDS, till::S2::CONFIGURED_SOUNDS, till::S2::VOICE_PROMPTS})
        setCell(at(kTillData, "SETUP2.CFG"), key, "S");
    (void)files::writeLines(kCash, {"200.00"});  // set-up; the checks that follow show a failure
    setup1(till::S1::ERROR_WARNINGS, "1");
    setFileLine(at(kServerData, "SETUP1.CFG"), 64 + 1, "1");  // the withdrawal's notice posted for the back office
    std::string aboveTheCash;
    for (int i = 0; i < 5; ++i) aboveTheCash += "type 250\nkey ENTER\n";
    const auto r = runWithAgent("key F4\ntype 1111\nkey ENTER\nexpect Text1(0) =\n"
                                "key F4\n" + std::string(kSupervisor) + aboveTheCash + "key ESC\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string refused = r.out.substr(0, r.out.find("FORM sangria shown"));
    EXPECT_NE(refused.find("SOUND C:\\VARELO\\DADOS\\ERRO.WAV\nSOUND C:\\VARELO\\DADOS\\SANGRIA.WAV\nFORM superv shown\n"),
              std::string::npos) << r.out;
    EXPECT_EQ(refused.find("GAVETA"), std::string::npos) << r.out;  // the drawer opened only for the second
    EXPECT_EQ(limitNotices(), 0);
    {
        auto db = plat::Database::open(at(kServerData, "AVISOS.mdb"));
        ASSERT_TRUE(db);
        const auto rows = db->query("SELECT COUNT(*) FROM TABESTATLOG WHERE VALOR = 15");
        ASSERT_TRUE(rows && !rows->empty());
        EXPECT_EQ((*rows)[0][0].value_or("?"), "0");  // both withdrawal notices were taken back
    }
    const std::string warning = "PRESTE_ATENCAO_VOCE_JA_ERROU_";
    const size_t pos = r.out.find(warning);
    ASSERT_NE(pos, std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(warning, pos + 1), std::string::npos) << r.out;  // once in five errors
    const int limit = r.out[pos + warning.size()] - '0';
    EXPECT_TRUE(limit >= 3 && limit <= 5) << limit;
    EXPECT_EQ(r.out.compare(pos + warning.size() + 1, 10, "_VEZES.WAV"), 0) << r.out;
    int errorsBefore = 0;
    for (size_t p = r.out.find("VALOR_NAO_PERMITIDO.WAV"); p < pos; p = r.out.find("VALOR_NAO_PERMITIDO.WAV", p + 1))
        ++errorsBefore;
    EXPECT_EQ(errorsBefore, limit) << r.out;
    EXPECT_EQ(files::firstLine(kCash).value_or(""), "200.00");
    EXPECT_TRUE(movements().empty());
}

}  // namespace
