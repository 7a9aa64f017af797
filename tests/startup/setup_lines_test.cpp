// Setup files as the configurator, or another editor, left them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/temp_root.h"
#include "core/setup_table.h"

using till::firstSetupLine;
using till::readSetupLines;
using Lines = std::vector<std::string>;

// CR, LF and CR LF each end one line, while LF followed by CR counts as two ends. A final line end
// adds no empty line, an empty file gives no lines, and an absent file gives no value.
TEST(SetupLines, AnyLineEndEndsALine) {
    struct Case {
        const char* what;
        std::string disk;
        Lines lines;
    };
    const Case cases[] = {
        {"CR LF", "STAMP\r\nLOJA\r\n\r\nS\r\n", {"STAMP", "LOJA", "", "S"}},
        {"LF", "STAMP\nLOJA\n\nS", {"STAMP", "LOJA", "", "S"}},
        {"CR only", "STAMP\rLOJA\r\rS\r", {"STAMP", "LOJA", "", "S"}},
        {"mixed", "STAMP\r\nLOJA\rS\nN", {"STAMP", "LOJA", "S", "N"}},
        {"CR LF split as CR then LF is one end", "A\r\nB", {"A", "B"}},
        {"LF CR is two ends", "A\n\rB", {"A", "", "B"}},
        {"empty", "", {}},
        {"one blank line", "\r\n", {""}},
    };
    TempRoot root;
    for (const auto& c : cases) {
        root.put("c/VARELO/DADOS/SETUP2.CFG", c.disk);
        const auto lines = readSetupLines(R"(C:\VARELO\DADOS\SETUP2.CFG)");
        ASSERT_TRUE(lines) << c.what;
        EXPECT_EQ(*lines, c.lines) << c.what;
        // firstSetupLine must agree with the first line readSetupLines returns, or be empty when
        // there is none.
        EXPECT_EQ(firstSetupLine(R"(C:\VARELO\DADOS\SETUP2.CFG)"), c.lines.empty() ? "" : c.lines[0]) << c.what;
    }
    EXPECT_FALSE(readSetupLines(R"(C:\VARELO\DADOS\NADA.CFG)"));
    EXPECT_EQ(firstSetupLine(R"(C:\VARELO\DADOS\NADA.CFG)"), "");
}

TEST(SetupLines, StampIsTheFirstLineHoweverLongAndWhateverFollows) {
    // 70000 characters is more than one read block, so the stamp reader must keep reading until
    // the line ends. The trailing Windows-1252 bytes are expected back as "ÇÃO".
    const std::string longLine = std::string(70000, 'x') + "\xC7\xC3O";  // longer than any read block
    struct Case {
        const char* what;
        std::string disk;
        std::string stamp;
    };
    const Case cases[] = {
        {"first line longer than a block", longLine + "\r\n" + std::string(9000, 'y'), std::string(70000, 'x') + "ÇÃO"},
        {"no line break", longLine, std::string(70000, 'x') + "ÇÃO"},
        {"empty", "", ""},
        {"CR alone ends it", "V1\rLOJA\r\n", "V1"},
        {"line break at once", "\nV1\n", ""},
        {"end within a later block", std::string(4095, 'a') + "\xE9\nrest", std::string(4095, 'a') + "é"},
    };
    TempRoot root;
    for (const auto& c : cases) {
        root.put("c/VARELO/DADOS/BASEPDV.TXT", c.disk);
        EXPECT_EQ(firstSetupLine(R"(C:\VARELO\DADOS\BASEPDV.TXT)"), c.stamp) << c.what;
    }
}

// A file that uses only CR still loads correctly. The stamp is skipped, and the two remaining
// lines become cells 1 and 2.
TEST(SetupLines, CrOnlyFileLoadsIntoItsCells) {
    TempRoot root;
    root.put("c/VARELO/DADOS/SETUP1.CFG", "STAMP\rLOJA\rS\r");
    till::SetupTable t(till::Table::SETUP1, true);
    ASSERT_TRUE(t.load(R"(C:\VARELO\DADOS\SETUP1.CFG)"));
    EXPECT_EQ(t.stamp(), "STAMP");
    EXPECT_EQ(t.raw(1), "LOJA");
    EXPECT_EQ(t.raw(2), "S");
    EXPECT_EQ(t.size(), 2);
}
