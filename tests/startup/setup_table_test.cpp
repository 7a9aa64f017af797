/*
 * Tests the table of setup lines: a table kind plus a flag choosing whether the first line is a
 * stamp, and cells numbered from 1 filled by loadLines or load. Each reader applies the key's Read
 * rule before returning text, comparing flags or parsing numbers. Indices outside the loaded cells
 * read as empty, zero or false, and set changes one cell in memory. Loading any bytes succeeds but
 * never holds more than kCapacity cells, and a failed load clears what was loaded before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/temp_root.h"
#include "core/setup_table.h"

using till::Read;
using till::SetupKey;
using till::SetupTable;
using till::Table;
using Lines = std::vector<std::string>;

namespace {
// Builds keys for the table and index under test. s2 defaults to Read::Raw for SETUP2 cells.
SetupKey key(Table t, int index, Read read) { return {t, index, read}; }
SetupKey s2(int index, Read read = Read::Raw) { return key(Table::SETUP2, index, read); }
}  // namespace

// When the flag is set, the first line becomes the stamp and cell 1 is the second line. Without
// it, as for SETUP2, the stamp is empty and every line is a cell.
TEST(SetupTable, StampIsSkippedForSetup0AndSetup1Only) {
    struct Case {
        Table table;
        bool skip;
        std::string stamp, first, second;
    };
    const Case cases[] = {
        {Table::SETUP0, true, "20261213080000", "LOJA", "RAZAO"},
        {Table::SETUP1, true, "20261213080000", "LOJA", "RAZAO"},
        {Table::SETUP2, false, "", "20261213080000", "LOJA"},
    };
    for (const auto& c : cases) {
        SetupTable t(c.table, c.skip);
        t.loadLines({"20261213080000", "LOJA", "RAZAO"});
        EXPECT_EQ(t.stamp(), c.stamp);
        EXPECT_EQ(t.raw(1), c.first);
        EXPECT_EQ(t.raw(2), c.second);
        EXPECT_EQ(t.size(), c.skip ? 2 : 3);
    }
    SetupTable empty(Table::SETUP0, true);
    empty.loadLines({});
    EXPECT_EQ(empty.stamp(), "");
    EXPECT_EQ(empty.size(), 0);
}

// Index -1, index 0, an index past the loaded lines and one past capacity all read as empty text,
// 0 and false.
TEST(SetupTable, MissingLinesReadAsEmptyAndOff) {
    SetupTable t(Table::SETUP2, false);
    t.loadLines({"1", "S"});
    for (int index : {-1, 0, 3, 55, SetupTable::kCapacity + 1}) {
        EXPECT_EQ(t.raw(index), "") << index;
        EXPECT_EQ(t.text(s2(index, Read::Upper)), "") << index;
        EXPECT_EQ(t.number(s2(index, Read::Number)), 0) << index;
        EXPECT_FALSE(t.is(s2(index))) << index;
        EXPECT_FALSE(t.startsWith(s2(index), "S")) << index;
    }
}

TEST(SetupTable, TextFollowsTheKeysRule) {
    struct Case {
        std::string cell;
        Read read;
        std::string text;
    };
    // Trim strips spaces and tabs at both ends, Upper also uppercases accented letters, and Number
    // returns the trimmed text. Raw returns the cell untouched.
    const Case cases[] = {
        {"  s ", Read::Raw, "  s "},
        {"  s ", Read::Trim, "s"},
        {"  s ", Read::Upper, "S"},
        {"\tsão paulo\t", Read::Upper, "SÃO PAULO"},
        {" ação ", Read::Trim, "ação"},
        {" 12 ", Read::Number, "12"},
        {"", Read::Upper, ""},
    };
    for (const auto& c : cases) {
        SetupTable t(Table::SETUP2, false);
        t.loadLines({c.cell});
        EXPECT_EQ(t.text(s2(1, c.read)), c.text) << '[' << c.cell << ']';
    }
}

TEST(SetupTable, NumbersAreLenient) {
    struct Case {
        std::string cell;
        double number;
        int64_t integer;
        std::string amount;
    };
    // Only the leading numeric part counts ("3abc" gives 3), and text with no number gives 0.
    // integer truncates (12.5 gives 12), and amount prints two decimals.
    const Case cases[] = {
        {"", 0, 0, "0.00"},
        {"abc", 0, 0, "0.00"},
        {" 7 ", 7, 7, "7.00"},
        {"12.5", 12.5, 12, "12.50"},
        {"1000.25", 1000.25, 1000, "1000.25"},
        {"3abc", 3, 3, "3.00"},
    };
    for (const auto& c : cases) {
        SetupTable t(Table::SETUP1, true);
        t.loadLines({"stamp", c.cell});
        // The rule of the key does not change how a number is read.
        for (Read r : {Read::Raw, Read::Number, Read::Upper}) {
            const SetupKey k = key(Table::SETUP1, 1, r);
            EXPECT_DOUBLE_EQ(t.number(k), c.number) << c.cell;
            EXPECT_EQ(t.integer(k), c.integer) << c.cell;
            EXPECT_EQ(t.amount(k).toString(2), c.amount) << c.cell;
        }
    }
}

TEST(SetupTable, FlagsCompareAfterTheRule) {
    struct Case {
        std::string cell;
        Read read;
        bool isS;
        bool startsSP;
    };
    // is compares with "S" after the rule, so Raw " S" is false while Upper "s " is true.
    // startsWith also applies the rule, so Upper " spe" starts with "SP".
    const Case cases[] = {
        {"S", Read::Raw, true, false},
        {"s", Read::Raw, false, false},
        {" S", Read::Raw, false, false},
        {"s ", Read::Upper, true, false},
        {" S ", Read::Trim, true, false},
        {"SPE", Read::Raw, false, true},
        {"spe", Read::Raw, false, false},
        {" spe", Read::Upper, false, true},
        {"N", Read::Upper, false, false},
    };
    for (const auto& c : cases) {
        SetupTable t(Table::SETUP2, false);
        t.loadLines({c.cell});
        EXPECT_EQ(t.is(s2(1, c.read)), c.isS) << '[' << c.cell << ']';
        EXPECT_EQ(t.startsWith(s2(1, c.read), "SP"), c.startsSP) << '[' << c.cell << ']';
    }
    SetupTable t(Table::SETUP2, false);
    t.loadLines({"13"});
    // is with an explicit value compares against that value instead of "S".
    EXPECT_TRUE(t.is(s2(1), "13"));
}

// Setting cell 42 grows the size to 42 and leaves cells 2 to 41 empty. Index 0 and kCapacity + 1
// are ignored.
TEST(SetupTable, SetChangesACellForTheRun) {
    SetupTable t(Table::SETUP2, false);
    t.loadLines({"1"});
    t.set(s2(42, Read::Number), "99");
    t.set(0, "x");
    t.set(SetupTable::kCapacity + 1, "x");
    EXPECT_EQ(t.raw(42), "99");
    EXPECT_EQ(t.raw(41), "");
    EXPECT_EQ(t.raw(1), "1");
    EXPECT_EQ(t.size(), 42);
}

// Each case must load and stay within capacity. The length 17 is passed explicitly so the NUL byte
// stays in the file, and an overlong line is kept whole.
TEST(SetupTable, LoadsAnyFileWithoutFailing) {
    const std::string longLine(5000, 'x');
    std::string manyLines;
    for (int i = 0; i < SetupTable::kCapacity + 500; ++i) manyLines += "S\r\n";
    struct Case {
        const char* what;
        std::string disk;
        Lines lines;  // the cells, when the case states them
    };
    const Case cases[] = {
        {"CR LF", "STAMP\r\nLOJA\r\n\r\nS\r\n", {"LOJA", "", "S"}},
        {"LF", "STAMP\nLOJA\n\nS", {"LOJA", "", "S"}},
        {"Windows-1252", "STAMP\r\nSUPERMERCADO DEMONSTRA\xC7\xC3O\r\n", {"SUPERMERCADO DEMONSTRAÇÃO"}},
        {"only the stamp", "STAMP\r\n", {}},
        {"empty", "", {}},
        {"CR only", "STAMP\rLOJA\rS\r", {}},
        {"overlong line", "STAMP\r\n" + longLine + "\r\nS\r\n", {longLine, "S"}},
        {"bytes without a character", std::string("STAMP\r\n\x81\x8D\x8F\x90\x9D\xFF\x00z\r\n", 17), {}},
        {"more lines than the table holds", "STAMP\r\n" + manyLines, {}},
    };
    TempRoot root;
    for (const auto& c : cases) {
        root.put("c/VARELO/DADOS/SETUP1.CFG", c.disk);
        SetupTable t(Table::SETUP1, true);
        ASSERT_TRUE(t.load(R"(C:\VARELO\DADOS\SETUP1.CFG)")) << c.what;
        EXPECT_LE(t.size(), SetupTable::kCapacity) << c.what;
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(t.raw(int(i) + 1), c.lines[i]) << c.what;
        if (!c.lines.empty()) {
            EXPECT_EQ(t.stamp(), "STAMP") << c.what;
        }
        // Reading text with Upper must not fail on cells built from bytes with no character.
        for (int index = 1; index <= 3; ++index) (void)t.text(key(Table::SETUP1, index, Read::Upper));
    }
    // The last file written has more lines than the table holds, and is reached here through a
    // lowercase path. It fills exactly kCapacity cells.
    SetupTable full(Table::SETUP1, true);
    ASSERT_TRUE(full.load(R"(c:\varelo\dados\setup1.cfg)"));
    EXPECT_EQ(full.size(), SetupTable::kCapacity);
}

// The file is absent, so load returns false and the earlier stamp and cells are cleared.
TEST(SetupTable, UnreadableFileLeavesTheTableEmpty) {
    TempRoot root;
    SetupTable t(Table::SETUP0, true);
    t.loadLines({"STAMP", "LOJA"});
    EXPECT_FALSE(t.load(R"(C:\VARELO\DADOS\SETUP0.CFG)"));
    EXPECT_EQ(t.stamp(), "");
    EXPECT_EQ(t.size(), 0);
    EXPECT_EQ(t.raw(1), "");
}
