// The printed readings and the registration form, to the character, against the expected
// printouts in tests/journal/expected (one file each, as the print file holds them: CR LF).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "journal/reading_layouts.h"
#include "platform/amount.h"

using namespace till::journal;
using plat::Amount;

namespace {

// The expected printouts are read from the source tree under VARELO_SOURCE_DIR, whatever folder
// the tests run in.
const std::filesystem::path kExpected = std::filesystem::path(VARELO_SOURCE_DIR) / "tests/journal/expected";

Amount money(const char* text) { return *Amount::parse(text); }

// Ends every line with CR LF, the last one too, as the print file holds them.
std::string bytes(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// Binary mode keeps CR LF as they are; a missing file yields an empty string, so the comparison
// fails instead of throwing.
std::string expected(const std::string& name) {
    std::ifstream in(kExpected / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A day with cash 50.00 and a cancelled card sale of 30.00, a withdrawal and a supply.
ReadingFigures classicDay() {
    ReadingFigures f;
    // The five fixed rows of the classic layouts; Cheque, Cartao and Ticket are left at a default
    // Amount.
    f.tenders = {{"Dinheiro", money("50")}, {"Cheque", {}}, {"Cartao", {}}, {"Ticket", {}}, {"Outros", money("1.5")}};
    f.change = money("11.12");
    f.withdrawals = money("100");
    f.supplies = money("50");
    f.cancelled = money("30");
    f.customers = 2;
    return f;
}

// The same day with payment modalities: rows without takings are not printed.
ReadingFigures modalityDay() {
    ReadingFigures f = classicDay();
    f.modalities = true;
    // Includes a row with no takings ("CARTAO") and one whose name carries spaces (" PIX ").
    f.tenders = {{"CARTAO CREDITO", money("40")}, {"CARTAO", {}}, {" PIX ", money("7")}, {"DINHEIRO", money("20")}};
    f.cancelled = money("15");
    return f;
}

// z picks the Z reading: the date line then holds a date of its own, while `now` stays the current
// time.
ReadingHeader header(bool z) {
    ReadingHeader h;
    h.nameLine = "MERCADO BOM PRECO";
    h.street = "RUA DOS ANDRADAS, 1250 ";
    h.district = "CENTRO";
    h.headerLine = "(51) 3333-4444";
    h.cnpj = "12.345.678/0001-95";
    h.dateLine = z ? "01/03/2019" : "05/03/2026 14:22:10";
    h.now = "05/03/2026 14:22:10";
    h.till = "001";
    h.supervisor = "CARLOS";
    h.operatorName = "MARIA";
    h.z = z;
    h.feedLines = 2;
    return h;
}

// The expected file, the layout, which of the two days to print and whether it is the Z reading.
struct LayoutCase {
    const char* file;
    ReadingLayout layout;
    bool modalities;
    bool z;
};

class StagedLayouts : public ::testing::TestWithParam<LayoutCase> {};

}  // namespace

TEST_P(StagedLayouts, PrintToTheCharacter) {
    const LayoutCase& c = GetParam();
    const auto lines = readingLines(c.layout, header(c.z), c.modalities ? modalityDay() : classicDay());
    EXPECT_EQ(bytes(lines), expected(c.file));
}

// Each layout is checked as X and as Z; the name lambda cuts the file name at its first dot, so
// "x_pos58.txt" becomes the test name "x_pos58".
INSTANTIATE_TEST_SUITE_P(Readings, StagedLayouts,
                         ::testing::Values(LayoutCase{"x_classic.txt", ReadingLayout::Classic, false, false},
                                           LayoutCase{"z_classic.txt", ReadingLayout::Classic, false, true},
                                           LayoutCase{"x_pos58.txt", ReadingLayout::Pos58, false, false},
                                           LayoutCase{"z_pos58.txt", ReadingLayout::Pos58, false, true},
                                           LayoutCase{"x_modalities.txt", ReadingLayout::Modalities, true, false},
                                           LayoutCase{"z_modalities.txt", ReadingLayout::Modalities, true, true},
                                           LayoutCase{"x_modalities58.txt", ReadingLayout::Modalities58, true, false},
                                           LayoutCase{"z_modalities58.txt", ReadingLayout::Modalities58, true, true}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(DirectLayout, PrintsTheRunningTotalsWithoutTags) {
    DirectReadingHeader h;
    h.storeLines = {directStoreLine("MERCADO BOM PRECO LTDA"), directStoreLine(""), directStoreLine("CENTRO"),
                    directStoreLine("RUA DOS ANDRADAS, 1250 - PORTO ALEGRE - RS - 90000-000"),
                    directStoreLine("CNPJ:12.345.678/0001-95 IE:")};
    h.now = "05/03/2026 14:22:10";
    h.lineFeeds = 3;
    EXPECT_EQ(bytes(directReadingLines(h, classicDay())), expected("x_direct.txt"));
    // With z set and no line feeds, the eighth line is the spaced heading and the last line is the
    // footer text.
    h.z = true;
    h.lineFeeds = 0;
    const auto z = directReadingLines(h, classicDay());
    EXPECT_EQ(z[7], "             L E I T U R A    Z");
    EXPECT_EQ(z.back(), "          SEM EFEITO FISCAL");
}

TEST(CustomerFormLayout, PrintsToTheCharacter) {
    CustomerForm form{"MERCADO BOM PRECO LTDA", "01", "MARIA", "05/03/2026", 60};
    EXPECT_EQ(bytes(customerFormLines(form)), expected("customer_form.txt"));
    // At width 55 the rule after the tags is 55 '=' and the tenth line is 40 spaces.
    form.width = 55;
    const auto narrow = customerFormLines(form);
    EXPECT_EQ(narrow[2], "<c></ce>" + std::string(55, '='));
    EXPECT_EQ(narrow[9], std::string(40, ' '));
}

TEST(ReadingLayouts, LargeFiguresArePrintedWhole) {
    ReadingFigures f = classicDay();
    // 123456789.5 is printed in full as 123456789.50, not cut to fit the column.
    f.tenders[0].second = money("123456789.5");
    const auto lines = readingLines(ReadingLayout::Classic, header(false), f);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "</zera>     Dinheiro                    123456789.50"), lines.end());
}
