// The operator and employee lists and how a typed password or card code is compared with them.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/temp_root.h"
#include "shifts/staff_list.h"
#include "support/scramble.h"

using namespace till;

namespace {

using support::scramble;

struct CodeCase {
    const char* typed;
    const char* code;
};

TEST(TypedCode, DropsTheReadersSuffixCharacterAndLeadingZeros) {
    const CodeCase cases[] = {
        {"1234", "1234"},       {"0123", "123"},         {"  0042", "42"},    {"", "0"},
        {"abc", "0"},           {"12ab", "12"},          {"000", "0"},        {"1000001", "1000001"},
        {"5550099997", "555009999"},                     // "009999" and one more character
        {"0099991", "9999"},    {"123009999", "12300999"},  // the suffix rule cuts whatever follows
        {"98765432109876543210", "98765432109876543210"},   // long card codes stay exact
    };
    for (const auto& c : cases) EXPECT_EQ(typedCode(c.typed), c.code) << c.typed;
}

TEST(Unscramble, ReversesAndLowersEveryCharacterCode) {
    EXPECT_EQ(unscramblePassword("7654", 3), "1234");
    EXPECT_EQ(unscramblePassword(scramble("0123", 5), 5), "0123");
    EXPECT_EQ(unscramblePassword("", 3), "");
    // A stored text the offset cannot have produced is no password.
    EXPECT_EQ(unscramblePassword("\x01\x02", 3), std::nullopt);
}

const std::vector<StaffRecord> kStaff = {
    {"1", "O", "MARIA", scramble("1234"), "1000001"},
    {"2", "O", "JOÃO", scramble("0123"), "0001002"},
    {"10", "S", "CARLOS", scramble("9876"), "9000010"},
    {"11", "S", "ANA", scramble("5678"), "555009999"},
    {"12", "O", "SEM SENHA", "", ""},
    {"13", "X", "OUTRO", scramble("4444"), "4000004"},
    {"14", "O", "LETRAS", scramble("ABC"), ""},  // passwords the back office stores as letters
    {"15", "O", "MISTA", scramble("AB12"), "0"},
};

struct IdCase {
    const char* typed;
    const char* type;
    int mode;
    const char* who;  // "" nobody
};

TEST(Identify, ByCardThenPasswordAsTheModeAllows) {
    const IdCase cases[] = {
        {"1234", "O", 0, "MARIA"},       {"1000001", "O", 0, "MARIA"},
        {"1234", "O", 1, "MARIA"},       {"1000001", "O", 1, ""},       // mode 1: password only
        {"1234", "O", 2, ""},            {"1000001", "O", 2, "MARIA"},  // mode 2: card only
        {"1234", "O", 3, ""},                                            // no such mode
        {"123", "O", 0, "JOÃO"},         {"0123", "O", 0, "JOÃO"},      // "0123" typed as "123"
        {"1002", "O", 2, "JOÃO"},                                        // card with leading zeros
        {"9876", "O", 0, ""},            {"9000010", "O", 0, ""},       // a supervisor is no operator
        {"9876", "S", 0, "CARLOS"},      {"1234", "S", 0, ""},          // nor an operator a supervisor
        {"5550099997", "S", 2, "ANA"},                                   // badge reader's extra character
        {"4444", "O", 0, ""},            {"4444", "S", 0, ""},          // other types are neither
        {"", "O", 0, ""},                {"0", "O", 0, ""},             // no password never matches
        {"abc", "O", 0, ""},             {"ABC", "O", 0, ""},           {"   ", "O", 0, ""},
        {"AB12", "O", 0, "MISTA"},       {"12", "O", 0, ""},            {"0", "O", 2, ""},
    };
    for (const auto& c : cases) {
        const auto person = identify(kStaff, c.type, dropReaderSuffix(c.typed), c.mode, 3);
        EXPECT_EQ(person ? person->name : "", c.who) << c.typed << " " << c.type << " mode " << c.mode;
    }
    // The offset in force decides what the stored passwords say.
    EXPECT_FALSE(identify(kStaff, "O", "1234", 0, 4));
}

struct MatchCase {
    const char* stored;  // in clear
    const char* typed;
    bool matches;
};

TEST(CodeMatches, WhatWasTypedAgainstWhatIsStored) {
    const MatchCase cases[] = {
        // Numbers compare as numbers: leading zeros aside, blanks around.
        {"1234", "1234", true},  {"0123", "123", true},   {"123", "0123", true},  {" 42 ", "42", true},
        {"1234", "12345", false}, {"1234", "12ab", false}, {"98765432109876543210", "98765432109876543210", true},
        {"98765432109876543210", "98765432109876543211", false},
        // Nothing typed, no digit typed, or 0: nobody, whatever is stored.
        {"1234", "", false}, {"1234", "   ", false}, {"1234", "ABC", false}, {"1234", "0", false},
        {"ABC", "", false},  {"ABC", "ABC", false},  {"ABC", "0", false},    {"ABC", "   ", false},
        {"0", "0", false},   {"000", "00", false},   {"", "", false},        {"   ", "0", false},
        // A stored text that is no number: only the same text.
        {"AB12", "AB12", true}, {"AB12", "ab12", false}, {"AB12", "12", false}, {"AB12", "0", false},
        {"1.5", "1.5", true},   {"1.5", "15", false},
    };
    for (const auto& c : cases) EXPECT_EQ(codeMatches(c.stored, c.typed), c.matches) << c.stored << " / " << c.typed;
}

TEST(Identify, PromptFollowsTheMode) {
    EXPECT_EQ(identificationPrompt(0), "DIGITE A SENHA OU USE O CARTÃO");
    EXPECT_EQ(identificationPrompt(1), "DIGITE A SENHA");
    EXPECT_EQ(identificationPrompt(2), "USE O CARTÃO");
    EXPECT_EQ(identificationPrompt(7), "");
}

TEST(OperatorList, FiveLinesPerPersonAfterTheStampAndAShortRecordIsLeftOut) {
    TempRoot root;
    EXPECT_TRUE(plat::files::makeFolders(R"(C:\VARELO\DADOS)"));
    ASSERT_TRUE(plat::files::writeLines(kOperatorList, {"20261213080000", "1", "O", "MARIA", "7654", "1000001", "2",
                                                        "O", "JOÃO"}));
    const auto list = readOperatorList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].code, "1");
    EXPECT_EQ(list[0].name, "MARIA");
    EXPECT_EQ(list[0].storedPassword, "7654");
    EXPECT_EQ(list[0].card, "1000001");
    EXPECT_TRUE(readOperatorList(R"(C:\VARELO\DADOS\NADA.CFG)").empty());
}

TEST(EmployeeList, DecodesThePasswordFromPairsOfDigits) {
    const std::string line = "00012" + std::string("JOSÉ CARLOS PEREIRA") + std::string(20, ' ') + "52525353";
    const std::string entry = employeeEntry(line);
    EXPECT_EQ(entry.substr(0, 5), "00012");
    EXPECT_EQ(entry.substr(entry.size() - 4), "4455");
    // Short lines keep the password at character 45; a broken pair ends the password.
    EXPECT_EQ(employeeEntry("00027LUCIANA"), "00027LUCIANA" + std::string(32, ' '));
    EXPECT_EQ(employeeEntry("00027" + std::string(39, ' ') + "55x6").substr(44), "7");
}

}  // namespace
