// The tallies of the X and Z readings over hand-made journals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journal/journal_records.h"
#include "journal/readings_tally.h"
#include "platform/files.h"
#include "platform/temp_root.h"
#include "platform/text.h"

using namespace till::journal;
using plat::Amount;

namespace {

// Every record built here belongs to coupon 12 at this time unless a builder overrides it.
const SaleRef kSale{"05/03/2026 14:22:10", 12};
const plat::DateTime kNow{2026, 3, 5, 14, 22, 10};
// The date a customer line must carry to be counted.
constexpr const char* kToday = "05/03/2026";

Amount money(const char* text) { return *Amount::parse(text); }

// Operator "7" unless a case names another.
std::string tender(const char* amount, const char* name, const char* op = "7") {
    return tenderRecord(kSale, money(amount), name, op);
}
std::string total(const char* amount, const char* op = "7") { return totalRecord(kSale, money(amount), op); }
// Only the coupon varies; item() with coupon 0 builds a sale without a receipt number.
std::string item(const char* description, int64_t coupon = 12) {
    SaleRef sale = kSale;
    sale.coupon = coupon;
    return itemSaleRecord(sale, {"7891910588138", money("10"), money("1"), money("10"), description, {}, {}});
}
// A customer line, e.g. "CLIENTE05/03/2026" for today.
std::string customer(const char* date = kToday) { return std::string("CLIENTE") + date; }
// A withdrawal or supply record at kNow on till "1".
std::string cash(const CashMovement& m, const char* op = "7") { return cashMovementRecord(m, kNow, "1", op); }
// The reversed copy of one line, as reverseSaleInJournal appends it, with supervisor CARLOS and
// coupon 12.
std::string reversed(const std::string& line) {
    Reversal r;
    r.supervisorName = "CARLOS";
    r.coupon = 12;
    return reversalOf(line, r);
}

// The figures in one line: each tender, then change, withdrawals, supplies, cancelled, customers.
std::string describe(const ReadingFigures& f) {
    std::string out;
    // "0.00" always prints two decimals, and the rows keep their order, so a reordered or renamed
    // row changes the whole string.
    for (const auto& [name, v] : f.tenders) out += name + "=" + plat::Format(v, "0.00") + " ";
    return out + "Troco=" + plat::Format(f.change, "0.00") + " Sangria=" + plat::Format(f.withdrawals, "0.00") +
           " Suprimento=" + plat::Format(f.supplies, "0.00") + " Cancelados=" + plat::Format(f.cancelled, "0.00") +
           " Clientes=" + std::to_string(f.customers);
}

// The modality rows for the tally cases; "PIX" here has no spaces, unlike the layout test's " PIX
// ".
const std::vector<std::string> kModalityRows = {"CARTAO CREDITO", "CARTAO", "PIX", "DINHEIRO"};

struct TallyCase {
    const char* name;
    std::vector<std::string> records;
    bool modalities;
    // nullopt counts every operator; a number keeps only that operator's tenders, movements and
    // cancellations.
    std::optional<int64_t> onlyOperator;
    const char* expected;
};

class TallyCases : public ::testing::TestWithParam<TallyCase> {};

}  // namespace

// With no modality rows the tally falls back to the five classic rows Dinheiro, Cheque, Cartao,
// Ticket and Outros, as every non-modality expected string shows.
TEST_P(TallyCases, CountsWhatTheJournalHolds) {
    const TallyCase& c = GetParam();
    const TallyRules rules{kToday, c.modalities ? kModalityRows : std::vector<std::string>{}, c.onlyOperator};
    EXPECT_EQ(describe(tally(c.records, rules)), c.expected);
}

// For example, in the cash and cancelled card case, the 30.00 card tender and its reversal cancel
// out, so Cartao is 0.00, the reversed total adds 30.00 to Cancelados, and two customer lines give
// Clientes=2. In the operator filter, operator 8's 99.00, its 30.00 withdrawal and its reversed
// total add nothing, and the MPPIX line, which has no operator field, leaves PIX at 0.00.
INSTANTIATE_TEST_SUITE_P(
    Journals, TallyCases,
    ::testing::Values(
        // Cash 50.00, then a card sale of 30.00 cancelled (its lines reversed).
        TallyCase{"CashAndACancelledCardSale",
                  {"MAQ 1#", item("ARROZ"), tender("50.00", "DINHEIRO"), total("50.00"), customer(), "MAQ 1#",
                   item("FEIJAO"), tender("30.00", "CARTAO"), total("30.00"), customer(),
                   reversed(tender("30.00", "CARTAO")), reversed(total("30.00"))},
                  false, std::nullopt,
                  "Dinheiro=50.00 Cheque=0.00 Cartao=0.00 Ticket=0.00 Outros=0.00 Troco=0.00 Sangria=0.00 "
                  "Suprimento=0.00 Cancelados=30.00 Clientes=2"},
        TallyCase{"ChangeIsItsOwnTotal",
                  {tender("50.00", "DINHEIRO"), tender("11.12", "TROCO"), tender("20.00", "CHEQUE"),
                   tender("5.00", "TICKET"), tender("1.00", "OUTROS")},
                  false, std::nullopt,
                  "Dinheiro=50.00 Cheque=20.00 Cartao=0.00 Ticket=5.00 Outros=1.00 Troco=11.12 Sangria=0.00 "
                  "Suprimento=0.00 Cancelados=0.00 Clientes=0"},
        TallyCase{"WithdrawalAndSupply",
                  {cash(withdrawal(money("100"))), cash(supply(money("50"))),
                   cash(drawerOpenedAuthorised("CARLOS", money("9")))},
                  false, std::nullopt,
                  "Dinheiro=0.00 Cheque=0.00 Cartao=0.00 Ticket=0.00 Outros=0.00 Troco=0.00 Sangria=100.00 "
                  "Suprimento=50.00 Cancelados=0.00 Clientes=0"},
        // The second sale has receipt number 0 and no salesperson: one customer; the third
        // sale counts again.
        TallyCase{"SaleWithoutReceiptNumberHasNoCustomer",
                  {item("ARROZ"), customer(), item("ARROZ", 0), customer(), item("ARROZ", 10), customer()},
                  false, std::nullopt,
                  "Dinheiro=0.00 Cheque=0.00 Cartao=0.00 Ticket=0.00 Outros=0.00 Troco=0.00 Sangria=0.00 "
                  "Suprimento=0.00 Cancelados=0.00 Clientes=2"},
        TallyCase{"SalespersonRecordCountsTheCustomer",
                  {item("ARROZ", 0), salespersonRecord(kSale, money("10"), 3, "ANA"), customer()},
                  false, std::nullopt,
                  "Dinheiro=0.00 Cheque=0.00 Cartao=0.00 Ticket=0.00 Outros=0.00 Troco=0.00 Sangria=0.00 "
                  "Suprimento=0.00 Cancelados=0.00 Clientes=1"},
        // Another day's customer, and a product whose name holds "CLIENTE" on today's date.
        TallyCase{"OnlyTodaysCustomerLinesCount",
                  {customer("04/03/2026"), item("SABAO CLIENTE FIEL"), customer()},
                  false, std::nullopt,
                  "Dinheiro=0.00 Cheque=0.00 Cartao=0.00 Ticket=0.00 Outros=0.00 Troco=0.00 Sangria=0.00 "
                  "Suprimento=0.00 Cancelados=0.00 Clientes=1"},
        // The row "CARTAO" takes only its own amounts, not those of "CARTAO CREDITO".
        TallyCase{"ModalityRowsMatchTheWholeName",
                  {tender("40.00", "CARTAO CREDITO"), tender("15.00", "CARTAO"), tender("7.00", "PIX"),
                   tender("3.00", "VALE"), tender("20.00", "DINHEIRO"), tender("2.50", "TROCO"), customer(),
                   reversed(tender("15.00", "CARTAO")), reversed(total("15.00"))},
                  true, std::nullopt,
                  "CARTAO CREDITO=40.00 CARTAO=0.00 PIX=7.00 DINHEIRO=20.00 Troco=2.50 Sangria=0.00 "
                  "Suprimento=0.00 Cancelados=15.00 Clientes=1"},
        // The operator filter: only operator 7's tenders, movements and cancellations; every customer.
        TallyCase{"OperatorFilter",
                  {tender("10.00", "DINHEIRO", "7"), tender("99.00", "DINHEIRO", "8"), customer(),
                   cash(withdrawal(money("30")), "8"), cash(withdrawal(money("20")), "7"),
                   reversed(total("99.00", "8")), "011#015.00#0214:22#0305/03/2026#MPPIX", customer()},
                  true, 7,
                  "CARTAO CREDITO=0.00 CARTAO=0.00 PIX=0.00 DINHEIRO=10.00 Troco=0.00 Sangria=20.00 "
                  "Suprimento=0.00 Cancelados=0.00 Clientes=2"},
        // Lines cut short or garbled add nothing; the rest still counts.
        TallyCase{"UnreadableLinesAddNothing",
                  {"011#0150.00", "011#01abc#02#MPDINHEIRO", "011#019999999999999999999#02#MPDINHEIRO",
                   "SA:05/03/2026 14:22:10 CX:01 SANGRIA:   1", "099#01-30.00", "099", "SU", "",
                   "\x01\x02garbage", tender("8.00", "DINHEIRO")},
                  false, std::nullopt,
                  "Dinheiro=8.00 Cheque=0.00 Cartao=0.00 Ticket=0.00 Outros=0.00 Troco=0.00 Sangria=0.00 "
                  "Suprimento=0.00 Cancelados=0.00 Clientes=0"}),
    [](const auto& info) { return std::string(info.param.name); });

// With no journal the result is empty. Otherwise the torn 99.00 line is not read, so Dinheiro
// stays 50.00 and one customer is counted, and the old working copy is gone afterwards.
TEST(TallyJournal, ReadsTheJournalWhereItStandsAndLeavesNoWorkingCopy) {
    TempRoot root;
    const std::string journal = R"(C:\VARELO\LOG\CAIXA001\26030500.LOG)";
    const std::string copy = R"(C:\VARELO\LOG\CAIXA001\26030500.BAK)";
    const TallyRules rules{kToday, {}, std::nullopt};
    EXPECT_FALSE(tallyJournal(journal, copy, rules));  // no journal: nothing to tally

    // A torn last line (a power cut) is not read; an old working copy goes.
    root.put("c/VARELO/LOG/CAIXA001/26030500.LOG", tender("50.00", "DINHEIRO") + "\r\n" + customer() +
                                                       "\r\n011#0199.00#0214:22#0305/03/2026#MPDIN");
    root.put("c/VARELO/LOG/CAIXA001/26030500.BAK", "old");
    const auto f = tallyJournal(journal, copy, rules);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->tender("Dinheiro"), money("50"));
    EXPECT_EQ(f->customers, 1);
    EXPECT_FALSE(plat::files::exists(copy));
}

TEST(TallyJournal, FiguresGoToTheRunningTotalsAndBack) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    // The running totals file is chosen by the day: 05/03/2026 gives INI_LPT_05_03_26.INI in the
    // data folder.
    const RunningTotals totals = RunningTotals::ofDay(kNow);
    ReadingFigures f = tally({tender("50.00", "DINHEIRO"), tender("20.00", "CARTAO"), customer()}, {kToday, {}, {}});
    ASSERT_TRUE(totals.set(tallyChanges(f)));
    // The keys go under [Forma_Pagamento] in this order, with Dinheiro last, and the customer
    // count is written with three digits ("001"); reading the file back gives the same figures.
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/INI_LPT_05_03_26.INI"),
              "[Forma_Pagamento]\r\nCheque=0.00\r\nCartao=20.00\r\nTicket=0.00\r\nOutros=0.00\r\nTroco=0.00\r\n"
              "Sangria=0.00\r\nSuprimento=0.00\r\nCancelados=0.00\r\nDinheiro=50.00\r\n[Clientes]\r\nClientes=001\r\n");
    EXPECT_EQ(describe(readFigures(totals, {})), describe(f));

    // Modality keys are the rows' names; an unreadable value reads as 0.
    f = tally({tender("40.00", "PIX")}, {kToday, {" PIX ", "DINHEIRO"}, {}});
    // The row " PIX " takes the tender named PIX, so 40.00 is stored under the key " PIX " with
    // its spaces.
    ASSERT_TRUE(totals.set(tallyChanges(f)));
    // A value that is not a number; readFigures reads it back as 0.00, as the expected Sangria
    // shows.
    ASSERT_TRUE(totals.set("Forma_Pagamento", "Sangria", "lixo"));
    EXPECT_EQ(describe(readFigures(totals, {" PIX ", "DINHEIRO"})),
              " PIX =40.00 DINHEIRO=0.00 Troco=0.00 Sangria=0.00 Suprimento=0.00 Cancelados=0.00 Clientes=0");
}
