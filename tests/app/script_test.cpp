// Parsing of the headless driver's scripts.
#include <gtest/gtest.h>

#include <sstream>

#include "app/script.h"

namespace {

// Parses `text` as if it were read from a file.
app::Script parse(const std::string& text) {
    std::istringstream in(text);
    return app::parseScript(in);
}

TEST(Script, ParsesEachCommandWithItsLineNumber) {
    const auto s = parse(
        "\xEF\xBB\xBF# a comment\r\n"
        "\n"
        "type  12 x 3 \r\n"
        "key CTRL+F5\n"
        "answer NO\n"
        "wait 1.25\n"
        "click Text1(0)\n"
        "dblclick Label19\n"
        "   show\n"
        "expect Grid1[1,2] =  9,90 \n"
        "expect Label1 =\n"
        "peer monitor duplicate\n");
    ASSERT_TRUE(s.errors.empty()) << app::describe(s.errors.front());
    ASSERT_EQ(s.commands.size(), 10u);
    const auto& c = s.commands;
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].op, app::Op::Type);
    EXPECT_EQ(c[0].text, "12 x 3");
    EXPECT_EQ(c[1].op, app::Op::Key);
    // CTRL+F5 becomes F1 plus 4 with the Ctrl modifier and 0 in the last field.
    EXPECT_EQ(c[1].key, (ui::KeyStroke{ui::vk::F1 + 4, ui::mod::Ctrl, 0}));
    EXPECT_EQ(c[2].text, "NO");
    // Seconds become milliseconds: 1.25 gives 1250.
    EXPECT_EQ(c[3].ms, 1250);
    EXPECT_EQ(c[4].op, app::Op::Click);
    EXPECT_EQ(c[4].text, "Text1(0)");
    EXPECT_EQ(c[5].op, app::Op::DblClick);
    EXPECT_EQ(c[6].op, app::Op::Show);
    EXPECT_EQ(c[7].text, "Grid1[1,2]");
    EXPECT_EQ(c[7].expected, "9,90");
    EXPECT_EQ(c[8].expected, "");
    EXPECT_EQ(c[9].op, app::Op::PeerMonitor);
    EXPECT_EQ(c[9].text, "duplicate");
    EXPECT_EQ(c[9].line, 12);
}

// One bad script line and the message it must give, without the "script line N: " prefix.
struct BadLine {
    const char* line;
    const char* message;
};

// Command names match case-sensitively, and a blank argument counts as missing. Seconds take a
// dot, with no comma, sign or second dot. click and dblclick take a plain name or an indexed name
// with a number in parentheses. Grid cells need both numbers. Grams must be a whole number up to
// 99999.
const BadLine kBadLines[] = {
    {"frobnicate", "unknown command: frobnicate"},
    {"Type abc", "unknown command: Type"},
    {"type", "type needs a text"},
    {"answer   ", "answer needs a text"},
    {"key", "key needs a key name, e.g. ENTER, F5 or CTRL+A"},
    {"key F13", "unknown key name: F13"},
    {"key CTRL+", "unknown key name: CTRL+"},
    {"wait", "wait needs a number of seconds"},
    {"wait 1,5", "not a number of seconds: 1,5"},
    {"wait -1", "not a number of seconds: -1"},
    {"wait 1.2.3", "not a number of seconds: 1.2.3"},
    {"click", "click needs a control, e.g. Label19 or Text1(0)"},
    {"click Text1(x)", "not a control name: Text1(x)"},
    {"dblclick List1[0]", "not a control name: List1[0]"},
    {"show all", "show takes no argument"},
    {"expect Label1 pronto", "expect needs CONTROL = TEXT"},
    {"expect = pronto", "expect needs CONTROL = TEXT"},
    {"expect Grid1[1,] = x", "not a control name: Grid1[1,]"},
    {"peer printer offline", "peer needs monitor MODE, card MODE or scale MODE [GRAMS]"},
    {"peer card", "unknown card mode: \"\" (approve, decline, unauthorised, offline, pending, ask, error, silent or "
                  "broken)"},
    {"peer card approved", "unknown card mode: \"approved\" (approve, decline, unauthorised, offline, pending, ask, "
                           "error, silent or broken)"},
    {"peer monitor", "unknown monitor mode: \"\" (authorise, reject, offline, duplicate or silent)"},
    {"peer monitor crash", "unknown monitor mode: \"crash\" (authorise, reject, offline, duplicate or silent)"},
    {"peer scale", "unknown scale mode: \"\" (stable, unstable, settling, overweight, negative, noisy or silent)"},
    {"peer scale heavy 10", "unknown scale mode: \"heavy\" (stable, unstable, settling, overweight, negative, noisy or silent)"},
    {"peer scale stable 1.5", "not a weight in grams (0 to 99999): 1.5"},
    {"peer scale stable 100000", "not a weight in grams (0 to 99999): 100000"},
};

void PrintTo(const BadLine& b, std::ostream* os) { *os << b.line; }

class ScriptBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScriptBadLine, IsAnErrorNamingItsLine) {
    const auto s = parse(std::string("show\n\n") + GetParam().line + "\nshow\n");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(app::describe(s.errors[0]), std::string("script line 3: ") + GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScriptBadLine, ::testing::ValuesIn(kBadLines));

// A scale line without a weight keeps grams at -1.
TEST(Script, ScalePeerLinesTakeAModeAndAnOptionalWeight) {
    const auto s = parse("peer scale settling 1250\npeer scale silent\n");
    ASSERT_TRUE(s.errors.empty()) << app::describe(s.errors.front());
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].op, app::Op::PeerScale);
    EXPECT_EQ(s.commands[0].text, "settling");
    EXPECT_EQ(s.commands[0].grams, 1250);
    EXPECT_EQ(s.commands[1].text, "silent");
    EXPECT_EQ(s.commands[1].grams, -1);
}

// Parsing goes on after a bad line, so each error keeps its own line number.
TEST(Script, ReportsEveryBadLine) {
    const auto s = parse("bogus\nshow\nkey NOPE\n");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 1);
    EXPECT_EQ(s.errors[1].line, 3);
}

}  // namespace
