// The raffle coupon handed to the printing agent after a sale.
#include "support/open_sale_state.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payment/raffle_coupon.h"
#include "payment_fixture.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

using payment_test::PaymentTest;
using plat::Amount;

// The constructor makes this folder the till's print folder. afterSale reads the coupon back from
// kPrintFile. kStaging must not be left behind after any sale, so several tests seed it with "old"
// and then expect it removed.
const std::string kPrintFolder = "C:\\Q7NFCE";
const std::string kPrintFile = kPrintFolder + "\\acbr_comando.txt";
const std::string kStaging = kPrintFolder + "\\acbr_comando_xz.txt";
const std::string kRaffle = "C:\\VARELO\\dados\\sorteio.txt";

// The spaces around the first line and the accent in the second are deliberate: head() expects
// both lines trimmed and printed without the accent.
const std::vector<std::string> kText = {"  Concorra a uma TV de 50 polegadas!  ", "Sorteio em 30/04/2026 às 18h"};

class RaffleCoupon : public PaymentTest {
protected:
    // Raffle voucher on, printer mode "S", and a legal name with padding and an accent. head()
    // expects that name trimmed, upper case and unaccented.
    RaffleCoupon() {
        EXPECT_TRUE(plat::files::makeFolders(kPrintFolder));
        ctx.printFolder = kPrintFolder;
        ctx.SETUP0.set(till::S0::RAFFLE_VOUCHER, "S");
        ctx.SETUP0.set(till::S0::LEGAL_NAME, " Supermercado Demonstração Ltda ");
        ctx.SETUP2.set(till::S2::PRINTER_MODE, "S");
    }
    // The raffle file: first day, last day, rule, minimum, then the coupon's text and what
    // follows a blank line (never printed).
    void raffle(const std::string& first, const std::string& last, const std::string& rule, const std::string& minimum) {
        std::vector<std::string> lines = {first, last, rule, minimum};
        lines.insert(lines.end(), kText.begin(), kText.end());
        // The blank line ends the coupon text. The line after it lets each expected output prove
        // that nothing past the blank is printed.
        lines.insert(lines.end(), {"", "NAO IMPRIME"});
        ASSERT_TRUE(plat::files::writeLines(kRaffle, lines));
    }
    // A sale of `total` just paid, emptied as the closing does.
    std::vector<std::string> afterSale(const char* total) {
        auto& s = sale();
        // Only the total is set before ESVAZIAR_VARIAVEIS runs the end-of-sale path that writes
        // the coupon. A print file that was never written reads as an empty vector, which is what
        // the "prints nothing" checks compare against.
        test_support::setTotal(s.openSale, *Amount::parse(total));
        s.ESVAZIAR_VARIAVEIS();
        return plat::files::readLines(kPrintFile).value_or(std::vector<std::string>{});
    }
    void identify(const std::string& name, const std::string& document) {
        ctx.customer.name = name;
        ctx.customer.document = document;
    }
    // The coupon's head and text at width w, as printed at 10:00:02 (after the 2 s pause).
    static std::vector<std::string> head(int w) {
        // The separator width w is 60 under printer mode "S" and 55 under "SD", as the two
        // printing tests show.
        return {"</zera><n>",
                "</ce>SUPERMERCADO DEMONSTRACAO LTDA",
                "<c></ce>04/03/2026 10:00:02",
                "<c></ce>" + std::string(w, '='),
                "<c></ce>Concorra a uma TV de 50 polegadas!",
                "<c></ce>Sorteio em 30/04/2026 as 18h"};
    }
    static std::vector<std::string> with(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        // Every expected coupon ends with a line of 100 spaces after its body.
        a.push_back(std::string(100, ' '));
        return a;
    }
};

// Rule "1" with an identified customer prints the name, the document and a blank telephone line
// between two separators. The clock ends 2 s past 10:00, which is the pause for a coupon this
// short.
TEST_F(RaffleCoupon, IdentifiedCustomerGetsTheCouponWithName) {
    raffle("01/03/2026", "31/03/2026", "1", "50,00");
    identify("JOSÉ DA SILVA", "111.444.777-35");
    const std::string rule = "<c></ce>" + std::string(60, '-');
    EXPECT_EQ(afterSale("50.00"), with(head(60), {rule, "</zera><n><c></ce>JOSÉ DA SILVA", "",
                                                  "<c></ce>CPF/CNPJ:111.444.777-35",
                                                  "TELEFONE:______________________________________", rule}));
    EXPECT_FALSE(plat::files::exists(kStaging));
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(clock.now(), (plat::DateTime{2026, 3, 4, 10, 0, 2}));
}

// Rule "0" with an empty minimum still prints for a total of 0.01, giving the blank form to be
// filled in by hand.
TEST_F(RaffleCoupon, RuleZeroPrintsTheBlankFormAtTheNarrowWidth) {
    ctx.SETUP2.set(till::S2::PRINTER_MODE, "SD");
    raffle("01/03/2026", "31/03/2026", "0", "");
    const std::string rule = "<c></ce>" + std::string(55, '-');
    EXPECT_EQ(afterSale("0.01"), with(head(55), {rule, "</zera><n>NOME:_________________________________________",
                                                 "CPF/CNPJ:______________________________________",
                                                 "TELEFONE:______________________________________"}));
}

// Sales that earn no coupon: nothing handed over, no staging file left, an old one removed.
TEST_F(RaffleCoupon, NoCouponCases) {
    struct Case {
        const char* name;
        const char* first;
        const char* last;
        const char* rule;
        const char* minimum;
        const char* total;
        bool identified;
    };
    // Each case breaks exactly one condition: the window opens after today, the window closed
    // before today, rule 1 has no customer, or the total is one cent below the minimum.
    const Case cases[] = {
        {"before the first day", "05/03/2026", "31/03/2026", "2", "0", "10.00", true},
        {"after the last day", "01/02/2026", "03/03/2026", "2", "0", "10.00", true},
        {"rule 1 without a customer", "01/03/2026", "31/03/2026", "1", "0", "10.00", false},
        {"below the minimum", "01/03/2026", "31/03/2026", "0", "50.00", "49.99", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The staging file is reseeded on every round, so its removal is checked in each case
        // separately.
        EXPECT_TRUE(plat::files::writeLines(kStaging, {"old"}));
        raffle(c.first, c.last, c.rule, c.minimum);
        identify(c.identified ? "ANA" : "", c.identified ? "123" : "");
        EXPECT_TRUE(afterSale(c.total).empty());
        EXPECT_FALSE(plat::files::exists(kStaging));
    }
}

TEST_F(RaffleCoupon, MissingRaffleFilePrintsNothing) {
    EXPECT_TRUE(afterSale("100.00").empty());
    EXPECT_FALSE(plat::files::exists(kStaging));
}

// A date that cannot be read leaves that end of the raffle open; the last day itself counts
// whatever the hour.
TEST_F(RaffleCoupon, UnreadableDatesLeaveTheRaffleOpen) {
    // An empty first date and an impossible last day both count as open ends, as does a day with a
    // letter in it. A last day equal to the clock's day still prints, even at 10:00.
    for (const auto& [first, last] : {std::pair{"", "31/02/2026"}, std::pair{"1o/03/2026", "04/03/2026"}}) {
        SCOPED_TRACE(std::string(first) + " - " + last);
        (void)plat::files::remove(kPrintFile);  // absent or not: the test needs it gone
        // The print file is removed before this on each round, so the non-empty check sees this
        // round's coupon and not the previous one.
        raffle(first, last, "2", "0");
        EXPECT_FALSE(afterSale("1.00").empty());
    }
}

// Either the voucher switch set to "N" or printer mode "N" is enough to stop the coupon.
TEST_F(RaffleCoupon, OnlyAnNfceTillWithTheRaffleOnPrintsIt) {
    raffle("01/03/2026", "31/03/2026", "0", "0");
    ctx.SETUP0.set(till::S0::RAFFLE_VOUCHER, "N");
    EXPECT_TRUE(afterSale("10.00").empty());
    ctx.SETUP0.set(till::S0::RAFFLE_VOUCHER, "S");
    ctx.SETUP2.set(till::S2::PRINTER_MODE, "N");
    EXPECT_TRUE(afterSale("10.00").empty());
    // No coupon means no pause, so the clock stays at the fixture's start time.
    EXPECT_EQ(clock.now(), (plat::DateTime{2026, 3, 4, 10, 0, 0}));  // no pause either
}

TEST(RafflePause, LongReceiptsGiveThePrinterMoreTime) {
    // The pause depends on the line count: 0, 220 and 222 lines give 2 s, 600 gives 3 s, 2000
    // gives 10 s, and 2400 gives 2 s again.
    const std::pair<int, double> cases[] = {{0, 2}, {220, 2}, {222, 2}, {600, 3}, {2000, 10}, {2400, 2}};
    for (const auto& [lines, seconds] : cases) EXPECT_EQ(till::rafflePause(lines), seconds) << lines;
}

}  // namespace
