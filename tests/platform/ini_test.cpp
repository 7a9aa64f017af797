/*
 * Tests the INI reading and writing rules, first on in-memory lines with iniRead and iniWrite and
 * then on files with LER_INI, GRAVAR_INI and IniEdit. Section and key names match without case and
 * with blanks trimmed, only the first matching section and key count, and a missing entry reads as
 * "". Writing changes a single line or inserts one where the section ends, and files are stored as
 * Windows-1252 with CRLF.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/temp_root.h"

using Lines = std::vector<std::string>;

namespace {
// Builds n copies of s, used for a value longer than the read limit.
std::string repeat(int n, const std::string& s) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}
}  // namespace

// "Solta" comes before any section, so it cannot be read even with an empty section name. Lines
// starting with ";" are not keys. Quotes around a value are stripped while the blanks inside them
// stay, and only the first "=" splits a line. The 300 "ç" of "Longo" read back as 255, so the
// limit counts characters, not the 600 UTF-8 bytes.
TEST(Ini, ReadFollowsPrivateProfileRules) {
    const Lines ini = {
        "; configuração da loja",
        "Solta=0",
        "[Geral]",
        "  Loja =  12  ",
        "Caminho=C:\\VARELO\\DADOS",
        ";Comentada=1",
        "Vazio=",
        "Aspas = \"  a b  \"",
        "Igual=a=b",
        "loja=99",
        "",
        "[ geral ]",
        "Extra=1",
        "[Outra]",
        "LOJA=7",
        "Longo=" + repeat(300, "ç"),
    };
    struct Case {
        std::string section, key, value;
    };
    const Case cases[] = {
        {"geral", "LOJA", "12"},             // no case, trimmed, first key wins
        {"GERAL", "caminho", "C:\\VARELO\\DADOS"},
        {"Geral", "Vazio", ""},
        {"Geral", "Aspas", "  a b  "},
        {"Geral", "Igual", "a=b"},
        {"Geral", "Comentada", ""},
        {"Geral", ";Comentada", ""},
        {"Geral", "Extra", ""},              // only the first [Geral] counts
        {" Outra ", " loja ", "7"},
        {"Outra", "Longo", repeat(255, "ç")},
        {"Geral", "Falta", ""},
        {"Nada", "Loja", ""},
        {"", "Solta", ""},
        {"Geral", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::iniRead(ini, c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(Ini, WriteChangesOnlyWhatItMust) {
    struct Case {
        Lines before;
        std::string section, key, value;
        Lines after;
    };
    const Case cases[] = {
        // Existing key: same line, the file's spelling of the key, blanks around "=" kept.
        {{"; c", "[Geral]", "  Loja = 12", "X=1"}, "GERAL", "loja", "13", {"; c", "[Geral]", "  Loja = 13", "X=1"}},
        {{"[A]", "k="}, "a", "K", "v", {"[A]", "k=v"}},
        // Missing key: at the end of its section, before its trailing blank lines.
        {{"[A]", "x=1", "", "[B]", "y=2"}, "A", "z", "3", {"[A]", "x=1", "z=3", "", "[B]", "y=2"}},
        {{"[A]", "", "[B]"}, "A", "k", "v", {"[A]", "k=v", "", "[B]"}},
        {{"[A]", ";k=1"}, "A", "k", "2", {"[A]", ";k=1", "k=2"}},
        // Missing section or file: appended.
        {{"[A]", "x=1"}, "B", "k", "v", {"[A]", "x=1", "[B]", "k=v"}},
        {{}, "Geral", "Loja", "12", {"[Geral]", "Loja=12"}},
        // Duplicates: the first one is written.
        {{"[A]", "k=1", "k=2", "[a]", "k=3"}, "A", "k", "9", {"[A]", "k=9", "k=2", "[a]", "k=3"}},
    };
    // Each case edits a copy of its lines, and a read after the write must give back the new
    // value.
    for (const auto& c : cases) {
        Lines lines = c.before;
        plat::iniWrite(lines, c.section, c.key, c.value);
        EXPECT_EQ(lines, c.after) << c.section << "/" << c.key;
        EXPECT_EQ(plat::iniRead(lines, c.section, c.key), c.value);
    }
}

// Reading a missing file gives "", and writing creates it with the section and key encoded as
// Windows-1252 with CRLF. A file with LF ends is rewritten all in CRLF, with UF placed before the
// blank line that ends [Geral].
TEST(Ini, FilesAreWindows1252WithCrLf) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    const char* file = R"(C:\VARELO\DADOS\SETUP.INI)";
    EXPECT_EQ(plat::LER_INI("Geral", "Cidade", file), "");
    ASSERT_TRUE(plat::GRAVAR_INI("Geral", "Cidade", "São Paulo", file));
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/SETUP.INI"), "[Geral]\r\nCidade=S\xE3o Paulo\r\n");
    EXPECT_EQ(plat::LER_INI("GERAL", "cidade", R"(c:\varelo\dados\setup.ini)"), "São Paulo");

    root.put("c/VARELO/DADOS/SETUP.INI", "; loja\n[Geral]\nCidade=Recife\n\n[Rede]\nServidor=\\\\SRV\n");
    ASSERT_TRUE(plat::GRAVAR_INI("geral", "UF", "PE", R"(c:\varelo\dados\setup.ini)"));
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/SETUP.INI"),
              "; loja\r\n[Geral]\r\nCidade=Recife\r\nUF=PE\r\n\r\n[Rede]\r\nServidor=\\\\SRV\r\n");
    EXPECT_EQ(std::distance(plat::fs::directory_iterator(root / "c/VARELO/DADOS"), {}), 1);  // no temporary left
}

// For each bad path the write fails and the read gives "", and the missing folder NOVA is not
// created.
TEST(Ini, WriteFailsWithoutTouchingAnything) {
    using namespace std::string_literals;
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    const std::string cases[] = {
        R"(C:\VARELO\NOVA\SETUP.INI)",  // missing folder: not created
        R"(C:\VARELO\DADOS)",           // a folder
        "C:\\VARELO\\X.INI\0"s,
        "",
    };
    for (const auto& file : cases) {
        EXPECT_FALSE(plat::GRAVAR_INI("Geral", "Loja", "1", file)) << file;
        EXPECT_EQ(plat::LER_INI("Geral", "Loja", file), "") << file;
    }
    EXPECT_FALSE(plat::files::exists(R"(C:\VARELO\NOVA)"));
    EXPECT_TRUE(plat::files::isFolder(R"(C:\VARELO\DADOS)"));
}

// keys lists the trimmed names of a section's keys in file order, skipping comments, lines without
// "=" and a line whose key is empty. "[ Ultimo ]" is found as "ultimo".
TEST(Ini, KeysOfASectionInFileOrder) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    const std::string file = R"(C:\VARELO\DADOS\TOTAIS.INI)";
    ASSERT_TRUE(plat::files::writeLines(file, {"[Outra]", "X=1", "[ Ultimo ]", "; nota", "PIX=7.50", "  CARTAO CREDITO = 10",
                                               "sem igual", "=5", "[Fim]", "Y=2"}));
    const plat::IniEdit ini(file);
    EXPECT_EQ(ini.keys("ultimo"), (Lines{"PIX", "CARTAO CREDITO"}));
    EXPECT_TRUE(ini.keys("Nada").empty());
}
