// Typing amounts into a payment grid: what a cell takes and refuses, on its own and in the grids.
#include "payment/amount_entry.h"
#include "payment_fixture.h"

using namespace till;
using namespace payment_test;

namespace {

// One key typed into a cell; replace marks the first key after the cell was entered, which
// discards the text shown.
struct KeyCase {
    const char* cell;
    char32_t key;
    bool replace;
    const char* text;     // the cell after the key
    const char* refusal;  // nullptr when taken
};

// Together the cases bound a cell: a comma becomes the decimal point, at most two decimals and
// eight whole digits are taken, Backspace (8) drops the last character or, as a first key, empties
// the cell, and a minus is refused as negative, apart from other bad keys.
TEST(AmountEntry, WhatACellTakes) {
    const KeyCase cases[] = {
        {"12.00", U'5', true, "5", nullptr},  // the first key replaces what was shown
        {"5", U'0', false, "50", nullptr},
        {"50", U',', false, "50.", nullptr},  // a comma is the decimal point
        {"50.", U'2', false, "50.2", nullptr},
        {"50.2", U'5', false, "50.25", nullptr},
        {"", U'.', false, ".", nullptr},
        {"50.25", 8, false, "50.2", nullptr},  // Backspace
        {"50.25", 8, true, "", nullptr},
        {"", 8, false, "", nullptr},
        {"9999999", U'9', false, "99999999", nullptr},
        {"99999999.9", U'9', false, "99999999.99", nullptr},
        {"50.25", U'1', false, "", amount_entry::NOT_AN_AMOUNT},  // a third decimal
        {"50.", U'.', false, "", amount_entry::NOT_AN_AMOUNT},
        {"50", U'a', false, "", amount_entry::NOT_AN_AMOUNT},
        {"", U'R', true, "", amount_entry::NOT_AN_AMOUNT},
        {"", U' ', true, "", amount_entry::NOT_AN_AMOUNT},
        {"", U'-', true, "", amount_entry::NEGATIVE},
        {"5", U'-', false, "", amount_entry::NEGATIVE},
        {"99999999", U'9', false, "", amount_entry::TOO_LARGE},
    };
    // For a refused key only its reason is checked, compared as a string, not its text.
    for (const auto& c : cases) {
        const auto typed = amount_entry::type(c.cell, c.key, c.replace);
        // The key is traced as its code number.
        SCOPED_TRACE(std::string(c.cell) + " + " + std::to_string(static_cast<int>(c.key)));
        if (c.refusal) {
            EXPECT_STREQ(typed.refusal, c.refusal);
        } else {
            EXPECT_EQ(typed.refusal, nullptr);
            EXPECT_EQ(typed.text, c.text);
        }
    }
}

TEST(AmountEntry, ACellReadsAsAnAmountOrAsNothing) {
    // An empty cell and a lone point read as zero rather than as nothing, and spaces around the
    // number are ignored.
    EXPECT_EQ(amount_entry::read(""), plat::Amount{});
    EXPECT_EQ(amount_entry::read("."), plat::Amount{});
    EXPECT_EQ(amount_entry::read("  12.5 "), plat::Amount::fromCents(1250));
    EXPECT_EQ(amount_entry::read("99999999.99"), amount_entry::kMaximum);
    // read gives nothing for these and value turns that into zero; a comma is refused here, since
    // only typing turns it into a point.
    for (const char* bad : {"-1", "1.234", "100000000", "1,50", "1e3", "R$ 5", "12.5.1"}) {
        EXPECT_FALSE(amount_entry::read(bad)) << bad;
        EXPECT_EQ(amount_entry::value(bad), plat::Amount{}) << bad;
    }
    EXPECT_EQ(amount_entry::show(plat::Amount::fromCents(5)), "0.05");
}

TEST(Balance, OnlyCashMayPassTheTotal) {
    auto amounts = [](std::initializer_list<int64_t> cents) {
        std::vector<plat::Amount> out;
        for (auto c : cents) out.push_back(plat::Amount::fromCents(c));
        return out;
    };
    // The last amount is cash: cash can only add change, while the other tenders together must not
    // pass the total, so 6.00 plus 5.00 on a 10.00 total exceeds it whatever the cash is.
    const auto total = plat::Amount::fromCents(1000);
    EXPECT_EQ(balanceOf(total, amounts({0, 0, 900})).state, Balance::State::Missing);
    EXPECT_EQ(balanceOf(total, amounts({400, 0, 600})).state, Balance::State::Settled);
    EXPECT_EQ(balanceOf(total, amounts({400, 0, 2000})).state, Balance::State::Change);
    EXPECT_EQ(balanceOf(total, amounts({1000, 0, 500})).state, Balance::State::Change);  // all of it change
    EXPECT_EQ(balanceOf(total, amounts({600, 500, 0})).state, Balance::State::Exceeds);
    EXPECT_EQ(balanceOf(total, amounts({600, 500, 5000})).state, Balance::State::Exceeds);
    // 3.00 plus 20.00 in cash on 10.00 leaves 13.00 of change, and the modality row shows all
    // 23.00 as paid.
    const Balance b = balanceOf(total, amounts({300, 0, 2000}));
    EXPECT_EQ(b.excess(), plat::Amount::fromCents(1300));
    EXPECT_EQ(b.missing(), plat::Amount{});
    EXPECT_EQ(fixedBalanceRow(b).label, "TROCO");
    EXPECT_EQ(modalityBalanceRow(b).label, "VALOR PAGO");
    EXPECT_EQ(modalityBalanceRow(b).amount, plat::Amount::fromCents(2300));
    // The total as the total line shows it: rounded to two decimals.
    EXPECT_EQ(balanceOf(plat::Amount::fromRaw(100050), amounts({0, 1001})).state, Balance::State::Settled);
}

TEST_F(PaymentTest, TheGridTakesOnlyAmountsAndSaysWhyNot) {
    // A 30.00 sale opens the grid on row 1, the card.
    pay("30.00");
    type("12,5");
    EXPECT_EQ(row(1), "CARTÃO = 12.5");
    EXPECT_EQ(balance(), "FALTAM = 17.50");
    type("x");
    EXPECT_EQ(status(), "VALOR INVÁLIDO");
    type("-");
    EXPECT_EQ(status(), "VALOR NEGATIVO NÃO É ACEITO");
    // Only the first 5 is taken; the second would be a third decimal.
    type("55");
    EXPECT_EQ(status(), "VALOR INVÁLIDO");
    EXPECT_EQ(row(1), "CARTÃO = 12.55");
    EXPECT_EQ(balance(), "FALTAM = 17.45");
    key("BACKSPACE", 2);
    EXPECT_EQ(row(1), "CARTÃO = 12.");
    // DEL empties the cell, and the balance counts it as zero again.
    key("DEL");
    EXPECT_EQ(row(1), "CARTÃO = ");
    EXPECT_EQ(balance(), "FALTAM = 30.00");
    // Cash may be large, up to what a cell takes.
    key("ENTER", 4);
    // Eight nines in cash give change of 99999999.00 minus 30.00, which is 99999969.00; a ninth
    // nine is refused and the cell keeps eight.
    type("99999999");
    EXPECT_EQ(balance(), "TROCO = 99999969.00");
    type("9");
    EXPECT_EQ(status(), "VALOR ACIMA DE 99999999.99");
    EXPECT_EQ(row(5), "DINHEIRO = 99999999");
    // Names and the balance are not typed over; the cursor keeps to the amounts.
    key("LEFT");
    EXPECT_EQ(grid().activeCol(), 2);
    // Down reaches row 6, yet typing and deleting there leave the balance as it was, and no sale
    // closes.
    key("DOWN");
    EXPECT_EQ(grid().activeRow(), 6);
    type("7");
    key("DEL");
    EXPECT_EQ(balance(), "TROCO = 99999969.00");
    EXPECT_TRUE(closings.empty());
}

}  // namespace
