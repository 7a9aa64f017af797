// The demo store under demo/root: its files are what the configurator would write, and its
// setup lines mean what setup_index.h says they mean.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "core/setup_index.h"

using namespace till;
namespace files = plat::files;

namespace {

// VARELO_SOURCE_DIR is supplied by the build and points at the source tree.
const std::filesystem::path kDemo = std::filesystem::path(VARELO_SOURCE_DIR) / "demo" / "root";
constexpr const char* kServerData = R"(\\SERVIDOR\TRIVANO\DADOS\)";
constexpr const char* kTillData = R"(C:\VARELO\DADOS\)";

// Plain concatenation, so the folder must already end with a backslash.
std::string at(const char* folder, const char* name) { return std::string(folder) + name; }

// EAN-13 check: the first twelve digits are weighted 1, 3, 1, 3… and the check digit is (10 - sum
// % 10) % 10. A sum of 89 needs 1. A sum of 90 needs 0, thanks to the outer modulo.
bool eanValid(const std::string& code) {
    if (code.size() != 13 || code.find_first_not_of("0123456789") != std::string::npos) return false;
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += (code[size_t(i)] - '0') * (i % 2 ? 3 : 1);
    return (10 - sum % 10) % 10 == code[12] - '0';
}

class DemoStore : public ::testing::Test {
protected:
    // Maps the simulated drive and share paths onto kDemo for as long as each test runs.
    plat::ScopedRoot root_{kDemo};
};

}  // namespace

// Every file except pictures and databases must be non-empty and end with CR LF. It may not
// contain a bare LF or a bare CR, a control character, or any of the five byte values undefined in
// Windows-1252.
TEST_F(DemoStore, TextFilesAreWindows1252WithCrLf) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kDemo)) {
        const std::string ext = plat::UCase(entry.path().extension().string());
        if (!entry.is_regular_file() || ext == ".BMP" || ext == ".DB") continue;  // pictures, databases
        const auto bytes = files::readBytes(entry.path().string());
        ASSERT_TRUE(bytes) << entry.path();
        // The emptiness check comes first because the next line takes the last two bytes.
        ASSERT_FALSE(bytes->empty()) << entry.path();
        EXPECT_EQ(bytes->substr(bytes->size() - 2), "\r\n") << entry.path();
        for (size_t i = 0; i < bytes->size(); ++i) {
            const unsigned char c = static_cast<unsigned char>((*bytes)[i]);
            // Each LF must follow a CR, and the next line requires each CR to be followed by an
            // LF.
            EXPECT_TRUE(c != '\n' || (i > 0 && (*bytes)[i - 1] == '\r')) << entry.path() << " bare LF at " << i;
            EXPECT_TRUE(c != '\r' || (i + 1 < bytes->size() && (*bytes)[i + 1] == '\n')) << entry.path();
            // Control characters, and the bytes that are no character in Windows-1252.
            EXPECT_TRUE(c >= 0x20 || c == '\r' || c == '\n') << entry.path() << " byte " << int(c);
            EXPECT_TRUE(c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D) << entry.path();
        }
    }
}

TEST_F(DemoStore, SetupLinesMeanWhatTheIndexSays) {
    SetupTable s0(Table::SETUP0, true), s1(Table::SETUP1, true), s2(Table::SETUP2, false);
    ASSERT_TRUE(s0.load(at(kServerData, "SETUP0.CFG")));
    ASSERT_TRUE(s1.load(at(kServerData, "SETUP1.CFG")));
    ASSERT_TRUE(s2.load(at(kTillData, "SETUP2.CFG")));
    EXPECT_FALSE(s0.stamp().empty());
    EXPECT_FALSE(s1.stamp().empty());
    // Each table must hold exactly as many lines as the highest index its header defines.
    EXPECT_EQ(s0.size(), S0::HIGHEST);
    EXPECT_EQ(s1.size(), S1::HIGHEST);
    EXPECT_EQ(s2.size(), S2::HIGHEST);

    // The server folder of TRIVANO.CFG and the server data folder of SETUP2 are the same share.
    const auto trivano = files::firstLine(R"(C:\VARELO\TRIVANO.CFG)");
    ASSERT_TRUE(trivano);
    EXPECT_EQ(*trivano, R"(\\SERVIDOR\TRIVANO\)");
    // SETUP2's server data folder must equal the first line of TRIVANO.CFG.
    EXPECT_EQ(s2.text(S2::SERVER_DATA_FOLDER), *trivano);
    // PICTURE_FOLDER is used with a file name appended directly, so it must end with a separator.
    EXPECT_TRUE(files::isFile(s2.text(S2::PICTURE_FOLDER) + "BASEPDV.TXT"));
    EXPECT_TRUE(files::isFile(s2.text(S2::PICTURE_FOLDER) + "LOGO.BMP"));

    EXPECT_EQ(s2.integer(S2::TILL_NUMBER), 1);
    EXPECT_EQ(s0.integer(S0::TAX_REGIME), 1);
    EXPECT_EQ(s0.text(S0::LEGAL_NAME), "SUPERMERCADO DEMONSTRAÇÃO LTDA");
    EXPECT_EQ(plat::DigitsOnly(s0.text(S0::CNPJ)).size(), 14u);
    EXPECT_EQ(s0.text(S0::ISSUER_CITY), "SÃO PAULO");
    EXPECT_EQ(s0.text(S0::STATE), "SP");
    // Non-fiscal receipts to a file: no NFC-e, no monitor needed to sell.
    EXPECT_FALSE(s2.startsWith(S2::PRINTER_MODE_ANY_CASE, "S"));
    EXPECT_TRUE(s2.startsWith(S2::PRINTER_MODE_ANY_CASE, "N"));
    EXPECT_FALSE(s2.text(S2::PRINTER_PATH).empty());
    EXPECT_FALSE(s2.is(S2::OUTPUT_OVERRIDE, "L"));
    EXPECT_TRUE(s2.is(S2::SOUNDS, "N"));
    EXPECT_TRUE(s2.is(S2::KEEP_KEY_MAP, "N"));
    EXPECT_FALSE(s2.is(S2::TEF));
    EXPECT_FALSE(s2.is(S2::IDENTIFICATION_FROM_SETUPC));
    EXPECT_TRUE(s0.startsWith(S0::PAYMENT_MODALITIES, "N"));
    for (const auto& label : S2::TENDER_LABEL) EXPECT_FALSE(s2.text(label).empty()) << label.index;
    // A demo never switches the machine off, nor waits on a robot or the store server's VARELO.EXE.
    EXPECT_EQ(s1.integer(S1::SWITCH_OFF_SHUTS_DOWN), 0);
    EXPECT_FALSE(s1.is(S1::SHUTDOWN_AFTER_Z));
    EXPECT_FALSE(s1.is(S1::ROBOT_MODE));
    EXPECT_FALSE(s1.is(S1::START_ROBOT));
    EXPECT_FALSE(files::exists(R"(\\SERVIDOR\TRIVANO\VARELO.EXE)"));
}

// Mid is 1-based. Columns 1–13 hold the EAN, 14–23 a positive number, 24–63 a non-blank
// description, 209–216 digits only, and 217 starts with "5". "KG" in columns 84–85 marks a weighed
// product.
TEST_F(DemoStore, ProductBaseRecordsFollowTheLayout) {
    const auto lines = files::readLines(at(kServerData, "BASEPDV.TXT"));
    ASSERT_TRUE(lines);
    ASSERT_GE(lines->size(), 50u);
    EXPECT_FALSE(plat::Trim(lines->front()).empty()) << "the stamp";
    std::set<std::string> codes;
    int weighed = 0;
    for (size_t i = 1; i < lines->size(); ++i) {
        const std::string& r = (*lines)[i];
        // A minimum of 255 characters keeps every Mid below inside the record.
        ASSERT_GE(plat::Len(r), 255) << i;
        const std::string code = plat::Mid(r, 1, 13);
        EXPECT_TRUE(eanValid(code)) << code;
        EXPECT_TRUE(codes.insert(code).second) << code << " twice";
        EXPECT_TRUE(plat::IsNumeric(plat::Mid(r, 14, 10))) << code;
        EXPECT_GT(plat::ValInt(plat::Mid(r, 14, 10)), 0) << code;
        EXPECT_FALSE(plat::Trim(plat::Mid(r, 24, 40)).empty()) << code;
        EXPECT_EQ(plat::Mid(r, 209, 8).find_first_not_of("0123456789"), std::string::npos) << code;
        EXPECT_EQ(plat::Mid(r, 217, 4).substr(0, 1), "5") << code;
        if (plat::Mid(r, 84, 2) == "KG") {
            ++weighed;
            // Sold by scale label: product number in columns 1-12, four digits at most.
            EXPECT_LT(plat::ValInt(plat::Mid(r, 1, 12)), 10000) << code;
        }
    }
    EXPECT_GE(weighed, 3);
}

TEST_F(DemoStore, StaffListsFollowTheirLayouts) {
    const auto setup3 = files::readLines(at(kServerData, "SETUP3.CFG"));
    ASSERT_TRUE(setup3);
    // SETUP3 is a stamp followed by blocks of five lines. In each block, field 0 is numeric, field
    // 1 is the kind and field 3 is four characters long.
    ASSERT_EQ((setup3->size() - 1) % 5, 0u) << "stamp, then five lines per person";
    std::set<std::string> kinds;
    for (size_t i = 1; i < setup3->size(); i += 5) {
        EXPECT_TRUE(plat::IsNumeric((*setup3)[i])) << i;
        kinds.insert((*setup3)[i + 1]);
        EXPECT_EQ((*setup3)[i + 3].size(), 4u) << "a scrambled four-digit password";
    }
    // The demo must list both kinds, "O" and "S", and no others.
    EXPECT_EQ(kinds, (std::set<std::string>{"O", "S"}));

    const auto keys = files::readLines(at(kTillData, "TECLADO.TXT"));
    ASSERT_TRUE(keys);
    // The demo key map has the 21 lines of the default map.
    ASSERT_EQ(keys->size(), 21u);
    EXPECT_EQ(keys->front(), "019PAUSE        CANC.ITEM.");
    EXPECT_EQ((*keys)[6], "044PRINT SCREEN CHAMA A GERÊNCIA");

    for (const char* name : {"SETUP5.CFG", "SETUP_M.CFG", "SETUPC.TXT", "FUNC.TXT"}) {
        const auto list = files::readLines(at(kServerData, name));
        ASSERT_TRUE(list) << name;
        EXPECT_FALSE(list->empty()) << name;
    }
}
