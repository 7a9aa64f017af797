#include <gtest/gtest.h>

#include <string>

#include "platform/encoding.h"

using namespace std::string_literals;

TEST(Encoding, Cp1252AndUtf8BothWays) {
    struct Case {
        std::string cp1252, utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"TOTAL R$ 10,00\r\n", "TOTAL R$ 10,00\r\n"},
        {"S\xE3o Jo\xE3o \xC7\xC3O", "São João ÇÃO"},
        {"\x80 \x85 \x8A \x93\x94 \x9F", "€ … Š “” Ÿ"},
        {"\xA0\xAA\xBA\xFF", "\u00A0ªºÿ"},
        // The undefined bytes stand for the control characters of the same number.
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {"a\0b"s, "a\0b"s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::cp1252ToUtf8(c.cp1252), c.utf8) << c.utf8;
        EXPECT_EQ(plat::utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
    }
}

TEST(Encoding, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += char(b);
    EXPECT_EQ(plat::utf8ToCp1252(plat::cp1252ToUtf8(all)), all);
}

TEST(Encoding, WhatWindows1252CannotHoldBecomesQuestionMark) {
    struct Case {
        std::string utf8, cp1252;
    };
    const Case cases[] = {
        {"日本", "??"},
        {"caf\u00E9 \U0001F600", "caf\xE9 ?"},
        {"\u0080\u009F", "??"},       // C1 controls Windows-1252 does not keep
        {"a\xFF" "b", "a?b"},         // not UTF-8 at all
        {"\xC3", "?"},                // cut sequence
        {"\xC3(", "?("},
        {"\xC0\xAF", "??"},           // overlong "/"
        {"\xED\xA0\x80", "???"},      // surrogate
        {"\xF4\x90\x80\x80", "????"}, // above U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(plat::utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
}

TEST(Encoding, NamesCompareWithoutCase) {
    struct Case {
        std::string a, b;
        bool same;
    };
    const Case cases[] = {
        {"SETUP0.CFG", "setup0.cfg", true},
        {"AÇÃO É Ótima", "ação é ótima", true},
        {"ŠŒŽŸ", "šœžÿ", true},
        {"×", "÷", false},
        {"cao", "ção", false},
        {"a\xFF", "A\xFF", true},  // malformed bytes compare as they are
        {"a\xFF", "a\xFE", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::equalsNoCase(c.a, c.b), c.same) << c.a << " / " << c.b;
        // Folding keeps the length in bytes (the path lookup relies on it).
        EXPECT_EQ(plat::foldCase(c.a).size(), c.a.size()) << c.a;
    }
}
