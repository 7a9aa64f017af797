// The last receipt cancelled with F6 on the demo store (non-fiscal receipts): the journal ends
// with the sale's negated copies, the day's totals and the cash of the day give the money back,
// a voucher is printed and the receipt logged; a second try, after a restart too, changes nothing.
#include <functional>

#include "card_fixture.h"
#include "platform/ini.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;
namespace files = plat::files;

constexpr const char* kSale =
    "type 7891910588138\nkey ENTER\ntype 2*7891910079810\nkey ENTER\nkey PGDN\ntype 50\nkey ENTER\n";  // 38.88, 11.12 change
constexpr const char* kCancel = "key F6\ntype 9876\nkey ENTER\n";  // CARLOS authorises
const std::string kTotals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";
const std::string kCopy = R"(C:\VARELO\DADOS\ULTIMO_PARA_CANCELAR.TXT)";
const std::string kPrinter = R"(C:\VARELO\IMPRESSORA.TXT)";
const std::string kMonthLog = R"(c:\VARELO\dados\log_03_2026.txt)";

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class Cancellation : public RegistrationRun {
protected:
    static std::string total(const char* section, const char* key) { return plat::LER_INI(section, key, kTotals); }
    static std::vector<std::string> lines(const std::string& path) { return files::readLines(path).value_or(std::vector<std::string>{}); }
};

struct Case {
    const char* what;
    std::string first;                 // the first run, after the log-in
    std::function<void()> between;     // done to the till's files between the runs
    std::string second;                // a second run (after a restart); "" for none
    const char* status;                // the status line at the end
    bool reversed;
    size_t vouchers = 1;               // printed when reversed
};

TEST_F(Cancellation, TheLastCashSaleWithChange) {
    const std::string sale = kSale;
    const std::vector<Case> cases = {
        {"cancelled", sale + kCancel, {}, "", "CAIXA LIVRE", true},
        {"F6 again at once", sale + kCancel + "key F6\n", {}, "", "CUPOM JÁ FOI CANCELADO", true},
        {"F6 again after a restart", sale + kCancel, {}, "key F6\n", "CUPOM JÁ FOI CANCELADO", true},
        {"X.TXT present", sale, [] { ASSERT_TRUE(files::writeLines(R"(C:\VARELO\DADOS\X.TXT)", {"X"})); },
         kCancel, "NÃO PERMITIDO", false},
        {"REGISTRO.TXT unreadable", sale, [] { ASSERT_TRUE(files::writeLines(R"(C:\VARELO\DADOS\REGISTRO.TXT)", {"##"})); },
         kCancel, "CANCELAMENTO NÃO FEITO: REGISTRO.TXT ILEGÍVEL", false},
        {"the copy without its COO row", sale,
         [] { ASSERT_TRUE(files::writeLines(kCopy, {"ARROZ", "FIM", "1", "27.90", "0"})); }, kCancel,
         "CANCELAMENTO NÃO FEITO: CÓPIA DO ÚLTIMO CUPOM SEM O NÚMERO (COO)", false},
        // Killed after the journal and the totals, before the receipt was noted as cancelled (the
        // cash of the day not yet taken off): the retry reverses nothing twice.
        {"a retry after a crash", sale,
         [this] {
             const auto copy = lines(kCopy);
             ASSERT_EQ(sell(kCancel).status, 0);
             ASSERT_TRUE(files::writeLines(kCopy, copy));
             ASSERT_TRUE(plat::GRAVAR_INI("COO", "ULTIMO_CUPOM_CANCELADO", "", at(kTillData, "IMPRESSORA.INI")));
             ASSERT_TRUE(files::writeLines(at(kTillData, "DINHEIRO_040326.TXT"), {"38.88"}));
         },
         kCancel, "CAIXA LIVRE", true, 2},
        {"the supervisor refuses", sale + "key F6\ntype 1111\nkey ENTER\n", {}, "", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStore();
        auto r = sell(c.first);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        if (c.between) c.between();
        if (!c.second.empty()) {
            r = sell(c.second);
            ASSERT_EQ(r.status, 0) << r.out << r.err;
        }
        if (c.status) EXPECT_EQ(control(r, "Label1(0)"), c.status) << r.out;
        const auto totals = journal("099#01-");
        const std::string printed = text(kPrinter);
        if (!c.reversed) {
            EXPECT_TRUE(totals.empty());
            EXPECT_EQ(total("Forma_Pagamento", "Dinheiro"), "38.88");
            EXPECT_EQ(lines(at(kTillData, "DINHEIRO_040326.TXT")), std::vector<std::string>{"38.88"});
            EXPECT_TRUE(files::exists(kCopy));
            EXPECT_FALSE(has(printed, "CANCELAMENTO DO CUPOM"));
            continue;
        }
        // The journal ends with the sale's records negated, the total naming supervisor and receipt.
        const auto all = journal("");
        ASSERT_GE(all.size(), 6u);
        const std::vector<std::string> end(all.end() - 6, all.end());
        EXPECT_EQ(end, (std::vector<std::string>{
                           "017,#017891910588138#02-27.90#03-1.000#0410:00#0504/03/2026#0627.90#07000001#08ARROZ BRANCO "
                           "TIPO 1 VALE DOURADO 5KG##10#-0##11#NUM_CUPOM=1##12##1527.90",
                           "017,#017891910079810#02-5.49#03-2.000#0410:00#0504/03/2026#0610.98#07000001#08LEITE UHT "
                           "INTEGRAL VACA MALHADA 1L##10#-0##11#NUM_CUPOM=1##12##155.49",
                           "011#01-38.88#0210:00#0304/03/2026#MPDINHEIRO#OPERADOR:1",
                           "011#01-11.12#0210:00#0304/03/2026#MPTROCO#OPERADOR:1",
                           "099#01-38.88#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:1#100 SUPERVISOR:CARLOS#10100000001",
                           "CLIENTE04/03/2026",
                       }));
        EXPECT_EQ(totals.size(), 1u);
        EXPECT_EQ(lines(at(kTillData, "REGISTRO.TXT")), std::vector<std::string>{"-1"});
        // The tenders back, the total among the cancelled, the cash of the day back.
        EXPECT_EQ(total("Forma_Pagamento", "Dinheiro"), "0.00");
        EXPECT_EQ(total("Forma_Pagamento", "Cancelados"), "38.88");
        EXPECT_EQ(total("Ultimo_Cupom", "Total_cupom"), "0");
        EXPECT_EQ(lines(at(kTillData, "DINHEIRO_040326.TXT")), std::vector<std::string>{"0.00"});
        // One voucher, one logged receipt; the receipt number noted as cancelled, the copy gone.
        EXPECT_EQ(count(printed, "CANCELAMENTO DO CUPOM:               00001\r\n"
                                 "VALOR DO CANCELAMENTO:               38.88\r\n"
                                 "OPERADOR(A)  : MARIA\r\nSUPERVISOR(A): CARLOS\r\n"),
                  c.vouchers)
            << printed;
        const std::string log = text(kMonthLog);
        EXPECT_EQ(count(log, "** CUPOM ABAIXO CANCELADO **\r\n"), c.vouchers) << log;
        EXPECT_TRUE(has(log, "COO:000001\r\n")) << log;
        EXPECT_TRUE(has(log, "TROCO:")) << log;
        EXPECT_TRUE(log.ends_with("** CUPOM ACIMA CANCELADO **\r\n")) << log;
        EXPECT_EQ(plat::LER_INI("COO", "ULTIMO_CUPOM_CANCELADO", at(kTillData, "IMPRESSORA.INI")), "000001");
        EXPECT_FALSE(files::exists(kCopy));
    }
}

// An employee sale cancelled after a restart: the reversal takes the employee's data from
// CANC_FUNC.TXT, which is then gone.
TEST_F(Cancellation, AnEmployeeSaleAfterARestart) {
    auto r = sell(kSale);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::string journalPath = till::journal::saleJournal("1", plat::DateTime{2026, 3, 4});
    ASSERT_TRUE(till::journal::appendRecords(journalPath,
                                             {"101#0138.88#0304/03/2026#NUM.CUPOM:000001#NUM.FUNC.:00012#NOME FUNC.:JOSÉ"}));
    ASSERT_TRUE(files::writeLines(at(kTillData, "CANC_FUNC.TXT"),
                                  {"04/03/2026", "1", "000001", "38.88", "12", "JOSÉ CARLOS PEREIRA"}));
    r = sell(kCancel);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(journal("101#01-"), std::vector<std::string>{
                                      "101#01-38.88#0304/03/2026#NUM.CUPOM:000001#NUM.FUNC.:00012#NOME FUNC.:JOSÉ CARLOS PEREIRA"});
    EXPECT_FALSE(files::exists(at(kTillData, "CANC_FUNC.TXT")));
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
}

// The after-sale service step "2" cancels each sale as it closes, without a supervisor: its
// cash never stays in the cash of the day.
TEST_F(Cancellation, TheAutomaticCancellationOfTheServiceStep) {
    setup1(till::S1::SYNC_INTERVAL, "1");
    ASSERT_TRUE(files::writeLines(at(kTillData, "SERVICO.TXT"), {"2"}));
    const auto r = sell(kSale);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(journal("099#01-"), std::vector<std::string>{
                                      "099#01-38.88#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:1#100 SUPERVISOR:#10100000001"});
    EXPECT_EQ(total("Forma_Pagamento", "Cancelados"), "38.88");
    EXPECT_EQ(total("Forma_Pagamento", "Dinheiro"), "0.00");
    EXPECT_EQ(lines(at(kTillData, "DINHEIRO_040326.TXT")), std::vector<std::string>{"0.00"});
}

}  // namespace

namespace {

using card_e2e::CardRun;

// A sale paid with two cards: both control numbers reversed before anything else, each with
// its store copy and then its customer copy.
TEST_F(CardRun, CancellingASalePaidWithTwoCards) {
    const auto r = pay(card_e2e::kToCardScreen + "type 40\nkey F2\nkey F3\nwait 2\n" + kCancel + "wait 2\nshow\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::vector<std::string>> reversals;
    for (const auto& call : card.calls())
        if (call.op == "ESTORNAR") reversals.push_back(call.args);
    EXPECT_EQ(reversals, (std::vector<std::vector<std::string>>{{"brisol", "100001"}, {"brisol", "100002"}}));
    EXPECT_TRUE(saleControls().empty());
    std::vector<std::string> copies;
    for (const auto& line : lines("C:\\Q7NFCE\\IMPRESSOS\\IMPRESSO_20260304.TXT"))
        for (const char* copy : {"VIA CLIENTE", "VIA ESTABELECIMENTO"})
            if (line.find(copy) != std::string::npos) copies.push_back(copy);
    // The sale's two customer and two store copies, then the reversals' store, customer, store, customer.
    ASSERT_EQ(copies.size(), 8u) << r.out;
    EXPECT_EQ(std::vector<std::string>(copies.begin() + 4, copies.end()),
              (std::vector<std::string>{"VIA ESTABELECIMENTO", "VIA CLIENTE", "VIA ESTABELECIMENTO", "VIA CLIENTE"}));
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Cancelados", R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)"), "100.00");
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
}

}  // namespace
