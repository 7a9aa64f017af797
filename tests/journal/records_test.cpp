// Every record of the sale journal, as it lands on disk: Windows-1252, CR LF.
#include <gtest/gtest.h>

#include "journal/journal_records.h"
#include "journal/sale_journal.h"
#include "journal_fixture.h"
#include "platform/text.h"

using namespace till;
using namespace till::journal;
using plat::Amount;

namespace {

// The text must be a valid amount: the parse result is dereferenced without a check.
Amount money(const char* text) { return *Amount::parse(text); }

// Every record below takes its date and its hour and minute from this sale, never the seconds
// (14:20), and the coupon 123, padded to six digits in a sold item and to five in a taken-off
// item.
const SaleRef kSale{"05/03/2026 14:20:33", 123};

// Two units at 4.99 for 9.98: the records show the quantity with three decimals (2.000) and the
// code padded to 13 digits (0000000000789).
ItemSale rice() {
    ItemSale item;
    item.code = "789";
    item.unitPrice = money("4.99");
    item.quantity = money("2");
    item.total = money("9.98");
    item.description = "ARROZ BRANCO 5KG";
    return item;
}

// Scale-label items share the unit price 15.00 and the description; a quantity of 0.5 is written
// 0.500.
ItemSale labelItem(const char* code, const char* quantity, const char* total) {
    ItemSale item;
    item.code = code;
    item.unitPrice = money("15.00");
    item.quantity = money(quantity);
    item.total = money(total);
    item.description = "PICANHA KG";
    return item;
}

}  // namespace

TEST_F(JournalTest, SaleRecordsAreWrittenByteForByte) {
    ItemSale ordinary = rice();
    // The second price closes the ordinary item's record as field 15, with two decimals (4.50).
    ordinary.secondPrice = money("4.5");
    ItemSale club = rice();
    // A 13-digit code needs no padding; the package quantity 12 appears in field 10, where the
    // ordinary item has 0, and again in field 13.
    club.code = "7891234567895";
    club.packageQuantity = money("12");
    // Amount, date, coupon, employee number and name; the record pads the coupon to six digits and
    // the employee number to five (000123, 00042).
    EmployeeSale employee{money("37.40"), "05/03/2026", 123, 42, "MARIA"};

    struct Case {
        const char* what;
        std::string record;
        std::string bytes;
    };
    // An opening drops the till number's leading zeros and trims the series ("001" and " 2 " give
    // MAQ 1 with series 2). A series of 0 or blank leaves the series out, and a blank till number
    // still gives MAQ 1. Taken-off items carry a negative price, quantity and total, and non-ASCII
    // letters land as single Windows-1252 bytes.
    const Case cases[] = {
        {"opening with series", openingRecord("001", " 2 ", "12345678909"), "MAQ 1 - S\xC9RIE: 2#12345678909"},
        {"opening, series 0, no customer", openingRecord("1", "0", ""), "MAQ 1#"},
        {"opening, till number blank", openingRecord("", "", ""), "MAQ 1#"},
        {"item, ordinary registration", itemSaleRecord(kSale, ordinary),
         "062,#010000000000789#024.99#032.000#0414:20#0505/03/2026#069.98#07000123#08ARROZ BRANCO 5KG"
         "##10#0##11#NUM_CUPOM=123##12##154.50"},
        {"item, club registration with package, 13-digit code", itemSaleRecord(kSale, club),
         "062,#017891234567895#024.99#032.000#0414:20#0505/03/2026#069.98#07000123#08ARROZ BRANCO 5KG"
         "##10#12##11#NUM_CUPOM=123##12###13#12##14#"},
        {"scale label", scaleLabelItemRecord(kSale, labelItem("0000000012348", "0.5", "7.50")),
         "062,#010000000012348#0215.00#030.500#0414:20#0505/03/2026#067.50#07#08PICANHA KG##10#0NUM_CUPOM=123##12#"},
        {"scale label of amount 0", scaleLabelItemRecord(kSale, labelItem("1236", "0", "0")),
         "062,#010000000001236#0215.00#030.000#0414:20#0505/03/2026#060.00#07#08PICANHA KG#09NUM_CUPOM=123##12#"},
        {"item taken off", itemCancellationRecord(kSale, rice()),
         "017,#010000000000789#02-4.99#03-2.000#0414:20#0505/03/2026#06-9.98#0700123#08ARROZ BRANCO 5KG"
         "#09NUM_CUPOM=123#10-2.000"},
        {"discount", discountRecord(money("1.5"), 123), "DESCONTO 1.50 NUM_CUPOM=123"},
        {"bag discount", bagDiscountRecord(money("0.3"), 123), "DESCONTO SACOLA 0.30 NUM_CUPOM=123"},
        {"tender", tenderRecord(kSale, money("37.4"), kCash, "7"), "011#0137.40#0214:20#0305/03/2026#MPDINHEIRO#OPERADOR:7"},
        {"modality tender", tenderRecord(kSale, money("10"), "VALE ALIMENTAÇÃO", "7"),
         "011#0110.00#0214:20#0305/03/2026#MPVALE ALIMENTA\xC7\xC3O#OPERADOR:7"},
        {"change", changeRecord(kSale, money("12.6"), "7"), "011#0112.60#0214:20#0305/03/2026#MPTROCO#OPERADOR:7"},
        {"total", totalRecord(kSale, money("37.4"), "7"), "099#0137.40#0214:20#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7"},
        {"salesperson", salespersonRecord(kSale, money("37.4"), 3, "JOÃO"),
         "100#0137.40#0214:20#0305/03/2026#VENDEDOR/GARCON:03JO\xC3O"},
        {"employee sale", employeeSaleRecord(employee),
         "101#0137.40#0305/03/2026#NUM.CUPOM:000123#NUM.FUNC.:00042#NOME FUNC.:MARIA"},
    };
    // Each case is appended to the same day's journal in order, so the file must hold the cases'
    // bytes end to end, each followed by CR LF.
    std::string expected;
    for (const auto& c : cases) {
        ASSERT_TRUE(writeToJournal(ctx, c.record)) << c.what;
        expected += c.bytes + "\r\n";
    }
    EXPECT_EQ(journalBytes("26030500.LOG"), expected);
}

TEST_F(JournalTest, EndOfSaleAndCashMovementsAreWrittenByteForByte) {
    ctx.operatorCode = " 7 ";
    // The end-of-sale line is CLIENTE followed by the date, and the operator code " 7 " is written
    // trimmed as 7 in every line.
    ASSERT_TRUE(GRAVA_LOG(ctx));
    ASSERT_TRUE(GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx, withdrawal(money("100"))));
    ASSERT_TRUE(GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx, supply(money("50"))));
    // The supervisor's name loses its accent (JOSE), and drawer openings carry 0.00 in the same
    // right-aligned amount field as the movements.
    ASSERT_TRUE(GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx, drawerOpenedAuthorised("JOSÉ")));
    ASSERT_TRUE(GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx, drawerOpenedInEmergency()));
    // Amounts are right-aligned in ten characters: 100.00 after four spaces, 50.00 after five.
    EXPECT_EQ(journalBytes("26030500.LOG"),
              "CLIENTE05/03/2026\r\n"
              "SA:05/03/2026 14:22:10 CX:01 SANGRIA:    100.00#OPERADOR:7\r\n"
              "SU:05/03/2026 14:22:10 CX:01 SUPRIMENTO:     50.00#OPERADOR:7\r\n"
              "ABRIU GAVETA AUTORIZADO 05/03/2026 14:22:10 CX:01 Superv. JOSE      0.00#OPERADOR:7\r\n"
              "ABRIU GAVETA NA EMERGENCIA 05/03/2026 14:22:10 CX:01       0.00#OPERADOR:7\r\n");
}

TEST(JournalRecords, CashMovementAmountsSitWhereTheXReadingLooks) {
    // Positions are 1-based: SA: and the date take 1 to 13, the time 15 to 22, so the till field
    // starts at 23, and the amount starts at 38 after SANGRIA: (8 characters) or at 41 after
    // SUPRIMENTO: (11).
    const plat::DateTime now{2026, 3, 5, 9, 5, 7};
    const std::string sangria = cashMovementRecord(withdrawal(money("1234.5")), now, "12", "3");
    const std::string suprimento = cashMovementRecord(supply(money("0.5")), now, "12", "3");
    EXPECT_EQ(plat::Mid(sangria, 38, 10), "   1234.50");
    EXPECT_EQ(plat::Mid(suprimento, 41, 10), "      0.50");
    EXPECT_EQ(plat::Mid(sangria, 23, 7), " CX:12 ");
}

// reversalOf swaps 062 and 017 and changes the sign only of numeric fields, so a hyphen in a
// description stays; openings and end-of-sale lines come back unchanged.
TEST(JournalRecords, ReversalOfACancelledSale) {
    Reversal r;
    r.supervisorName = "ANA";
    r.coupon = 123;
    r.sale = kSale;
    struct Case {
        const char* what;
        std::string line;
        std::string reversed;
    };
    const Case cases[] = {
        {"item becomes a cancelled item", itemSaleRecord(kSale, rice()),
         "017,#010000000000789#02-4.99#03-2.000#0414:20#0505/03/2026#069.98#07000123#08ARROZ BRANCO 5KG"
         "##10#-0##11#NUM_CUPOM=123##12#"},
        {"cancelled item becomes an item again; a hyphen in the text stays",
         "017,#010000000000789#02-4.99#03-2.000#0414:20#0505/03/2026#06-9.98#0700123#08COCA-COLA#09NUM_CUPOM=123#10-2.000",
         "062,#010000000000789#024.99#032.000#0414:20#0505/03/2026#069.98#0700123#08COCA-COLA#09NUM_CUPOM=123#102.000"},
        {"tender", "011#0137.40#0214:20#0305/03/2026#MPCARTAO#OPERADOR:7",
         "011#01-37.40#0214:20#0305/03/2026#MPCARTAO#OPERADOR:7"},
        {"total", "099#0137.40#0214:20#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7",
         "099#01-37.40#0214:20#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7#100 SUPERVISOR:ANA#10100000123"},
        {"employee sale without its file", "101#0137.40#0305/03/2026#NUM.CUPOM:000123#NUM.FUNC.:00042#NOME FUNC.:MARIA",
         "101#01-37.40#0305/03/2026#NUM.CUPOM:000123#NUM.FUNC.:00042#NOME FUNC.:MARIA"},
        {"salesperson while salespersons are off", "100#0137.40#0214:20#0305/03/2026#VENDEDOR/GARCON:03JOAO",
         "100#0137.40#0214:20#0305/03/2026#VENDEDOR/GARCON:03JOAO"},
        {"opening", "MAQ 1#", "MAQ 1#"},
        {"end of sale", "CLIENTE05/03/2026", "CLIENTE05/03/2026"},
    };
    for (const auto& c : cases) EXPECT_EQ(reversalOf(c.line, r), c.reversed) << c.what;

    // With coupon 0 the total line ends with FALTA DE LUZ in place of the coupon, which is
    // otherwise padded to eight digits (00000123).
    r.coupon = 0;
    EXPECT_EQ(reversalOf("099#0110.00#0214:20#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7", r),
              "099#01-10.00#0214:20#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7#100 SUPERVISOR:ANA#101FALTA DE LUZ");
    // When the reversal carries an employee sale, its fields replace the line's, and its amount is
    // negated.
    r.employee = EmployeeSale{money("20"), "04/03/2026", 99, 8, "JOSÉ"};
    EXPECT_EQ(reversalOf("101#0137.40#0305/03/2026#NUM.CUPOM:000123#NUM.FUNC.:00042#NOME FUNC.:MARIA", r),
              "101#01-20.00#0304/03/2026#NUM.CUPOM:000099#NUM.FUNC.:00008#NOME FUNC.:JOSÉ");
    // Salesperson lines are negated and given the new code and name only when salespersons are
    // used; otherwise they pass unchanged.
    r.salespersonsUsed = true;
    r.salespersonCode = 4;
    r.salespersonName = "LIA";
    EXPECT_EQ(reversalOf("100#0137.40#0214:20#0305/03/2026#VENDEDOR/GARCON:03JOAO", r),
              "100#01-37.40#0214:20#0305/03/2026#VENDEDOR/GARCON:04LIA");
}

TEST_F(JournalTest, ALineEndInsideARecordNeverSplitsIt) {
    ItemSale item = rice();
    // A CR and an LF inside a field would end the record on disk; each becomes a space, so the
    // read-back holds two records and the description shows ARROZ followed by two spaces.
    item.description = "ARROZ\r\nBRANCO";
    ASSERT_TRUE(writeToJournal(ctx, {itemSaleRecord(kSale, item), "CLIENTE05/03/2026"}));
    const auto read = readJournal(todaysJournal(ctx));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->records.size(), 2u);
    EXPECT_NE(read->records[0].find("#08ARROZ  BRANCO##10#"), std::string::npos);
}
