// The key map TECLADO.TXT and the help screen that shows it.
#include <string>
#include <vector>

#include "platform/text.h"
#include "startup/ajuda.h"
#include "startup/key_map.h"
#include "core/setup_index.h"
#include "till_fixture.h"
#include "ui/keys.h"

using namespace till;
using namespace startup_test;
namespace files = plat::files;

namespace {

// Each line is a three-digit code, a 13-column label and the action. Parsing and then formatting
// each default line gives the same line back.
TEST(KeyMap, DefaultMapLinesAreFixedColumns) {
    const auto& lines = defaultKeyMapLines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "019PAUSE        CANC.ITEM.");
    EXPECT_EQ(lines[1], "069E            ENTREGA EM DOMICÍLIO");
    EXPECT_EQ(lines[6], "044PRINT SCREEN CHAMA A GERÊNCIA");
    EXPECT_EQ(lines[9], "112F1           AJUDA");
    EXPECT_EQ(lines[20], "123F12          BALANCA");
    for (const auto& line : lines) {
        const KeyBinding b = parseKeyMapLine(line);
        EXPECT_EQ(keyMapLine(b), line);
        EXPECT_GT(b.code, 0) << line;
        EXPECT_FALSE(b.action.empty()) << line;
    }
}

// The first three characters are the code, and a non-numeric code reads as 0. The label and action
// are trimmed, and parts past the end of a short line come back empty. "ABCxyz" gives code 0 and
// label "xyz".
TEST(KeyMap, ParsingToleratesShortAndOddLines) {
    struct Case {
        std::string line;
        int code;
        std::string label, action;
    };
    const Case cases[] = {
        {"118F7           SANGRIA", 118, "F7", "SANGRIA"},
        {"118F7", 118, "F7", ""},
        {"12", 12, "", ""},
        {"", 0, "", ""},
        {"ABCxyz", 0, "xyz", ""},
        {"119F8             CLIENTE   ", 119, "F8", "CLIENTE"},
    };
    for (const auto& c : cases) {
        const KeyBinding b = parseKeyMapLine(c.line);
        EXPECT_EQ(b.code, c.code) << c.line;
        EXPECT_EQ(b.label, c.label) << c.line;
        EXPECT_EQ(b.action, c.action) << c.line;
    }
}

class KeyMapFile : public TillTest {};

TEST_F(KeyMapFile, RewrittenOnlyWhenSetup2SaysN) {
    const std::vector<std::string> storeMap = {"118F7           SANGRIA"};
    struct Case {
        std::string flag;
        bool rewritten;
    };
    const Case cases[] = {{"N", true}, {"S", false}, {"n", false}, {"", false}};
    for (const auto& c : cases) {
        writeFile(kKeyMapFile, storeMap);
        ctx.SETUP2.loadLines(setupLines("", {{50, c.flag}}, false));
        writeDefaultKeyMap(ctx);
        const auto lines = files::readLines(kKeyMapFile);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines == defaultKeyMapLines(), c.rewritten) << c.flag;
        if (!c.rewritten) { EXPECT_EQ(*lines, storeMap) << c.flag; }
    }
    // The default map is Windows-1252 with CR LF on disk.
    ctx.SETUP2.loadLines(setupLines("", {{50, "N"}}, false));
    writeDefaultKeyMap(ctx);
    // Checks the raw bytes on disk: the accented letter is a single byte and the line ends with CR
    // LF.
    EXPECT_NE(root.bytes("c/VARELO/DADOS/TECLADO.TXT").find("044PRINT SCREEN CHAMA A GER\xCA" "NCIA\r\n"), std::string::npos);
}

// A missing map gives an empty table. Sixty lines with codes 100 to 159 are cut to the first
// fifty, so the last kept code is 149.
TEST_F(KeyMapFile, SaleScreenTableHoldsAtMostFiftyKeys) {
    EXPECT_TRUE(readKeyMap().empty());
    std::vector<std::string> many;
    for (int i = 0; i < 60; ++i) many.push_back(plat::Format(int64_t(100 + i), "000") + "K" + std::to_string(i));
    writeFile(kKeyMapFile, many);
    const auto table = readKeyMap();
    ASSERT_EQ(table.size(), 50u);
    EXPECT_EQ(table[49].code, 149);
}

// The help screen `Ajuda` over a key map.
class HelpScreen : public TillTest {
protected:
    HelpScreen() {
        ctx.SETUP1.loadLines(setupLines("S1", {{24, "N"}, {49, "1"}}));
        ctx.SETUP2.loadLines(setupLines("", {{35, "S"}}, false));
        writeFile(kKeyMapFile, defaultKeyMapLines());
    }
    ui::Grid& open() {
        auto& help = ctx.form<Ajuda>();
        help.show();
        return help.grid("grid1");
    }
    // Column pair 0 is cells 1 and 2, and pair 1 is cells 3 and 4.
    std::string pair(const ui::Grid& g, int row, int which) const {
        return g.cell(row, which * 2 + 1) + " | " + g.cell(row, which * 2 + 2);
    }
};

TEST_F(HelpScreen, TwelveKeysAColumnPair) {
    const auto& g = open();
    EXPECT_EQ(ctx.form<Ajuda>().caption(), "Ajuda do PDV Trivano  2000");
    EXPECT_EQ(pair(g, 1, 0), "PAUSE | CANC.ITEM.");
    EXPECT_EQ(pair(g, 7, 0), "PRINT SCREEN | CHAMA A GERÊNCIA");
    EXPECT_EQ(pair(g, 12, 0), "F3 | DIVERSOS");
    EXPECT_EQ(pair(g, 1, 1), "F4 | SANGRIA");
    EXPECT_EQ(pair(g, 9, 1), "F12 | BALANCA");
    EXPECT_EQ(pair(g, 10, 1), " | ");
}

TEST_F(HelpScreen, SettingsChangeRowsOfTheGrid) {
    struct Case {
        const char* what;
        std::string manager, scaleKey, enterRepeats;
        std::string row7, row8b, row9b, row10b;
    };
    const Case cases[] = {
        {"defaults", "1", "S", "N", "PRINT SCREEN | CHAMA A GERÊNCIA", "F11 | CARREGA PLU", "F12 | BALANCA", " | "},
        {"manager notice off", "0", "S", "N", "PRINT SCREEN | ", "F11 | CARREGA PLU", "F12 | BALANCA", " | "},
        {"manager notice empty", "", "S", "N", "PRINT SCREEN | ", "F11 | CARREGA PLU", "F12 | BALANCA", " | "},
        {"automatic scale and Enter repeats", "1", "N", "s", "PRINT SCREEN | CHAMA A GERÊNCIA",
         "F11 | CARREGA PLU", "Balança | automática", "ENTER repete | último produto"},
    };
    for (const auto& c : cases) {
        ctx.SETUP1.loadLines(setupLines("S1", {{24, c.enterRepeats}, {49, c.manager}}));
        ctx.SETUP2.loadLines(setupLines("", {{35, c.scaleKey}}, false));
        const auto& g = open();
        EXPECT_EQ(pair(g, 7, 0), c.row7) << c.what;
        EXPECT_EQ(pair(g, 8, 1), c.row8b) << c.what;
        EXPECT_EQ(pair(g, 9, 1), c.row9b) << c.what;
        EXPECT_EQ(pair(g, 10, 1), c.row10b) << c.what;
        // Unloaded so that the next open builds the grid again from the new settings.
        ctx.form<Ajuda>().unload();
    }
}

TEST_F(HelpScreen, LinesPastTwentyFourStartTheSecondPairAgain) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 26; ++i)
        lines.push_back(plat::Format(int64_t(i), "000") + plat::PadRight("K" + std::to_string(i), 13) + "A" +
                        std::to_string(i));
    writeFile(kKeyMapFile, lines);
    const auto& g = open();
    EXPECT_EQ(pair(g, 12, 0), "K12 | A12");
    EXPECT_EQ(pair(g, 1, 1), "K25 | A25");
    EXPECT_EQ(pair(g, 2, 1), "K26 | A26");
    EXPECT_EQ(pair(g, 3, 1), "K15 | A15");
}

TEST_F(HelpScreen, MissingMapLeavesTheGridEmptyButForTheSettings) {
    (void)files::remove(kKeyMapFile);  // absent or not: the test needs it gone
    const auto& g = open();
    for (int row = 1; row <= 12; ++row) EXPECT_EQ(pair(g, row, 0), " | ") << row;
    EXPECT_EQ(pair(g, 9, 1), " | ");
}

// Only the Menu key with Alt keeps the screen open. Alt with a letter still closes it.
TEST_F(HelpScreen, AnyKeyButAltOrTheButtonCloses) {
    auto& help = ctx.form<Ajuda>();
    struct Case {
        int key, shift;
        bool closes;
    };
    const Case cases[] = {
        {ui::vk::Menu, ui::mod::Alt, false}, {ui::vk::Escape, 0, true}, {'A', 0, true},
        {'X', ui::mod::Alt, true},           {ui::vk::F1, 0, true}};
    for (const auto& c : cases) {
        help.show();
        ASSERT_TRUE(help.visible());
        int key = c.key;
        help.grid("grid1").onKeyDown(key, c.shift);
        EXPECT_EQ(!help.visible(), c.closes) << c.key;
    }
    help.show();
    help.button("Command1").onClick();
    EXPECT_FALSE(help.visible());
    EXPECT_EQ(help.button("Command1").text(), "&Sair");
}

}  // namespace
