/*
 * Tests of the plat::files calls, each run against its own TempRoot under which Windows paths
 * land, with the file's raw bytes put or read at the matching disk path. Reading decodes
 * Windows-1252 to UTF-8 and splits on CRLF or LF, and writing encodes back with a CRLF after each
 * line. The tests check that a replaced file is swapped in whole and keeps its name and mode, and
 * that appends from several threads stay whole. They also cover quiet failure on bad or locked
 * paths, kinds and sizes, copy, rename and remove, the modification time, wildcard listing and the
 * clearing of temporary files that a dead run left behind.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/temp_root.h"

using namespace std::string_literals;
namespace files = plat::files;
using Lines = std::vector<std::string>;

namespace {
// The Windows path given to every call; kDisk is the same file relative to the root, with the
// drive letter as a lowercase folder and slashes for backslashes.
constexpr const char* kFile = R"(C:\VARELO\DADOS\X.TXT)";
constexpr const char* kDisk = "c/VARELO/DADOS/X.TXT";
}  // namespace

// Each case puts raw bytes on disk and checks the lines, the first line and the untouched bytes;
// for example "a\r\n\r\n" gives {"a", ""}, because the second CRLF ends an empty line and no third
// line follows it.
TEST(Files, ReadsWindowsAndUnixLineEnds) {
    struct Case {
        std::string disk;
        Lines lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\r\nb\nc\r\n", {"a", "b", "c"}},
        {"S\xE3o Jo\xE3o;\x80 1,00\r\n", {"São João;€ 1,00"}},
        {"x\ry\r\n", {"x\ry"}},  // a lone CR is part of the line
    };
    TempRoot root;
    for (const auto& c : cases) {
        // The same file is rewritten for each case, so each read sees only that case's bytes.
        root.put(kDisk, c.disk);
        EXPECT_EQ(files::readLines(kFile), c.lines) << c.disk;
        // An empty file gives "" here rather than nullopt, since the file exists.
        EXPECT_EQ(files::firstLine(kFile), c.lines.empty() ? "" : c.lines.front()) << c.disk;
        EXPECT_EQ(files::readBytes(kFile), c.disk);
    }
    // readText decodes like readLines but keeps the CRLF in the text.
    root.put(kDisk, "Pre\xE7o\r\n");
    EXPECT_EQ(files::readText(kFile), "Preço\r\n");
}

// firstLine must join a line that spans several read blocks. In the third case 4095 'b's put the
// CR at byte 4096, which the case's comment places last in a block, so the CRLF split across two
// blocks must still count as one line end.
TEST(Files, FirstLineLongerThanAReadBlock) {
    // The trailing 0xE7 checks that the decoding to "ç" happens after the line is joined across
    // blocks.
    const std::string line = std::string(70000, 'a') + "\xE7";
    const std::pair<std::string, std::string> cases[] = {
        {line + "\r\nnext\r\n", std::string(70000, 'a') + "ç"},
        {line, std::string(70000, 'a') + "ç"},
        {std::string(4095, 'b') + "\r\n", std::string(4095, 'b')},  // CR last in a block, LF first in the next
    };
    TempRoot root;
    for (const auto& [disk, first] : cases) {
        root.put(kDisk, disk);
        EXPECT_EQ(files::firstLine(kFile), first) << disk.size();
    }
}

// writeLines and writeLinesAtomic must give the same bytes. A character with no Windows-1252 form,
// or a malformed byte such as "\xFF", is written as "?", and an empty list gives an empty file.
TEST(Files, WritesWindows1252WithCrLf) {
    struct Case {
        Lines lines;
        std::string disk;
    };
    const Case cases[] = {
        {{}, ""},
        {{""}, "\r\n"},
        {{"São", "", "ÇÃO €"}, "S\xE3o\r\n\r\n\xC7\xC3O \x80\r\n"},
        {{"日本 ok", "a\xFF"}, "?? ok\r\na?\r\n"},
    };
    TempRoot root;
    // The folder must exist beforehand, because writes never create a folder (see the append
    // test).
    root.folder("c/VARELO/DADOS");
    for (const auto& c : cases) {
        ASSERT_TRUE(files::writeLines(kFile, c.lines));
        EXPECT_EQ(root.bytes(kDisk), c.disk);
        ASSERT_TRUE(files::writeLinesAtomic(kFile, c.lines));
        EXPECT_EQ(root.bytes(kDisk), c.disk);
    }
    // writeText encodes but writes line ends as given, so the "\n" stays a single LF.
    ASSERT_TRUE(files::writeText(kFile, "ação\nfim"));
    EXPECT_EQ(root.bytes(kDisk), "a\xE7\xE3o\nfim");
    // writeBytes writes the bytes as they are, NUL included.
    ASSERT_TRUE(files::writeBytes(kFile, "\x00\xFF"s));
    EXPECT_EQ(root.bytes(kDisk), "\x00\xFF"s);
}

// The bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D become the controls of the same number on reading and
// turn back into those bytes on writing, so the file comes back byte for byte.
TEST(Files, UndefinedWindows1252BytesSurviveReadAndWrite) {
    TempRoot root;
    const std::string disk = "\x81\x8D\x8F\x90\x9D \xE9\r\n";
    root.put(kDisk, disk);
    const auto lines = files::readLines(kFile);
    ASSERT_TRUE(lines);
    ASSERT_TRUE(files::writeLines(kFile, *lines));
    EXPECT_EQ(root.bytes(kDisk), disk);
}

// The file is "SETUP.CFG" on disk but is written through a lowercase path. Every write must reuse
// that spelling and keep mode 0640, and the folder must end up with no second file and no
// temporary.
TEST(Files, ReplacingKeepsTheExistingNameAndLeavesNoTemporaryFile) {
    TempRoot root;
    root.put("c/VARELO/DADOS/SETUP.CFG", "old\r\n");
    ::chmod((root / "c/VARELO/DADOS/SETUP.CFG").c_str(), 0640);
    ASSERT_TRUE(files::writeLines(R"(c:\varelo\dados\setup.cfg)", {"new"}));
    ASSERT_TRUE(files::writeTextAtomic(R"(c:\varelo\dados\setup.cfg)", "newer\r\n"));
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/SETUP.CFG"), "newer\r\n");
    // Without a flush the file is replaced the same way.
    ASSERT_TRUE(files::writeLines(R"(c:\varelo\dados\setup.cfg)", {"newer"}, files::Flush::None));
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/SETUP.CFG"), "newer\r\n");
    // Overwritten in place: shorter content leaves nothing of the longer one.
    ASSERT_TRUE(files::overwriteLines(R"(c:\varelo\dados\setup.cfg)", {"x"}));
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/SETUP.CFG"), "x\r\n");
    // Listing the whole folder catches any temporary left by the atomic writes.
    Lines onDisk;
    for (const auto& e : plat::fs::directory_iterator(root / "c/VARELO/DADOS"))
        onDisk.push_back(e.path().filename().string());
    EXPECT_EQ(onDisk, Lines{"SETUP.CFG"});
    struct stat st;
    ASSERT_EQ(::stat((root / "c/VARELO/DADOS/SETUP.CFG").c_str(), &st), 0);
    // Only the permission bits are compared, masked with 0777.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Appends encode and end each line with CRLF like writeLines, and an empty list succeeds and adds
// nothing, with or without a flush. In a missing folder every write form fails, and the folder is
// not made.
TEST(Files, AppendCreatesTheFileButNotItsFolder) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    EXPECT_TRUE(files::appendLine(kFile, "Venda 1"));
    EXPECT_TRUE(files::appendLines(kFile, {"Item ç", "Total"}));
    EXPECT_TRUE(files::appendLines(kFile, {}));
    EXPECT_TRUE(files::appendLines(kFile, {}, files::Flush::None));
    EXPECT_EQ(root.bytes(kDisk), "Venda 1\r\nItem \xE7\r\nTotal\r\n");

    EXPECT_FALSE(files::appendLine(R"(C:\VARELO\NOVA\X.TXT)", "x"));
    EXPECT_FALSE(files::writeLines(R"(C:\VARELO\NOVA\X.TXT)", {"x"}));
    EXPECT_FALSE(files::writeText(R"(C:\VARELO\NOVA\X.TXT)", "x"));
    EXPECT_FALSE(files::exists(R"(C:\VARELO\NOVA)"));
}

// Four threads each append 100 records of two 3000-byte lines of their own letter. Lines are
// checked in pairs from even indices, so a line broken by another write or a record split by
// another thread's record makes a pair fail.
TEST(Files, ConcurrentAppendsNeverInterleave) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    constexpr int kThreads = 4, kRecords = 100, kWidth = 3000;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            const std::string record(kWidth, char('A' + t));
            for (int i = 0; i < kRecords; ++i) EXPECT_TRUE(files::appendLines(kFile, {record, record}));
        });
    for (auto& w : writers) w.join();
    const auto lines = files::readLines(kFile);
    ASSERT_TRUE(lines);
    // 4 threads × 100 records × 2 lines gives 800 lines.
    ASSERT_EQ(lines->size(), size_t(kThreads * kRecords * 2));
    for (size_t i = 0; i < lines->size(); i += 2) {
        const std::string& line = (*lines)[i];
        ASSERT_EQ(line, std::string(kWidth, line[0])) << "line " << i;
        ASSERT_EQ((*lines)[i + 1], line) << "line " << i + 1;  // a record's lines stay together
    }
}

// A reader thread loops while the main thread replaces the file 60 times, switching between
// versionA (409600 'a's) and versionB (20000 numbered CRLF lines). A failed read, or text equal to
// neither version, counts as bad.
TEST(Files, ReaderNeverSeesAPartialFile) {
    TempRoot root;
    root.folder("c/VARELO/DADOS");
    const std::string versionA(400 * 1024, 'a');
    std::string versionB;
    for (int i = 0; i < 20000; ++i) versionB += "linha " + std::to_string(i) + "\r\n";
    // The file exists before the reader starts, so a read that finds no file is counted as a fault
    // of the replacement.
    ASSERT_TRUE(files::writeTextAtomic(kFile, versionA));

    std::atomic<bool> done{false};
    int reads = 0, bad = 0;
    std::thread reader([&] {
        while (!done.load()) {
            const auto text = files::readText(kFile);
            ++reads;
            if (!text || (*text != versionA && *text != versionB)) ++bad;
        }
    });
    // An odd i writes versionA and an even i writes versionB, so the first write already swaps A
    // for B.
    for (int i = 0; i < 60; ++i) EXPECT_TRUE(files::writeTextAtomic(kFile, i % 2 ? versionA : versionB));
    done = true;
    reader.join();
    // Without at least one read, bad == 0 would prove nothing.
    EXPECT_GT(reads, 0);
    EXPECT_EQ(bad, 0) << "of " << reads << " reads";
}

// Each bad path must give nullopt or false from every call, and a failed copy must not leave
// COPY.TXT behind.
TEST(Files, BadPathsFailQuietly) {
    TempRoot root;
    root.put("c/VARELO/FILE.TXT", "x\r\n");
    // In order: a missing file, a path through a regular file, a folder, an embedded NUL (kept by
    // the s suffix), and an empty path.
    const std::string bad[] = {
        R"(C:\VARELO\MISSING.TXT)",
        R"(C:\VARELO\FILE.TXT\x)",  // through a regular file
        R"(C:\VARELO)",             // a folder
        "C:\\VARELO\\FILE.TXT\0"s,  // NUL
        "",
    };
    for (const auto& p : bad) {
        EXPECT_EQ(files::readLines(p), std::nullopt) << p;
        EXPECT_EQ(files::firstLine(p), std::nullopt) << p;
        EXPECT_EQ(files::readBytes(p), std::nullopt) << p;
        EXPECT_EQ(files::size(p), std::nullopt) << p;
        EXPECT_FALSE(files::remove(p)) << p;
        EXPECT_FALSE(files::copy(p, R"(C:\VARELO\COPY.TXT)")) << p;
        EXPECT_FALSE(files::exists(R"(C:\VARELO\COPY.TXT)"));
    }
    // bad[0] is left out, because writing or appending to a missing file in an existing folder
    // creates it.
    for (const auto& p : {bad[1], bad[2], bad[3], bad[4]}) {
        EXPECT_FALSE(files::writeLines(p, {"x"})) << p;
        EXPECT_FALSE(files::appendLine(p, "x")) << p;
    }
    // bad[0] and bad[2] are left out, because makeFolders would succeed on a free name or an
    // existing folder, and listing C:\VARELO is not empty.
    for (const auto& p : {bad[1], bad[3], bad[4]}) {
        EXPECT_FALSE(files::makeFolders(p)) << p;
        EXPECT_TRUE(files::list(p).empty()) << p;
    }
    // After all the failed calls, the existing file still holds its bytes.
    EXPECT_EQ(root.bytes("c/VARELO/FILE.TXT"), "x\r\n");
}

// With the folder at mode 0, nothing inside it can be read, written, appended or listed. The root
// user ignores the mode, so the test is skipped when running as root.
TEST(Files, LockedFolderFailsQuietly) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    TempRoot root;
    root.put("c/VARELO/LOCKED/A.TXT", "x");
    ::chmod((root / "c/VARELO/LOCKED").c_str(), 0);
    EXPECT_EQ(files::readLines(R"(C:\VARELO\LOCKED\A.TXT)"), std::nullopt);
    EXPECT_FALSE(files::writeLines(R"(C:\VARELO\LOCKED\A.TXT)", {"y"}));
    EXPECT_FALSE(files::appendLine(R"(C:\VARELO\LOCKED\A.TXT)", "y"));
    EXPECT_TRUE(files::list(R"(C:\VARELO\LOCKED)").empty());
}

// A path in another case still finds the file, and a size is given only for a file, never for a
// folder or a missing path.
TEST(Files, KindsAndSizes) {
    TempRoot root;
    root.put("c/VARELO/DADOS/A.TXT", "12345");
    struct Case {
        std::string path;
        bool exists, isFile, isFolder;
        std::optional<long long> size;
    };
    const Case cases[] = {
        {R"(c:\varelo\dados\a.txt)", true, true, false, 5},
        {R"(C:\VARELO\DADOS)", true, false, true, std::nullopt},
        {R"(C:\VARELO\DADOS\B.TXT)", false, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files::exists(c.path), c.exists) << c.path;
        EXPECT_EQ(files::isFile(c.path), c.isFile) << c.path;
        EXPECT_EQ(files::isFolder(c.path), c.isFolder) << c.path;
        EXPECT_EQ(files::size(c.path), c.size) << c.path;
    }
}

TEST(Files, CopyRenameRemoveAndFolders) {
    TempRoot root;
    root.put("c/VARELO/A.TXT", "a");
    root.put("c/VARELO/B.TXT", "b");
    // The copy goes to a lowercase target but lands on the existing "B.TXT", and the source is
    // left as it was.
    EXPECT_TRUE(files::copy(R"(C:\VARELO\A.TXT)", R"(c:\varelo\b.txt)"));
    EXPECT_EQ(root.bytes("c/VARELO/B.TXT"), "a");
    EXPECT_EQ(root.bytes("c/VARELO/A.TXT"), "a");
    // Copied again with the same bytes: the target is not replaced; with other bytes it is.
    struct stat before, after;
    ASSERT_EQ(::stat((root / "c/VARELO/B.TXT").c_str(), &before), 0);
    EXPECT_TRUE(files::copy(R"(C:\VARELO\A.TXT)", R"(C:\VARELO\B.TXT)"));
    ASSERT_EQ(::stat((root / "c/VARELO/B.TXT").c_str(), &after), 0);
    // The same inode shows that a target already holding the source's bytes was left in place.
    EXPECT_EQ(before.st_ino, after.st_ino);
    root.put("c/VARELO/A.TXT", "z");
    EXPECT_TRUE(files::copy(R"(C:\VARELO\A.TXT)", R"(C:\VARELO\B.TXT)"));
    EXPECT_EQ(root.bytes("c/VARELO/B.TXT"), "z");
    // A.TXT and B.TXT are reset to "a" and "b" before the rename checks.
    root.put("c/VARELO/A.TXT", "a");

    root.put("c/VARELO/B.TXT", "b");
    // rename replaces an existing target, and renaming a source that no longer exists fails.
    EXPECT_TRUE(files::rename(R"(C:\VARELO\B.TXT)", R"(C:\VARELO\A.TXT)"));
    EXPECT_EQ(root.bytes("c/VARELO/A.TXT"), "b");
    EXPECT_FALSE(files::exists(R"(C:\VARELO\B.TXT)"));
    EXPECT_FALSE(files::rename(R"(C:\VARELO\B.TXT)", R"(C:\VARELO\C.TXT)"));

    // makeFolders creates every missing level. It succeeds again on an existing folder written in
    // another case, and fails when a regular file is in the way.
    EXPECT_TRUE(files::makeFolders(R"(C:\VARELO\Enviadas\2024\01)"));
    EXPECT_TRUE(files::makeFolders(R"(c:\varelo\enviadas\2024)"));  // already there
    EXPECT_TRUE(files::isFolder(R"(C:\VARELO\ENVIADAS\2024\01)"));
    EXPECT_FALSE(files::makeFolders(R"(C:\VARELO\A.TXT)"));
    EXPECT_TRUE(files::rename(R"(C:\VARELO\A.TXT)", R"(C:\VARELO\ENVIADAS\A.TXT)"));
    // The rename into ENVIADAS lands in the folder spelled "Enviadas" on disk.
    EXPECT_EQ(root.bytes("c/VARELO/Enviadas/A.TXT"), "b");

    // remove deletes only files: a folder is refused, and a second remove of the same file fails.
    EXPECT_FALSE(files::remove(R"(C:\VARELO\ENVIADAS\2024\01)"));  // a folder
    EXPECT_TRUE(files::remove(R"(c:\varelo\enviadas\a.txt)"));
    EXPECT_FALSE(files::remove(R"(c:\varelo\enviadas\a.txt)"));
}

// mktime turns the local civil time 29 February 2024 23:58:07 into a timestamp, and modified must
// give back the same local fields. A fraction of 250000000 ns is reported as 250 ms.
TEST(Files, ModifiedIsLocalCivilTime) {
    TempRoot root;
    root.put("c/A.TXT", "x");
    std::tm local{};
    local.tm_year = 2024 - 1900;
    // tm_mon counts from 0, so 1 is February.
    local.tm_mon = 1;
    local.tm_mday = 29;
    local.tm_hour = 23;
    local.tm_min = 58;
    local.tm_sec = 7;
    // -1 lets mktime decide whether daylight saving applies on that date.
    local.tm_isdst = -1;
    // utimensat takes the access time first and the modification time second, and only the second
    // carries the fraction.
    const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 250000000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (root / "c/A.TXT").c_str(), times, 0), 0);
    const auto t = files::modified(R"(C:\A.TXT)");
    ASSERT_TRUE(t);
    EXPECT_EQ((std::vector<int>{t->year, t->month, t->day, t->hour, t->minute, t->second, t->millisecond}),
              (std::vector<int>{2024, 2, 29, 23, 58, 7, 250}));
    EXPECT_EQ(files::modified(R"(C:\B.TXT)"), std::nullopt);
}

TEST(Files, ListMatchesWindowsWildcards) {
    TempRoot root;
    for (const char* name : {"CX01.LOG", "cx02.log", "CX100.LOG", "notes.txt", "README", "Ação.txt"})
        root.put(std::string("c/VARELO/LOGS/") + name, "");
    root.folder("c/VARELO/LOGS/sub");
    struct Case {
        std::string pattern;
        Lines names;
    };
    const Case cases[] = {
        {"*", {"Ação.txt", "CX01.LOG", "cx02.log", "CX100.LOG", "notes.txt", "README", "sub"}},
        {"*.*", {"Ação.txt", "CX01.LOG", "cx02.log", "CX100.LOG", "notes.txt", "README", "sub"}},
        {"*.log", {"CX01.LOG", "cx02.log", "CX100.LOG"}},
        {"CX??.LOG", {"CX01.LOG", "cx02.log"}},
        {"*.TXT", {"Ação.txt", "notes.txt"}},
        {"A?ÃO*", {"Ação.txt"}},
        {"*E*", {"notes.txt", "README"}},
        {"z*", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(files::list(R"(c:\varelo\logs)", c.pattern), c.names) << c.pattern;
    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(files::list(R"(C:\VARELO\NADA)").empty());
}

// A till rebooted gets the process id of a run killed mid-write: that run's temporary files are
// removed at start and never stand in the way of a write; a live writer's and other names stay.
TEST(Files, LeftoversOfAKilledRunWithTheSameProcessIdAreRemoved) {
    TempRoot root;
    // The child exits at once, so after waitpid its process id belongs to a process known to be
    // gone.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    // Temporaries of the form ".~NAME.tmp<pid>-<n>.<n>" are removed when the pid is this process's
    // own or a dead process's. Process 1 is always alive, and names of any other form are kept.
    const std::string me = std::to_string(::getpid());
    struct Case {
        std::string name;
        bool removed;
    };
    const std::vector<Case> cases = {
        {".~DINHEIRO_040326.TXT.tmp" + me + "-1.0", true},            // this process id, another run
        {".~DINHEIRO_040326.TXT.tmp" + me + "-1.1", true},
        {".~TEMP.TXT.tmp" + std::to_string(gone) + "-77.3", true},   // a process that is gone
        {".~TEMP.TXT.tmp1-77.3", false},                              // a live process writing now
        {".~TEMP.TXT.tmp" + me + ".0", false},                        // not a name of ours
        {"TEMP.TXT", false},
        {"x.tmp" + me + "-1.0", false},
        {".~notes", false},
    };
    for (const auto& c : cases) root.put("c/VARELO/DADOS/" + c.name, "left\r\n");
    // The return value is the count removed: the two names with this process's id and the one with
    // the gone id.
    EXPECT_EQ(files::removeLeftoverTemporaries(R"(C:\VARELO\DADOS)"), 3);
    for (const auto& c : cases) EXPECT_EQ(!plat::fs::exists(root / ("c/VARELO/DADOS/" + c.name)), c.removed) << c.name;
    // With its leftovers gone, a write to the same name succeeds and holds only the new line.
    EXPECT_TRUE(files::writeLines(R"(C:\VARELO\DADOS\DINHEIRO_040326.TXT)", {"12.50"}));
    EXPECT_EQ(root.bytes("c/VARELO/DADOS/DINHEIRO_040326.TXT"), "12.50\r\n");
}
