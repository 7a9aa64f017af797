// What typing does to the input box: the character filter, the alternative keyboard, a text put
// there selected, and bad input (control characters, pasted lines, very long entries).
#include <gtest/gtest.h>

#include <limits>

#include "input_fixture.h"

using namespace till;
using namespace input_test;

namespace {

class Typing : public InputTest {};

TEST_F(Typing, ACommaBecomesAPointAndPlusIsRefusedDuringASale) {
    open();
    type("2,5*");
    EXPECT_EQ(boxText(), "2.5*");
    press("BACKSPACE");
    press("BACKSPACE");
    press("BACKSPACE");
    press("BACKSPACE");
    EXPECT_EQ(boxText(), "");
    ctx.SETUP0.set(S0::CUSTOMER_BASE, "S");
    type("+12");
    EXPECT_EQ(boxText(), "+12");

    auto& sale = openWithSale();
    sale.textBox("Text1", 0).setText("");
    type("+12,");
    EXPECT_EQ(boxText(), "12.");
    sale.CUPOM_STATUS = cupom::BLOQUEADO;
    type("+");
    EXPECT_EQ(boxText(), "12.");
}

TEST_F(Typing, TheAlternativeKeyboardSwallowsItsLettersAndTypesWithTheKeypad) {
    ctx.SETUP2.set(S2::ALTERNATIVE_KEYBOARD, "S");
    open();
    type("fa");  // (their key releases are F5 and F6: no drawer here, no receipt to cancel)
    EXPECT_EQ(boxText(), "");
    // The keypad point is F9 on this keyboard: the price check, left with Esc.
    later([this] { ui.postKey(*ui::keyByName("ESC")); });
    press(ui::KeyStroke{input_key::KeypadDecimal, 0, U'.'});
    EXPECT_TRUE(frontend.steps.empty());
    press(ui::KeyStroke{input_key::Numpad4, 0, U'4'});
    // The keypad 8 is F8 on this keyboard: the customer data form, left with Esc.
    later([this] { ui.postKey(*ui::keyByName("ESC")); });
    press(ui::KeyStroke{input_key::Numpad8, 0, U'8'});
    EXPECT_TRUE(frontend.steps.empty());
    press(ui::KeyStroke{input_key::Numpad2, 0, U'2'});
    press(ui::KeyStroke{input_key::Numpad3, 0, U'3'});
    type("7");
    EXPECT_EQ(boxText(), "*7");
    ctx.SETUP0.set(S0::CUSTOMER_BASE, "S");
    screen().textBox("Text1", 0).setText("");
    press(ui::KeyStroke{input_key::Numpad6, 0, U'6'});
    EXPECT_EQ(boxText(), "+");

    // Off again: the same keys type as they are.
    ctx.SETUP2.set(S2::ALTERNATIVE_KEYBOARD, "N");
    screen().textBox("Text1", 0).setText("");
    press(ui::KeyStroke{input_key::Numpad4, 0, U'4'});
    type("fa");
    EXPECT_EQ(boxText(), "4FA");  // the key release puts the box in capitals
}

// The box lists what the screen put there selected ("V.INCORRETO", "RECEBIDO "): typing replaces
// it, moving the caret keeps it.
TEST_F(Typing, ATextPutThereSelectedIsReplacedByWhatIsTyped) {
    auto& sale = open();
    sale.textBox("Text1", 0).setText("RECEBIDO ");
    selectInputText(sale);
    type("50");
    EXPECT_EQ(boxText(), "50");
    type("0");
    EXPECT_EQ(boxText(), "500");

    sale.textBox("Text1", 0).setText("V.INCORRETO");
    selectInputText(sale);
    press("BACKSPACE");
    EXPECT_EQ(boxText(), "");

    sale.textBox("Text1", 0).setText("ABC");
    selectInputText(sale);
    press("END");
    type("D");
    EXPECT_EQ(boxText(), "ABCD");

    // Another text put in the box meanwhile is not the selected one.
    sale.textBox("Text1", 0).setText("RECEBIDO ");
    selectInputText(sale);
    sale.textBox("Text1", 0).setText("TROCO 4.10 ");
    type("1");
    EXPECT_EQ(boxText(), "TROCO 4.10 1");
}

TEST_F(Typing, ControlCharactersAndPastedLineBreaksNeverReachTheBox) {
    auto& sale = open();
    std::vector<std::string> entries;
    sale.itemSearch.PROCURAR_2 = [&] {  // the registration takes the code out of the box
        entries.push_back(sale.textBox("Text1", 0).text());
        sale.textBox("Text1", 0).setText("");
    };
    for (char32_t c : std::u32string{U'1', 1, 2, U'2', 0x7F, 0x1B, 0x08, U'3'}) press(ui::keyForChar(c));
    EXPECT_EQ(boxText(), "13");  // the control characters typed nothing; the backspace took the 2
    press("ESC");
    EXPECT_EQ(boxText(), "");

    // Pasted text: each line break is an Enter; empty lines between them do nothing.
    sale.CUPOM_STATUS = cupom::ABERTO;
    type("7891910588138\r\n\n7891000100103\n");
    EXPECT_EQ(entries, (std::vector<std::string>{"7891910588138", "7891000100103"}));
    EXPECT_TRUE(sale.visible());
}

TEST_F(Typing, AVeryLongEntryIsTakenOrRefusedLikeAShortOne) {
    auto& sale = open();
    std::vector<std::string> entries;
    sale.itemSearch.PROCURAR_2 = [&] { entries.push_back(sale.textBox("Text1", 0).text()); };
    const std::string digits(5000, '7');
    // A number too big for any code goes to the search as typed (which finds nothing for it).
    enter(digits);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0] == digits);
    // Long text with no sale open is worth nothing: the box is emptied.
    sale.textBox("Text1", 0).setText("");
    enter(std::string(3000, 'x'));
    EXPECT_TRUE(boxText().empty());
    EXPECT_EQ(entries.size(), 1u);
    // Very long customer and quote entries are not mistaken for anything.
    sale.CUPOM_STATUS = cupom::LIVRE;
    sale.textBox("Text1", 0).setText("+" + digits);
    press("ENTER");
    EXPECT_EQ(status(), input_text::NAO_CADASTRADO);
    sale.textBox("Text1", 0).setText("-" + digits);
    press("ENTER");
    EXPECT_TRUE(ctx.quoteSale);
    EXPECT_EQ(sale.quoteNumber, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(boxText(), "");
    EXPECT_TRUE(sale.visible());
}

}  // namespace
