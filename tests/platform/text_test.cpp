/*
 * Tests the text helpers on UTF-8 strings. Lengths and 1-based positions count characters, not
 * bytes, and trimming, padding and case mapping work per character. Val and its siblings read a
 * leading number with either a comma or a point as the separator. Format renders amounts, integers
 * and dates from patterns.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/text.h"

using namespace plat;

TEST(Text, PositionsCountCharacters) {
    // ç, ã and é take two bytes each: 9 characters make 12 bytes.
    const std::string s = "ação café";  // 9 characters, 12 bytes
    EXPECT_EQ(Len(s), 9);
    EXPECT_EQ(Len(""), 0);
    EXPECT_EQ(Len("\xff\xfe"), 2);  // stray bytes count one each

    struct Case { long start, length; const char* expected; };
    const std::vector<Case> mids = {
        {1, 4, "ação"}, {3, 2, "ão"}, {6, -1, "café"}, {9, 5, "é"}, {10, 1, ""}, {0, 2, "aç"}, {2, 0, ""},
    };
    for (const auto& c : mids) EXPECT_EQ(Mid(s, c.start, c.length), c.expected) << c.start << ',' << c.length;

    EXPECT_EQ(Left(s, 2), "aç");
    EXPECT_EQ(Left(s, 50), s);
    // A negative count is treated as zero.
    EXPECT_EQ(Left(s, -1), "");
    EXPECT_EQ(Right(s, 3), "afé");
    EXPECT_EQ(Right(s, 50), s);
    EXPECT_EQ(Right(s, 0), "");
}

TEST(Text, InStrFindsCharacterPositions) {
    struct Case { const char* s; const char* what; long start; long expected; };
    const std::vector<Case> cases = {
        {"ação café", "café", 1, 6}, {"ação café", "ã", 1, 3}, {"abcabc", "bc", 3, 5}, {"abc", "x", 1, 0},
        {"abc", "", 2, 2},           {"", "", 1, 0},           {"abc", "a", 4, 0},      {"abc", "c", -5, 3},
    };
    for (const auto& c : cases) EXPECT_EQ(InStr(c.s, c.what, c.start), c.expected) << c.s << " / " << c.what;
}

TEST(Text, TrimAndPad) {
    // Tabs, CR and LF are trimmed as well as spaces.
    EXPECT_EQ(Trim(" \t x y \r\n"), "x y");
    EXPECT_EQ(LTrim("  x "), "x ");
    EXPECT_EQ(RTrim("  x \r\n"), "  x");
    EXPECT_EQ(Trim("   "), "");

    EXPECT_EQ(PadRight("pão", 5), "pão  ");
    EXPECT_EQ(PadRight("feijão", 4), "feij");
    EXPECT_EQ(PadLeft("ç", 3), "  ç");
    EXPECT_EQ(PadLeft("123456", 4), "3456");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    EXPECT_EQ(Repeat(3, "="), "===");
    // Only the first character of the text is repeated: "ção" gives "çç".
    EXPECT_EQ(Repeat(2, "ção"), "çç");
    EXPECT_EQ(Repeat(2, ""), "");
}

TEST(Text, CaseAndAccents) {
    struct Case { const char* lower; const char* upper; const char* plain; };
    const std::vector<Case> cases = {
        {"não", "NÃO", "nao"},
        {"ação", "AÇÃO", "acao"},
        {"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞ", "aaaaaaæceeeeiiiiðnoooooouuuuyþ"},
        {"x ÷ 2 = 1º", "X ÷ 2 = 1º", "x ÷ 2 = 1º"},
        {"œuvre ÿ", "ŒUVRE Ÿ", "œuvre y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UCase(c.lower), c.upper);
        EXPECT_EQ(LCase(c.upper), c.lower);
        EXPECT_EQ(StripAccents(c.lower), c.plain);
    }
    // ß stays because it has no single-character capital. The byte \xff is not valid UTF-8 and is
    // passed through as it is.
    EXPECT_EQ(UCase("ß \xff"), "ß \xff");  // no single capital; a stray byte is kept
    EXPECT_EQ(StripAccents("CONCEIÇÃO"), "CONCEICAO");
}

TEST(Text, ReplaceAndDigits) {
    EXPECT_EQ(Replace("a,b,,c", ",", ";"), "a;b;;c");
    // The scan goes left to right without overlaps: "aaa" gives "ba". An empty pattern changes
    // nothing.
    EXPECT_EQ(Replace("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
    EXPECT_EQ(Replace("R$ 1,50", "R$ ", ""), "1,50");
    EXPECT_EQ(DigitsOnly("123.456.789-09"), "12345678909");

    struct Case { const char* s; bool numeric; };
    const std::vector<Case> cases = {
        {"12", true},  {" -3,5 ", true}, {"0.25", true}, {".5", true},  {"7891234567890", true},
        {"", false},   {"-", false},     {"1.2.3", false}, {"12a", false}, {"1 2", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.s), c.numeric) << '"' << c.s << '"';
}

TEST(Text, ValReadsTheLeadingNumber) {
    struct Case { const char* s; double val; const char* amount; int64_t whole; };
    // All three readers stop at the first character that cannot continue the number. ValInt
    // truncates toward zero, so "-3.9" gives -3. ValAmount keeps four decimals, so 0.123456
    // becomes 0.1235.
    const std::vector<Case> cases = {
        {"", 0, "0", 0},
        {"abc", 0, "0", 0},
        {"12,5", 12.5, "12.5", 12},
        {"12.5", 12.5, "12.5", 12},
        {" 7abc", 7, "7", 7},
        {"-3", -3, "-3", -3},
        {"-3.9", -3.9, "-3.9", -3},
        {"1.234,56", 1.234, "1.234", 1},  // stops at the second separator
        {",5", 0.5, "0.5", 0},
        {"-", 0, "0", 0},
        {"+2x", 2, "2", 2},
        {"0,123456", 0.123456, "0.1235", 0},
        {"00042", 42, "42", 42},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(Val(c.s), c.val) << '"' << c.s << '"';
        EXPECT_EQ(ValAmount(c.s), Amount::parse(c.amount).value()) << '"' << c.s << '"';
        EXPECT_EQ(ValInt(c.s), c.whole) << '"' << c.s << '"';
    }
    // Overlong digit strings clamp to the int64 limits instead of wrapping; ValAmount clamps its
    // raw value the same way.
    EXPECT_EQ(ValInt("99999999999999999999"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ValInt("-99999999999999999999"), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(ValAmount("99999999999999999999").raw(), std::numeric_limits<int64_t>::max());
}

TEST(Text, FormatNumbers) {
    struct Case { const char* value; const char* pattern; const char* expected; };
    const std::vector<Case> amounts = {
        {"1.005", "0.00", "1.01"},  {"-1.5", "0.00", "-1.50"},  {"-0.004", "0.00", "0.00"},
        {"2.0005", "0.000", "2.001"}, {"2.5", "0", "3"},        {"1234.5", "0.00", "1234.50"},
        {"7", "000", "007"},        {"-7", "000", "-007"},      {"0.5", "#.00", ".50"},
        {"12.5", "", "12.5"},       {"3", "", "3"},
    };
    for (const auto& c : amounts)
        EXPECT_EQ(Format(Amount::parse(c.value).value(), c.pattern), c.expected) << c.value << " / " << c.pattern;

    EXPECT_EQ(Format(int64_t{5}, "000"), "005");
    EXPECT_EQ(Format(int64_t{12345}, "00"), "12345");  // longer numbers are not cut
    EXPECT_EQ(Format(int64_t{-4}, "00"), "-04");
    EXPECT_EQ(Format(int64_t{3}, "0.00"), "3.00");
    // The lowest int64 is printed in full, with no overflow from taking its negative.
    EXPECT_EQ(Format(std::numeric_limits<int64_t>::min(), "0"), "-9223372036854775808");
}

TEST(Text, FormatDates) {
    const DateTime t{2026, 3, 7, 9, 5, 4};
    struct Case { const char* pattern; const char* expected; };
    const std::vector<Case> cases = {
        {"dd/MM/yyyy", "07/03/2026"}, {"dd/mm/yyyy", "07/03/2026"}, {"ddMMyy", "070326"},
        {"ddmmyy", "070326"},         {"yymmdd", "260307"},         {"yyyymmdd", "20260307"},
        {"hh:mm:ss", "09:05:04"},     {"hh:mm", "09:05"},           {"hhmmss", "090504"},
        {"dd/mm/yy", "07/03/26"},     {"dd/mm/yyyy hh:mm", "07/03/2026 09:05"},
        {"hh:MM", "09:03"},           {"hh:nn", "09:05"},           {"d/m/yy h:m", "7/3/26 9:5"},
        {"dddd, d \\de mmmm", "sábado, 7 de março"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format(t, c.pattern), c.expected) << c.pattern;
}
