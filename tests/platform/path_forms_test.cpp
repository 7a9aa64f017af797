// The Windows forms of a path with forward slashes, Linux folders joined with "/", links that
// lead out of the till root, and the check of a setting's path.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/problems_log.h"
#include "platform/temp_root.h"

// Two leading slashes, or a slash followed by a backslash, make a UNC path, and a drive path with
// slashes maps like one with backslashes; trailing separators are dropped. No folders exist here,
// so "servidor/trivano" keeps the case it was written in.
TEST(PathForms, ForwardSlashesReadAsBackslashes) {
    TempRoot root;
    struct Case { const char* path; const char* expected; };
    const Case cases[] = {
        {"//SERVIDOR/TRIVANO/", "unc/SERVIDOR/TRIVANO"},
        {"//servidor/trivano/pdv/x.txt", "unc/servidor/trivano/pdv/x.txt"},
        {"/\\SERVIDOR\\TRIVANO\\x", "unc/SERVIDOR/TRIVANO/x"},
        {"C:/VARELO/DADOS/", "c/VARELO/DADOS"},
        {"/dados/x", "/dados/x"},  // one "/": a Linux path
    };
    for (const auto& c : cases) {
        const auto mapped = plat::mapPath(c.path);
        ASSERT_TRUE(mapped) << c.path;
        const std::string expected = c.expected;
        // Expected paths starting with "/" are absolute, and the rest are relative to the root.
        EXPECT_EQ(*mapped, expected.starts_with('/') ? plat::fs::path(expected) : root / expected) << c.path;
    }
}

// For a Linux folder the name's backslashes become "/". For UNC and drive folders the name is kept
// and joined with "\", unless the folder already ends in a separator, as with
// "//SERVIDOR/TRIVANO/". A leading "\" on the name is not doubled.
TEST(PathForms, NamesJoinedWithTheFolderSeparator) {
    struct Case { const char* folder; const char* name; const char* expected; };
    const Case cases[] = {
        {"/srv/acbr", "ENTNFE.TXT", "/srv/acbr/ENTNFE.TXT"},
        {"/srv/acbr/", "ENTNFE.TXT", "/srv/acbr/ENTNFE.TXT"},
        {"/srv/x", "LOG\\CAIXA001\\", "/srv/x/LOG/CAIXA001/"},
        {"//SERVIDOR/TRIVANO/", "DADOS\\X", "//SERVIDOR/TRIVANO/DADOS\\X"},
        {"//SERVIDOR/TRIVANO", "X", "//SERVIDOR/TRIVANO\\X"},
        {"C:\\ACBR", "ENTNFE.TXT", "C:\\ACBR\\ENTNFE.TXT"},
        {"C:\\ACBR\\", "\\ENTNFE.TXT", "C:\\ACBR\\ENTNFE.TXT"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::joinPath(c.folder, c.name), c.expected) << c.folder << " + " << c.name;
}

// A path through a link that resolves outside the root is refused, even for a file or folder that
// does not exist yet, and "FORA" still finds the link "fora". A dangling link is refused, and so
// is the drive folder "d", which is itself a link outside.
TEST(PathForms, LinksLeadingOutOfTheRootMakeThePathUnusable) {
    TempRoot root, outside;
    outside.put("secret.txt", "x");
    root.folder("c/VARELO/DADOS");
    root.folder("unc/SERVIDOR/TRIVANO");
    namespace fs = std::filesystem;
    fs::create_directory_symlink(outside.dir(), root / "unc/SERVIDOR/TRIVANO/fora");
    fs::create_directory_symlink(root / "c/VARELO/DADOS", root / "unc/SERVIDOR/TRIVANO/dentro");
    fs::create_symlink(outside / "missing.txt", root / "c/VARELO/DADOS/pendente.txt");
    fs::create_directory_symlink(outside.dir(), root / "d");
    // Selects root, not outside, as the mapping root for the checks below.
    plat::ScopedRoot scoped(root.dir());
    struct Case { const char* path; bool usable; };
    const Case cases[] = {
        {R"(\\SERVIDOR\TRIVANO\FORA\secret.txt)", false},
        {R"(\\SERVIDOR\TRIVANO\fora\novo\x.txt)", false},
        {"//servidor/trivano/fora", false},
        {R"(\\SERVIDOR\TRIVANO\dentro\x.txt)", true},  // a link that stays under the root
        {R"(C:\VARELO\DADOS\pendente.txt)", false},    // a link to nothing could be made outside
        {R"(D:\x)", false},                            // the drive folder itself
        {R"(C:\VARELO\DADOS\novo.txt)", true},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::mapPath(c.path).has_value(), c.usable) << c.path;
}

// settingPath gives back the value unchanged when it maps under the root and nullopt otherwise, so
// an empty value is kept. A Linux path outside the root is refused and logged.
TEST(PathForms, ASettingsPathStaysUnderTheRoot) {
    TempRoot root, outside;
    plat::VirtualClock clock;
    // The problems log uses the virtual clock, so the test can work out the log's file name, and
    // it is reset at the end.
    plat::problems::useClock(&clock);
    root.folder("unc/SERVIDOR/TRIVANO");
    std::filesystem::create_directory_symlink(outside.dir(), root / "unc/SERVIDOR/TRIVANO/fora");
    plat::ScopedRoot scoped(root.dir());
    const std::string inside = (root / "c/ACBR").string();
    struct Case { std::string value; bool kept; };
    const Case cases[] = {
        {"", true},
        {R"(C:\ACBR\)", true},
        {"//SERVIDOR/TRIVANO/", true},
        {inside, true},  // a Linux path under the root
        {"/srv/acbr", false},
        {R"(\\SERVIDOR\TRIVANO\fora\)", false},
        {R"(\\SERVIDOR)", false},
    };
    for (const auto& c : cases) {
        const auto kept = plat::settingPath("SETUP2[38]", c.value);
        EXPECT_EQ(kept.has_value(), c.kept) << c.value;
        if (kept) {
            EXPECT_EQ(*kept, c.value);
        }
    }
    // logPath gives a Windows path, and only its file name is used to find the log in the
    // PROBLEMAS folder.
    const std::string log = root.bytes("c/VARELO/PROBLEMAS/" + plat::fileNameOf(plat::problems::logPath(clock.now())));
    EXPECT_NE(log.find("CAMINHO RECUSADO EM SETUP2[38]: /srv/acbr (fora da pasta do caixa)"), std::string::npos) << log;
    plat::problems::useClock(nullptr);
}
