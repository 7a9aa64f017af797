/*
 * Tests how mapPath turns Windows paths into paths under the root. A drive becomes a lowercase
 * letter folder and a UNC path becomes "unc/host/share", existing folders are matched without
 * case, paths without a drive resolve against C:\VARELO, and ".." stops at the drive or share. The
 * file also covers how the root is chosen and scoped, and the text helpers that split and join
 * Windows paths.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/temp_root.h"

using namespace std::string_literals;

// Existing folders take their on-disk spelling, while missing parts such as "Novo\Sub" keep the
// spelling written. For example "dados\..\..\outro" resolves as c/VARELO/DADOS, then c/VARELO,
// then c, then c/outro. "C:dados\x" resolves against the top of drive C instead.
TEST(Paths, WindowsPathsLandUnderTheRoot) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    root.folder("unc/SERVIDOR/TRIVANO");
    struct Case {
        std::string windows, expected;  // expected relative to the root, or absolute
    };
    const Case cases[] = {
        {R"(C:\VARELO\DADOS\SETUP0.CFG)", "c/VARELO/DADOS/SETUP0.CFG"},
        {R"(c:\varelo\dados\x)", "c/VARELO/DADOS/x"},
        {"c:/Varelo/Dados/x", "c/VARELO/DADOS/x"},
        {R"(C:\VARELO\DADOS\)", "c/VARELO/DADOS"},
        {R"(C:\VARELO\Novo\Sub\a.txt)", "c/VARELO/Novo/Sub/a.txt"},
        {R"(D:\Backup\x)", "d/Backup/x"},
        {"C:", "c"},
        {R"(C:dados\x)", "c/dados/x"},
        {R"(\\SERVIDOR\TRIVANO\)", "unc/SERVIDOR/TRIVANO"},
        {R"(\\servidor\trivano\pdv\x.txt)", "unc/SERVIDOR/TRIVANO/pdv/x.txt"},
        {R"(\\Outro\Share)", "unc/Outro/Share"},
        {R"(\dados\x)", "c/VARELO/DADOS/x"},
        {R"(dados\x)", "c/VARELO/DADOS/x"},
        {R"(.\dados\.\x)", "c/VARELO/DADOS/x"},
        {R"(dados\..\..\outro)", "c/outro"},
        {"/opt/x/Y.txt", "/opt/x/Y.txt"},
        {"/", "/"},
        // ".." never climbs above the drive or share.
        {R"(C:\VARELO\..\..\..\etc\passwd)", "c/etc/passwd"},
        {R"(..\..\..\etc)", "c/etc"},
        {R"(C:\..)", "c"},
        {R"(\\SERVIDOR\TRIVANO\..\..\..\x)", "unc/SERVIDOR/TRIVANO/x"},
        {"c:/../../x", "c/x"},
    };
    for (const auto& c : cases) {
        const auto mapped = plat::mapPath(c.windows);
        const auto expected = c.expected.starts_with('/') ? plat::fs::path(c.expected) : root / c.expected;
        ASSERT_TRUE(mapped) << c.windows;
        EXPECT_EQ(*mapped, expected) << c.windows;
    }
}

// Empty paths and paths with a NUL are refused, as are UNC paths lacking a host or share or using
// ".." for either.
TEST(Paths, UnusablePathsAreRefused) {
    TempRoot root;
    const std::string cases[] = {
        "", "C:\\a\0b"s, "\0"s, "/etc\0/x"s, R"(\\)", R"(\\host)", R"(\\host\)", R"(\\..\share)", R"(\\host\..)",
    };
    for (const auto& c : cases) EXPECT_EQ(plat::mapPath(c), std::nullopt) << c;
}

// makeFolders with a lowercase path creates the folders in that spelling, and a later uppercase
// path finds them. "AB" sorts before "ab" by byte, so "Ab", which matches neither exactly, takes
// "AB".
TEST(Paths, AFolderIsOneWhateverTheCaseWritten) {
    TempRoot root;
    ASSERT_TRUE(plat::files::makeFolders(R"(c:\varelo\enviadas)"));
    EXPECT_EQ(plat::mapPath(R"(C:\VARELO\ENVIADAS\a.txt)"), root / "c/varelo/enviadas/a.txt");
    // An exact match wins over another spelling; otherwise the first in byte order.
    root.folder("c/X/ab");
    root.folder("c/X/AB");
    EXPECT_EQ(plat::mapPath(R"(C:\X\ab)"), root / "c/X/ab");
    EXPECT_EQ(plat::mapPath(R"(C:\X\Ab)"), root / "c/X/AB");
    // Accented names too.
    root.folder("c/DADOS/AÇÃO");
    EXPECT_EQ(plat::mapPath(R"(c:\dados\ação\f)"), root / "c/DADOS/AÇÃO/f");
}

// defaultRoot takes the argument first, then VARELO_ROOT, then /var/lib/varelo. The value is
// copied before setenv because getenv's pointer may not survive a change to the environment.
TEST(Paths, RootChoiceAndScope) {
    const char* saved = std::getenv("VARELO_ROOT");
    const std::string savedValue = saved ? saved : "";
    ::setenv("VARELO_ROOT", "/srv/env-root", 1);
    EXPECT_EQ(plat::defaultRoot("/from/args"), "/from/args");
    EXPECT_EQ(plat::defaultRoot(""), "/srv/env-root");
    ::unsetenv("VARELO_ROOT");
    EXPECT_EQ(plat::defaultRoot(""), "/var/lib/varelo");
    if (saved) ::setenv("VARELO_ROOT", savedValue.c_str(), 1);

    // ScopedRoot changes plat::root() only for its block and puts back the old root when the block
    // ends.
    const plat::fs::path before = plat::root();
    {
        plat::ScopedRoot scoped("/srv/till");
        EXPECT_EQ(plat::root(), "/srv/till");
        EXPECT_EQ(plat::mapPath(R"(C:\A)"), "/srv/till/c/A");
    }
    EXPECT_EQ(plat::root(), before);
}

// folderOf keeps the trailing separator, a share root has an empty file name, and a bare name has
// an empty folder. joinPath leaves a single backslash between the folder and the name.
TEST(Paths, WindowsPathText) {
    struct Case {
        std::string path, folder, name;
    };
    const Case cases[] = {
        {R"(C:\VARELO\DADOS\SETUP0.CFG)", R"(C:\VARELO\DADOS\)", "SETUP0.CFG"},
        {"c:/a/b.txt", "c:/a/", "b.txt"},
        {R"(\\SRV\SHARE\)", R"(\\SRV\SHARE\)", ""},
        {"X.TXT", "", "X.TXT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plat::folderOf(c.path), c.folder) << c.path;
        EXPECT_EQ(plat::fileNameOf(c.path), c.name) << c.path;
    }
    struct Join {
        std::string folder, name, joined;
    };
    const Join joins[] = {
        {R"(C:\VARELO)", "X.TXT", R"(C:\VARELO\X.TXT)"},
        {R"(C:\VARELO\)", "X.TXT", R"(C:\VARELO\X.TXT)"},
        {R"(C:\VARELO\)", R"(\X.TXT)", R"(C:\VARELO\X.TXT)"},
        {"", "X.TXT", "X.TXT"},
    };
    for (const auto& j : joins) EXPECT_EQ(plat::joinPath(j.folder, j.name), j.joined);
}
