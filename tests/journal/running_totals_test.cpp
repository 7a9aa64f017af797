// The day's running totals INI_LPT_dd_mm_yy.INI and its template INI_LPT.INI.
#include <gtest/gtest.h>

#include "journal/running_totals.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/temp_root.h"

using namespace till::journal;
using namespace till::journal::totals;
using plat::Amount;

namespace {

Amount money(const char* text) { return *Amount::parse(text); }

class RunningTotalsTest : public ::testing::Test {
protected:
    RunningTotalsTest() { root.folder("c/VARELO/DADOS"); }
    std::string value(const char* section, const char* key) const { return totals.text(section, key); }

    TempRoot root;
    RunningTotals totals = RunningTotals::ofDay(plat::DateTime{2026, 3, 5});
};

}  // namespace

TEST_F(RunningTotalsTest, DayFileIsNamedByTheDateAndStartsFromTheTemplate) {
    EXPECT_EQ(totals.file(), "C:\\VARELO\\DADOS\\INI_LPT_05_03_26.INI");
    ASSERT_TRUE(writeRunningTotalsTemplate({" VISA CREDITO ", "", "PIX"}));
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/INI_LPT.INI"),
              "[Variaveis]\r\nReducao_Z=0\r\n"
              "[Clientes]\r\nClientes=0\r\n"
              "[Forma_Pagamento]\r\nVISA CREDITO=0\r\nPIX=0\r\nTroco=0\r\nSangria=0\r\nSuprimento=0\r\nCancelados=0\r\n");

    ASSERT_TRUE(totals.startDay());
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/INI_LPT_05_03_26.INI"), root.bytes("c/VARELO/DADOS/INI_LPT.INI"));
    // An existing day's file is kept as it is.
    ASSERT_TRUE(totals.recordSupply(money("50")));
    ASSERT_TRUE(totals.startDay());
    EXPECT_EQ(value(FORMA_PAGAMENTO, SUPRIMENTO), "50.00");
    EXPECT_FALSE(totals.reduced());
    ASSERT_TRUE(totals.markReduced());
    EXPECT_TRUE(totals.reduced());
    EXPECT_EQ(value(VARIAVEIS, REDUCAO_Z), "1");
}

// A day of tenders: cash with change, a mixed payment, a card sale, movements, and the
// cancellation of the last sale.
TEST_F(RunningTotalsTest, TotalsAfterASequenceOfTenders) {
    ASSERT_TRUE(writeRunningTotalsTemplate({}));
    ASSERT_TRUE(totals.startDay());

    // Cash 50.00 for a sale of 37.40: the sale total counts as cash, change 12.60.
    ASSERT_TRUE(totals.recordSale({.cash = money("50"), .change = money("12.60"), .total = money("37.40")}));
    EXPECT_EQ(value(FORMA_PAGAMENTO, DINHEIRO), "37.40");
    EXPECT_EQ(value(FORMA_PAGAMENTO, TROCO), "12.60");
    EXPECT_EQ(value(ULTIMO_CUPOM, DINHEIRO), "37.40");
    EXPECT_EQ(value(ULTIMO_CUPOM, TOTAL_CUPOM), "37.40");
    EXPECT_EQ(value(CLIENTES, CLIENTES), "1");

    // A sale of 30.00 paid with card 10.00 and cash 20.00 net, no change.
    ASSERT_TRUE(totals.recordSale({.cash = money("20"), .card = money("10"), .total = money("30")}));
    EXPECT_EQ(value(FORMA_PAGAMENTO, DINHEIRO), "57.40");
    EXPECT_EQ(value(FORMA_PAGAMENTO, CARTAO), "10.00");
    EXPECT_EQ(value(FORMA_PAGAMENTO, TROCO), "0.00");  // the change of the last sale only
    EXPECT_EQ(value(ULTIMO_CUPOM, DINHEIRO), "20.00");
    EXPECT_EQ(value(ULTIMO_CUPOM, CARTAO), "10.00");

    // A sale of 25.50 split over cheque, ticket and other: the last sale's cash goes back to 0.
    ASSERT_TRUE(totals.recordSale(
        {.cheque = money("5.50"), .ticket = money("10"), .other = money("10"), .total = money("25.50")}));
    EXPECT_EQ(value(ULTIMO_CUPOM, DINHEIRO), "0");
    EXPECT_EQ(value(ULTIMO_CUPOM, CARTAO), "0");
    EXPECT_EQ(value(ULTIMO_CUPOM, CHEQUE), "5.50");
    EXPECT_EQ(value(FORMA_PAGAMENTO, CHEQUE), "5.50");
    EXPECT_EQ(value(FORMA_PAGAMENTO, TICKET), "10.00");
    EXPECT_EQ(value(FORMA_PAGAMENTO, OUTROS), "10.00");
    EXPECT_EQ(value(CLIENTES, CLIENTES), "3");

    ASSERT_TRUE(totals.recordWithdrawal(money("100")));
    ASSERT_TRUE(totals.recordWithdrawal(money("0.25")));
    ASSERT_TRUE(totals.recordSupply(money("50")));
    EXPECT_EQ(value(FORMA_PAGAMENTO, SANGRIA), "100.25");
    EXPECT_EQ(value(FORMA_PAGAMENTO, SUPRIMENTO), "50.00");

    // The last sale is cancelled: its tenders come off, its total is counted as cancelled.
    EXPECT_EQ(totals.recordCancellation(), money("25.50"));
    EXPECT_EQ(value(FORMA_PAGAMENTO, CHEQUE), "0.00");
    EXPECT_EQ(value(FORMA_PAGAMENTO, TICKET), "0.00");
    EXPECT_EQ(value(FORMA_PAGAMENTO, DINHEIRO), "57.40");
    EXPECT_EQ(value(FORMA_PAGAMENTO, CARTAO), "10.00");
    EXPECT_EQ(value(FORMA_PAGAMENTO, CANCELADOS), "25.50");
    EXPECT_EQ(value(ULTIMO_CUPOM, TOTAL_CUPOM), "0");
    // A second cancellation finds nothing left to take off.
    EXPECT_EQ(totals.recordCancellation(), Amount());
    EXPECT_EQ(value(FORMA_PAGAMENTO, CANCELADOS), "25.50");
    EXPECT_EQ(value(FORMA_PAGAMENTO, DINHEIRO), "57.40");
}

TEST_F(RunningTotalsTest, MissingTemplateAndDamagedValues) {
    // No template: the day's file is made by the first update.
    EXPECT_FALSE(totals.startDay());
    ASSERT_TRUE(totals.recordSale({.cash = money("10"), .total = money("10")}));
    EXPECT_EQ(value(FORMA_PAGAMENTO, DINHEIRO), "10.00");
    EXPECT_EQ(value(CLIENTES, CLIENTES), "1");
    // A value that is not a number counts as 0 and is replaced.
    ASSERT_TRUE(totals.set(FORMA_PAGAMENTO, DINHEIRO, "abc"));
    ASSERT_TRUE(totals.set({{CLIENTES, CLIENTES, ""}, {FORMA_PAGAMENTO, TROCO, "x"}}));
    ASSERT_TRUE(totals.recordSale({.cash = money("1"), .total = money("1")}));
    EXPECT_EQ(value(FORMA_PAGAMENTO, DINHEIRO), "1.00");
    EXPECT_EQ(value(CLIENTES, CLIENTES), "1");
    EXPECT_EQ(totals.amount(FORMA_PAGAMENTO, DINHEIRO), money("1"));
}

TEST_F(RunningTotalsTest, UnwritableFileChangesNothingAndSaysSo) {
    root.folder("c/VARELO/DADOS/INI_LPT_05_03_26.INI");  // a folder where the file should be
    EXPECT_FALSE(totals.recordSale({.cash = money("10"), .total = money("10")}));
    EXPECT_FALSE(totals.recordWithdrawal(money("1")));
    EXPECT_EQ(totals.recordCancellation(), std::nullopt);
    EXPECT_EQ(value(CLIENTES, CLIENTES), "");
}
