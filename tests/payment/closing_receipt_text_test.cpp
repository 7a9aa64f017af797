// The texts of a receipt's end.
#include <gtest/gtest.h>

#include "payment/receipt_text.h"

namespace {

using plat::Amount;
using namespace till::receipt;

TEST(ClosingReceiptText, TotalsBlockWithAndWithoutDiscount) {
    // Without a discount the subtotal and total are the same 37.40, and the block opens straight
    // on a 41-character rule of '='.
    EXPECT_EQ(totalsBlock(Amount::fromCents(3740), Amount{}, false),
              (std::vector<std::string>{std::string(41, '='), "SUBTOTAL:                          37.40",
                                        "TOTAL:                             37.40"}));
    // The first amount is the total after the discount: 30.00 plus the 1.50 discount gives the
    // SUBTOTAL of 31.50. Passing true puts kNotFiscal above the rule.
    EXPECT_EQ(totalsBlock(Amount::fromCents(3000), Amount::fromCents(150), true),
              (std::vector<std::string>{kNotFiscal, std::string(41, '='), "SUBTOTAL:                          31.50",
                                        "DESCONTO:                           1.50",
                                        "TOTAL:                             30.00"}));
}

TEST(ClosingReceiptText, PaymentAndChangeLinesAreFortyColumns) {
    // The label sits on the left and the amount is padded from the left: 8 letters, 27 blanks and
    // "50.00" make 40 columns.
    EXPECT_EQ(paymentLine("DINHEIRO", Amount::fromCents(5000)), "DINHEIRO                           50.00");
    EXPECT_EQ(changeLine(Amount::fromCents(1260)), "TROCO:                             12.60");
}

TEST(ClosingReceiptText, OnScreenLinesOfACashSale) {
    ScreenClosing c;
    c.total = Amount::fromCents(3740);
    // The label for index 4 renders as "DINHEIRO:" on screen, although the name passed is
    // "OUTROS".
    c.tenders = {{fixedTenderLabel(4, "OUTROS"), Amount::fromCents(5000)}};
    c.showReceived = false;
    c.change = Amount::fromCents(1260);
    c.closingMessage = "VOLTE SEMPRE!";
    c.tillNumber = "1";
    c.operatorCode = "1";
    c.now = "04/03/2026 10:00:00";
    // The labels end at column 25 and the amounts at column 40. The till number "1" prints as
    // "01". The change is 50.00 received less 37.40 total, which gives 12.60.
    EXPECT_EQ(screenClosingLines(c), (std::vector<std::string>{
                                         kDoubleRule,
                                         "                   TOTAL:          37.40",
                                         "                DINHEIRO:          50.00",
                                         "                   TROCO:          12.60",
                                         kDoubleRule,
                                         "   ",
                                         "   VOLTE SEMPRE!",
                                         kSingleRule,
                                         "   01  CX:04/03/2026 10:00:00        FC:1",
                                         kSingleRule,
                                     }));
}

TEST(ClosingReceiptText, TheFourthTenderIsAReturnVoucherUnlessNamedOther) {
    // The name is trimmed before it is checked, so " OUTROS " keeps the OUTROS label.
    EXPECT_EQ(fixedTenderLabel(3, " OUTROS "), "                  OUTROS:");
    EXPECT_EQ(fixedTenderLabel(3, "05"), "                  OUTROS:");
    // Of the names shown here, only "VALE" gives the longer label, still right-aligned to 25
    // columns with its colon.
    EXPECT_EQ(fixedTenderLabel(3, "VALE"), "          VALE DEVOLUCAO:");
}

TEST(ClosingReceiptText, OnScreenHeaderWithAndWithoutCustomerDocument) {
    ScreenHeader h;
    h.legalName = "SUPERMERCADO DEMONSTRAÇÃO LTDA";
    h.streetAndNumber = "RUA DOS ANDRADAS, 1250";
    h.district = "SANTA IFIGÊNIA";
    h.city = "SÃO PAULO";
    h.state = "SP";
    h.cep = "01208-000";
    h.saleStart = "04/03/2026 10:00:00";
    h.cnpj = "45.789.312/0001-64";
    h.stateRegistration = "147.258.361.017";
    // The coupon number is zero-padded to six digits, so 42 prints as "COO:000042".
    h.coupon = 42;
    const std::vector<std::string> plain = {
        kDoubleRule,
        "     SUPERMERCADO DEMONSTRAÇÃO LTDA",
        "         RUA DOS ANDRADAS, 1250",
        "             SANTA IFIGÊNIA",
        "           CEP: 01208-000",  // the postcode from the 17th character
        "             SÃO PAULO - SP",
        "   ",  // no phone
        "          04/03/2026 10:00:00",
        "        CNPJ: 45.789.312/0001-64",
        "          IE: 147.258.361.017",
        "               COO:000042",
    };
    EXPECT_EQ(screenHeaderLines(h), plain);
    // Without a consumer document the header has the 11 rows listed above.
    EXPECT_EQ(int(plain.size()), headerRows(false));
    // The CNPJ row is index 8, and its label starts at column 8.
    EXPECT_EQ(plain[size_t(headerCnpjRow(false))].find("CNPJ:"), 8u);
    EXPECT_EQ(plain[kHeaderStoreNameRow], "     SUPERMERCADO DEMONSTRAÇÃO LTDA");

    // A consumer document adds one row before the CNPJ: the CNPJ is row 9, the items start at 12.
    h.customerDocument = "123.456.789-09";
    const auto withDocument = screenHeaderLines(h);
    ASSERT_EQ(int(withDocument.size()), headerRows(true));
    EXPECT_EQ(withDocument[8], "  CPF/CNPJ CONSUMIDOR: 123.456.789-09");
    // The same CNPJ line moves from index 8 to index 9.
    EXPECT_EQ(withDocument[size_t(headerCnpjRow(true))], plain[8]);
    EXPECT_EQ(std::vector<std::string>(withDocument.begin() + 9, withDocument.end()),
              std::vector<std::string>(plain.begin() + 8, plain.end()));
}

// A name of 40 characters or more is not centred; it still starts with a blank, so that the
// recovery copy never takes a header row for its "FIM" line.
TEST(ClosingReceiptText, HeaderRowsNeverStartWithText) {
    ScreenHeader h;
    h.legalName = "FIM DE SEMANA COMERCIO DE ALIMENTOS LTDA ME";
    const auto lines = screenHeaderLines(h);
    // A 43-character name gets one leading blank in place of centring padding.
    EXPECT_EQ(lines[1], " FIM DE SEMANA COMERCIO DE ALIMENTOS LTDA ME");
    // Every row starts with a blank, the rule rows included.
    for (const auto& line : lines) EXPECT_EQ(line[0], ' ') << line;
}

}  // namespace
