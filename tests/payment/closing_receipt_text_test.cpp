// The texts of a receipt's end.
#include <gtest/gtest.h>

#include "payment/receipt_text.h"

namespace {

using plat::Amount;
using namespace till::receipt;

TEST(ClosingReceiptText, TotalsBlockWithAndWithoutDiscount) {
    EXPECT_EQ(totalsBlock(Amount::fromCents(3740), Amount{}, false),
              (std::vector<std::string>{std::string(41, '='), "SUBTOTAL:                          37.40",
                                        "TOTAL:                             37.40"}));
    EXPECT_EQ(totalsBlock(Amount::fromCents(3000), Amount::fromCents(150), true),
              (std::vector<std::string>{kNotFiscal, std::string(41, '='), "SUBTOTAL:                          31.50",
                                        "DESCONTO:                           1.50",
                                        "TOTAL:                             30.00"}));
}

TEST(ClosingReceiptText, PaymentAndChangeLinesAreFortyColumns) {
    EXPECT_EQ(paymentLine("DINHEIRO", Amount::fromCents(5000)), "DINHEIRO                           50.00");
    EXPECT_EQ(changeLine(Amount::fromCents(1260)), "TROCO:                             12.60");
}

TEST(ClosingReceiptText, OnScreenLinesOfACashSale) {
    ScreenClosing c;
    c.total = Amount::fromCents(3740);
    c.tenders = {{fixedTenderLabel(4, "OUTROS"), Amount::fromCents(5000)}};
    c.showReceived = false;
    c.change = Amount::fromCents(1260);
    c.closingMessage = "VOLTE SEMPRE!";
    c.tillNumber = "1";
    c.operatorCode = "1";
    c.now = "04/03/2026 10:00:00";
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
    EXPECT_EQ(fixedTenderLabel(3, " OUTROS "), "                  OUTROS:");
    EXPECT_EQ(fixedTenderLabel(3, "05"), "                  OUTROS:");
    EXPECT_EQ(fixedTenderLabel(3, "VALE"), "          VALE DEVOLUCAO:");
}

}  // namespace
