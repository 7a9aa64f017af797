// Failed file operations leave one line each in the problems log; the fault switch of the
// file layer makes the n-th write, rename or flush fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/problems_log.h"
#include "platform/temp_root.h"

namespace files = plat::files;
using files::testing::Step;

namespace {

// kFile is the path as the program names it, and kLogDisk is where the log lands inside the test
// root, with drive C: kept as the folder "c". The log is named by the clock's day, 2026-01-02.
constexpr const char* kFile = R"(C:\VARELO\DADOS\X.TXT)";
constexpr const char* kLogDisk = "c/VARELO/PROBLEMAS/PROBLEMAS_20260102.LOG";

// A root with C:\VARELO\DADOS\X.TXT holding "old", dated by a virtual clock.
struct ProblemsRoot {
    // Seeds X.TXT with one CRLF line and points the problems log at the virtual clock, so every
    // logged line carries 2026-01-02 08:00:00 and goes into that day's file.
    ProblemsRoot() {
        root.put("c/VARELO/DADOS/X.TXT", "old\r\n");
        plat::problems::useClock(&clock);
    }
    // Detaches the clock and resets the fault switch and its step counters before the members go,
    // so an armed failure or a count from one case cannot leak into the next loop pass or test.
    // The TempRoot member is removed after this body runs.
    ~ProblemsRoot() {
        plat::problems::useClock(nullptr);
        files::testing::reset();
    }
    // Returns "" when nothing was logged, because TempRoot::bytes gives "" for a missing file.
    std::string log() const { return root.bytes(kLogDisk); }
    TempRoot root;
    plat::VirtualClock clock;  // 2026-01-02 08:00
};

}  // namespace

TEST(ProblemsLog, EachFailedOperationLeavesOneDatedLineWithCallStepPathAndError) {
    struct Case {
        const char* name;
        std::function<bool()> op;
        Step inject;  // Write with n = 0: a real failure, nothing injected
        int n;
        std::string expected;  // the line after the time
        std::string after = "old\r\n";  // X.TXT afterwards: the old file stays whole
    };
    // Cases with n = 0 fail for a real reason: a missing folder NOVA, removing a folder, or a
    // folder through the file X.TXT. The others make the first step of the injected kind fail with
    // errno 5. Each expected text reads "call (step) path[ -> target]: message (errno N)".
    const Case cases[] = {
        {"write into a missing folder", [] { return files::writeLines(R"(C:\VARELO\NOVA\Y.TXT)", {"x"}); },
         Step::Write, 0, R"(write (open) C:\VARELO\NOVA\Y.TXT: No such file or directory (errno 2))"},
        {"append into a missing folder", [] { return files::appendLine(R"(C:\VARELO\NOVA\Y.TXT)", "x"); },
         Step::Write, 0, R"(append (open for append) C:\VARELO\NOVA\Y.TXT: No such file or directory (errno 2))"},
        {"write, bytes", [] { return files::writeLines(kFile, {"new"}); }, Step::Write, 1,
         R"(write (write) C:\VARELO\DADOS\X.TXT: Input/output error (errno 5))"},
        {"write, flush", [] { return files::writeText(kFile, "new"); }, Step::Flush, 1,
         R"(write (fsync) C:\VARELO\DADOS\X.TXT: Input/output error (errno 5))"},
        {"write, rename into place", [] { return files::writeLinesAtomic(kFile, {"new"}); }, Step::Rename, 1,
         R"(write (rename) C:\VARELO\DADOS\X.TXT: Input/output error (errno 5))"},
        {"append, flush", [] { return files::appendLine(kFile, "new"); }, Step::Flush, 1,
         R"(append (fsync) C:\VARELO\DADOS\X.TXT: Input/output error (errno 5))",
         "old\r\nnew\r\n"},  // written, but not known to be on the disk
        {"overwrite, bytes", [] { return files::overwriteLines(kFile, {"n"}); }, Step::Write, 1,
         R"(overwrite (write) C:\VARELO\DADOS\X.TXT: Input/output error (errno 5))"},
        {"copy, its write", [] { return files::copy(kFile, R"(C:\VARELO\DADOS\Z.TXT)"); }, Step::Write, 1,
         R"(copy (write) C:\VARELO\DADOS\X.TXT -> C:\VARELO\DADOS\Z.TXT: Input/output error (errno 5))"},
        {"rename", [] { return files::rename(kFile, R"(C:\VARELO\DADOS\Z.TXT)"); }, Step::Rename, 1,
         R"(rename (rename) C:\VARELO\DADOS\X.TXT -> C:\VARELO\DADOS\Z.TXT: Input/output error (errno 5))"},
        {"remove a folder", [] { return files::remove(R"(C:\VARELO\DADOS)"); }, Step::Write, 0,
         R"(remove (folder) C:\VARELO\DADOS: Is a directory (errno 21))"},
        {"folder over a file", [] { return files::makeFolders(R"(C:\VARELO\DADOS\X.TXT\SUB)"); }, Step::Write, 0,
         R"(make folder (mkdir) C:\VARELO\DADOS\X.TXT\SUB: Not a directory (errno 20))"},
    };
    // A new ProblemsRoot per case gives a fresh root, log and switch. The switch is armed only
    // when n is non-zero.
    for (const auto& c : cases) {
        ProblemsRoot r;
        if (c.n) files::testing::failNth(c.inject, c.n);
        EXPECT_FALSE(c.op()) << c.name;
        // The whole log must be exactly one line: the time, one space, the expected text and CRLF.
        // An extra line or a missing one fails.
        EXPECT_EQ(r.log(), "2026-01-02 08:00:00 " + c.expected + "\r\n") << c.name;
        // X.TXT is checked even when the case aims at another file. A failed write, rename or
        // overwrite must leave the old bytes. Only the append case expects "new", because its
        // bytes reached the file before the fsync failed.
        EXPECT_EQ(r.root.bytes("c/VARELO/DADOS/X.TXT"), c.after) << c.name;
    }
}

// Both missing-source calls return false, yet neither is logged, and the successful write logs
// nothing either.
TEST(ProblemsLog, NothingToDoIsNotAProblem) {
    ProblemsRoot r;
    EXPECT_FALSE(files::remove(R"(C:\VARELO\DADOS\NADA.TXT)"));
    EXPECT_FALSE(files::copy(R"(C:\VARELO\DADOS\NADA.TXT)", kFile));
    EXPECT_TRUE(files::writeLines(kFile, {"new"}));
    EXPECT_FALSE(r.root.bytes("c/VARELO/PROBLEMAS").size());
    // The PROBLEMAS folder is not even created when nothing is logged.
    EXPECT_FALSE(files::exists(R"(C:\VARELO\PROBLEMAS)"));
}

// Write steps are counted across calls. writeLines makes write 1, the appends make writes 2, 3 and
// 4, and the third one fails.
TEST(ProblemsLog, TheSwitchCountsStepsAndFailsOnlyTheOneNamed) {
    ProblemsRoot r;
    files::testing::failNth(Step::Write, 3);
    EXPECT_TRUE(files::writeLines(kFile, {"1"}));
    EXPECT_TRUE(files::appendLine(kFile, "2"));
    EXPECT_FALSE(files::appendLine(kFile, "3"));
    EXPECT_TRUE(files::appendLine(kFile, "4"));
    EXPECT_EQ(files::testing::done(Step::Write), 4);
    // Three flushes for four calls, because the failing append stopped before its fsync.
    EXPECT_EQ(files::testing::done(Step::Flush), 3);  // the failed write went no further
    EXPECT_EQ(files::testing::done(Step::Rename), 1);
    // The failed append's "3" never reached the file.
    EXPECT_EQ(r.root.bytes("c/VARELO/DADOS/X.TXT"), "1\r\n2\r\n4\r\n");
    files::testing::reset();
    EXPECT_EQ(files::testing::done(Step::Write), 0);
}

// A plain file named PROBLEMAS stops the log folder from being made. The write count stays 1, so
// the log's own write is not counted by the switch and cannot fail another step or log itself
// again.
TEST(ProblemsLog, ALogThatCannotBeWrittenIsNotLoggedAgain) {
    ProblemsRoot r;
    r.root.put("c/VARELO/PROBLEMAS", "a file where the folder should be");
    files::testing::failNth(Step::Write, 1);
    EXPECT_FALSE(files::writeLines(kFile, {"new"}));
    EXPECT_EQ(files::testing::done(Step::Write), 1);  // the log went around the file layer
    EXPECT_FALSE(plat::problems::note("x"));
    EXPECT_EQ(r.root.bytes("c/VARELO/PROBLEMAS"), "a file where the folder should be");
}

TEST(ProblemsLog, NamedByTheDayOfTheLine) {
    // Only the date names the file; 23:59:59 still gives that day.
    EXPECT_EQ(plat::problems::logPath({2026, 12, 3, 23, 59, 59}), R"(C:\VARELO\PROBLEMAS\PROBLEMAS_20261203.LOG)");
    ProblemsRoot r;
    // One day is 86,400,000 ms, so the next line goes to 2026-01-03 and into that day's file.
    r.clock.advanceMs(24 * 3600 * 1000);
    // CR and LF each become a space, so "linha" and "quebrada" end up two spaces apart on one
    // line. The "ç" is stored as the single Latin-1 byte \xE7.
    EXPECT_TRUE(plat::problems::note("linha\r\nquebrada ç"));
    EXPECT_EQ(r.root.bytes("c/VARELO/PROBLEMAS/PROBLEMAS_20260103.LOG"),
              "2026-01-03 08:00:00 linha  quebrada \xE7\r\n");
}
