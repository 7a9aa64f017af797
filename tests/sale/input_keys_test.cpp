// The input interpreter's key tables: the alternative keyboard and the key table read from a
// key map, whole or damaged.
#include <gtest/gtest.h>

#include "input_fixture.h"
#include "shifts/saida.h"

using namespace till;
using namespace input_test;
namespace k = input_key;
namespace vk = ui::vk;

namespace {

// alternativeKeyDown returns the key a key becomes and, in every case shown, writes the mark: the
// keypad key itself for the keypad keys listed, 0 for the rest. F becomes F5, F9 becomes F4 and
// Space becomes Page Down; the keypad decimal becomes F9 and Numpad3 becomes F11, both marked,
// while Numpad 2, 4, 6 and 8 stay themselves but are marked.
TEST(AlternativeKeyboard, KeyDownTurnsKeysIntoOthersAndMarksTheKeypad) {
    struct Case {
        int key, becomes, mark;
    };
    const Case cases[] = {
        {'F', k::F5, 0},
        {k::F9, k::F4, 0},
        {vk::Space, vk::Next, 0},
        {k::Numpad4, k::Numpad4, k::Numpad4},
        {k::Numpad6, k::Numpad6, k::Numpad6},
        {k::Numpad2, k::Numpad2, k::Numpad2},
        {k::Numpad8, k::Numpad8, k::Numpad8},
        {k::KeypadDecimal, k::F9, k::KeypadDecimal},
        {k::Numpad3, k::F11, k::Numpad3},
        {'7', '7', 0},
        {vk::Return, vk::Return, 0},
        {k::F5, k::F5, 0},
    };
    for (const auto& c : cases) {
        // Started at 12345 so that a mark left unwritten would show.
        int mark = 12345;
        EXPECT_EQ(alternativeKeyDown(c.key, mark), c.becomes) << c.key;
        EXPECT_EQ(mark, c.mark) << c.key;
    }
}

// alternativeKeyPress returns 0 to swallow a character. The small f, r and a are swallowed and the
// capital F passes; under the Numpad4 mark "4" types "*", under Numpad6 "6" types "+", and the
// other marked keys type nothing; unmarked digits and the comma pass.
TEST(AlternativeKeyboard, KeyPressSwallowsLettersAndTypesForTheMarkedKeypad) {
    struct Case {
        int ascii, mark, becomes;
    };
    const Case cases[] = {
        {'f', 0, 0},         {'r', 0, 0},        {'a', 0, 0},         {'F', 0, 'F'},  // only the small letters
        {'4', k::Numpad4, '*'}, {'6', k::Numpad6, '+'}, {'2', k::Numpad2, 0}, {'8', k::Numpad8, 0},
        {'3', k::Numpad3, 0},   {'.', k::KeypadDecimal, 0}, {'5', 0, '5'},    {',', 0, ','},
    };
    for (const auto& c : cases) EXPECT_EQ(alternativeKeyPress(c.ascii, c.mark), c.becomes) << c.ascii;
}

// alternativeKeyUp maps each key once: F9 gives F4 while F4 stays F4, and Numpad8 gives F8 while
// F8 gives Pause. F5 and F6 both give Insert, and only F6 sets the payment shortcut.
TEST(AlternativeKeyboard, KeyUpMapsEachKeyOnceAndF6SetsThePaymentShortcut) {
    struct Case {
        int key, becomes;
        bool shortcut;
    };
    const Case cases[] = {
        {k::F9, k::F4, false},          {vk::Space, vk::Next, false},  {'A', k::F6, false},
        {k::F10, k::F2, false},         {'F', k::F5, false},           {'R', k::F3, false},
        {k::Numpad8, k::F8, false},     {k::F8, vk::Pause, false},     {vk::Multiply, k::F10, false},
        {k::Numpad2, vk::Delete, false}, {'Y', vk::Prior, false},      {k::KeypadDecimal, k::F9, false},
        {k::F5, vk::Insert, false},     {k::Numpad3, k::F11, false},   {k::F6, vk::Insert, true},
        {k::F4, k::F4, false},          {vk::Return, vk::Return, false},
    };
    for (const auto& c : cases) {
        bool shortcut = false;
        EXPECT_EQ(alternativeKeyUp(c.key, shortcut), c.becomes) << c.key;
        EXPECT_EQ(shortcut, c.shortcut) << c.key;
    }
}

// Each line of the default map is parsed into a binding; a key with no line, key code 0 and any
// key of an empty table all give an empty action.
TEST(KeyTable, TheDefaultMapGivesEveryKeyItsAction) {
    std::vector<KeyBinding> table;
    for (const auto& line : defaultKeyMapLines()) table.push_back(parseKeyMapLine(line));
    EXPECT_EQ(actionOfKey(table, vk::Pause), "CANC.ITEM.");
    EXPECT_EQ(actionOfKey(table, vk::Next), "DINHEIRO");
    EXPECT_EQ(actionOfKey(table, vk::Snapshot), "CHAMA A GERÊNCIA");
    EXPECT_EQ(actionOfKey(table, k::F11), "CARREGA PLU");
    EXPECT_EQ(actionOfKey(table, ui::vk::F12), "BALANCA");
    EXPECT_EQ(actionOfKey(table, '7'), "");
    EXPECT_EQ(actionOfKey(table, 0), "");
    EXPECT_EQ(actionOfKey({}, k::F2), "");
}

class KeyMapFile : public InputTest {};

// A line cut short binds its code to no action; a line whose code is not a number ends the table
// there: the keys after it do nothing, the keys before it still work, and nothing breaks.
TEST_F(KeyMapFile, ShortOrGarbageLinesEndTheTable) {
    // Five lines give five entries: F1 and F2 bound, "11" cut short and bound to nothing, then the
    // garbage line, after which the F4 line no longer counts.
    ASSERT_TRUE(plat::files::writeLines(kKeyMapFile, {"112F1           AJUDA", "113F2           SUPRIMENTO", "11",
                                                       "\x01\x02garbage \xff\xfe", "115F4           SANGRIA"}));
    auto& sale = open();
    ASSERT_EQ(sale.keyTable.size(), 5u);
    EXPECT_EQ(actionOfKey(sale.keyTable, k::F2), "SUPRIMENTO");
    EXPECT_EQ(actionOfKey(sale.keyTable, 11), "");      // the line cut short
    EXPECT_EQ(actionOfKey(sale.keyTable, k::F4), "");  // after the garbage line
    int withdrawals = 0;
    sale.calls.sangria = [&] { ++withdrawals; };
    // F4 does nothing at all: no withdrawal, no action name, and the screen stays up.
    press("F4");
    EXPECT_EQ(withdrawals, 0);
    EXPECT_EQ(sale.NOME_DA_ACAO, "");
    EXPECT_TRUE(sale.visible());
}

TEST_F(KeyMapFile, AStoreMapRebindsAKeyAndAMissingMapLeavesEveryKeyIdle) {
    // The store's map binds F7 to SANGRIA; pressing it runs the withdrawal once and shows the
    // action's name in the status.
    ASSERT_TRUE(plat::files::writeLines(kKeyMapFile, {"118F7           SANGRIA"}));
    auto& sale = open();
    int withdrawals = 0;
    sale.calls.sangria = [&] { ++withdrawals; };
    press("F7");
    EXPECT_EQ(withdrawals, 1);
    EXPECT_EQ(status(), "SANGRIA");

    (void)plat::files::remove(kKeyMapFile);  // absent or not: the test needs it gone
    // Activating the screen again reloads the table from the file; with the file gone the table is
    // empty, none of the function or payment keys runs anything, and the exit form never shows.
    sale.ativar_aberto();
    EXPECT_TRUE(sale.keyTable.empty());
    for (const char* key : {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "PGDN", "INS"})
        press(key);
    EXPECT_EQ(withdrawals, 1);
    EXPECT_FALSE(ctx.form<SAIDA>().visible());
}

}  // namespace
