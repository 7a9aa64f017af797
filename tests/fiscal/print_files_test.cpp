// Print files: the wait for a free print folder, composing, the three hand-over ways and the
// second copy.
#include "fiscal/print_files.h"

#include "fiscal/pos_tags.h"
#include "fiscal_fixture.h"

namespace fiscal_test {
namespace {

// Fixture for the print-file tests. `counter` has to be declared before `turns`, because members
// are built in declaration order and `turns` binds to `counter`. Each turn of the peers bumps
// `looks`, so the tests can count how many times the print folder was looked at. Agent peers added
// in a test run in those same turns.
class PrintFiles : public FiscalTest {
protected:
    // Counts the looks at the print folder (one turn of the peers before each).
    FnPeer counter{[this] { ++looks; }};
    fiscal::ScopedPeer turns{counter};
    int64_t looks = 0;
    std::vector<std::string> notices;
    // Keeps every screen notice in the order it was shown, so a test can compare the whole list or
    // count it.
    fiscal::ScreenNotice notice = [this](const std::string& t) { notices.push_back(t); };
    // The path that `Staging::X` is expected to map to. It is used to check that composing writes
    // there and nowhere else.
    const std::string staging = "C:\\Q7NFCE\\acbr_comando_X.txt";
};

// With no print file waiting, the wait ends after a single look and the virtual clock never moves.
TEST_F(PrintFiles, AFreeFolderIsNoWait) {
    fiscal::checar_arquivo_autocom(ctx, notice);
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(clock.ticksMs(), 0);
}

TEST_F(PrintFiles, Setup2Line47SkipsTheWait) {
    setup2({{47, "S"}});
    put(kPrintFile, {"waiting"});
    fiscal::checar_arquivo_autocom(ctx, notice);
    EXPECT_EQ(looks, 0);
    EXPECT_TRUE(frontend.inputs.empty());
}

// The agent removes the file during the 500th turn, so the wait stops at that look. The pauses
// fall only between looks, which leaves 499 gaps. Integer division by `kLooksPerPause` gives the
// number of whole pauses taken, each `kPauseMs` long.
TEST_F(PrintFiles, WaitsUntilTheAgentTakesTheFileSleepingBetweenLooks) {
    put(kPrintFile, {"waiting"});
    FnPeer agent([&] {
        if (looks == 500) (void)plat::files::remove(kPrintFile);  // absent or not: the test needs it gone
    });
    fiscal::ScopedPeer agentTurns(agent);
    fiscal::checar_arquivo_autocom(ctx, notice);
    EXPECT_EQ(looks, 500);
    EXPECT_EQ(clock.ticksMs(), 499 / fiscal::kLooksPerPause * fiscal::kPauseMs);
    EXPECT_TRUE(frontend.inputs.empty());
}

// After `kPrintFolderLooks` looks with the file still there, the user is asked once. Answer "2"
// shows the no-printer notice and returns with the file left in place.
TEST_F(PrintFiles, After100000LooksAnswer2StopsWaiting) {
    put(kPrintFile, {"waiting"});
    frontend.replies = {"2"};
    fiscal::checar_arquivo_autocom(ctx, notice);
    EXPECT_EQ(looks, fiscal::kPrintFolderLooks);
    EXPECT_EQ(frontend.inputs,
              std::vector<std::string>{"VARELO: Impressora desconectada, deseja tentar novamente. 1-Sim , 2-Não"});
    EXPECT_EQ(notices, std::vector<std::string>{"ATENÇÃO, SEM IMPRESSORA."});
    EXPECT_TRUE(plat::files::exists(kPrintFile));  // the caller writes over it
    // The looks were spread over about five seconds of the clock.
    EXPECT_EQ(clock.ticksMs(), (fiscal::kPrintFolderLooks - 1) / fiscal::kLooksPerPause * fiscal::kPauseMs);
}

// Answer "1" starts a full second round of looks, and then the same question comes again. The two
// questions bring two notices, so a notice goes with each question whatever the answer.
TEST_F(PrintFiles, After100000LooksAnswer1CountsAgain) {
    put(kPrintFile, {"waiting"});
    frontend.replies = {"1", "2"};
    fiscal::checar_arquivo_autocom(ctx, notice);
    EXPECT_EQ(looks, 2 * fiscal::kPrintFolderLooks);
    EXPECT_EQ(frontend.inputs.size(), 2u);
    EXPECT_EQ(notices.size(), 2u);
}

// After "1" restarts the count, the agent takes the file 10 looks into the second round. The wait
// ends there without asking a second time.
TEST_F(PrintFiles, After100000LooksAnswer1KeepsWaitingForTheAgent) {
    put(kPrintFile, {"waiting"});
    frontend.replies = {"1"};
    FnPeer agent([&] {
        if (looks == fiscal::kPrintFolderLooks + 10) (void)plat::files::remove(kPrintFile);  // absent or not: the test needs it gone
    });
    fiscal::ScopedPeer agentTurns(agent);
    fiscal::checar_arquivo_autocom(ctx, notice);
    EXPECT_EQ(looks, fiscal::kPrintFolderLooks + 10);
    EXPECT_EQ(frontend.inputs.size(), 1u);
}

// Composing replaces the old staging content rather than adding to it, and ends each line with
// CRLF. It never creates the print file.
TEST_F(PrintFiles, ComposeReplacesTheStagingFile) {
    put(staging, {"an old document", "with two lines"});
    ASSERT_TRUE(fiscal::composePrintFile(ctx, fiscal::Staging::X, {"</zera><n>TITULO", "<c></ce>linha"}));
    EXPECT_EQ(text(staging), "</zera><n>TITULO\r\n<c></ce>linha\r\n");
    EXPECT_FALSE(plat::files::exists(kPrintFile));
}

// `Rename` moves the `XZ` staging file onto the print file, so the staging file is gone
// afterwards.
TEST_F(PrintFiles, HandOverByRename) {
    fiscal::composePrintFile(ctx, fiscal::Staging::XZ, {"a"});
    EXPECT_TRUE(fiscal::handOver(ctx, fiscal::Staging::XZ, fiscal::HandOver::Rename));
    EXPECT_EQ(text(kPrintFile), "a\r\n");
    EXPECT_FALSE(plat::files::exists("C:\\Q7NFCE\\acbr_comando_xz.txt"));
}

// `Copy` keeps the staging file and gives the peers exactly one turn straight after the copy.
TEST_F(PrintFiles, HandOverByCopy) {
    fiscal::composePrintFile(ctx, fiscal::Staging::S58, {"b"});
    const int64_t before = looks;
    EXPECT_TRUE(fiscal::handOver(ctx, fiscal::Staging::S58, fiscal::HandOver::Copy));
    EXPECT_EQ(looks, before + 1);  // the agent gets its turn at once
    EXPECT_EQ(text(kPrintFile), "b\r\n");
    EXPECT_EQ(text("C:\\Q7NFCE\\acbr_comando_58.txt"), "b\r\n");
}

// Through the reprint copy, the print file gets the text, the staging file stays, and no reprint
// copy is left behind. The same holds for `X` (bak) and `TefCliente` (bakTefCliente).
TEST_F(PrintFiles, HandOverThroughTheReprintCopy) {
    fiscal::composePrintFile(ctx, fiscal::Staging::X, {"danfe"});
    EXPECT_TRUE(fiscal::handOver(ctx, fiscal::Staging::X, fiscal::HandOver::ThroughReprintCopy));
    EXPECT_EQ(text(kPrintFile), "danfe\r\n");
    EXPECT_EQ(text(staging), "danfe\r\n");  // left for archiving
    EXPECT_FALSE(plat::files::exists("C:\\Q7NFCE\\acbr_comando_bak.txt"));

    // The print file from the first hand-over is removed, so the second hand-over starts with the
    // print folder free.
    fiscal::composePrintFile(ctx, fiscal::Staging::TefCliente, {"via cliente"});
    (void)plat::files::remove(kPrintFile);  // absent or not: the test needs it gone
    EXPECT_TRUE(fiscal::handOver(ctx, fiscal::Staging::TefCliente, fiscal::HandOver::ThroughReprintCopy));
    EXPECT_EQ(text(kPrintFile), "via cliente\r\n");
    EXPECT_FALSE(plat::files::exists("C:\\Q7NFCE\\acbr_comando_bakTefCliente.txt"));
}

// The first step writes only the reprint copy. The print file appears only at the second step,
// `handOverReprintCopy`.
TEST_F(PrintFiles, TheDanfeWayInTwoSteps) {
    fiscal::composePrintFile(ctx, fiscal::Staging::X, {"danfe"});
    ASSERT_TRUE(fiscal::copyToReprintCopy(ctx, fiscal::Staging::X, fiscal::ReprintCopy::Bak));
    EXPECT_EQ(text("C:\\Q7NFCE\\acbr_comando_bak.txt"), "danfe\r\n");
    EXPECT_FALSE(plat::files::exists(kPrintFile));  // the print question comes in between
    ASSERT_TRUE(fiscal::handOverReprintCopy(ctx, fiscal::ReprintCopy::Bak));
    EXPECT_EQ(text(kPrintFile), "danfe\r\n");
}

// The agent takes the print file whenever one is present and records its first line along with the
// clock time. The first copy is taken on the first turn at 0 ms. `printSecondCopy` waits for that,
// then copies the staging file again, and the agent takes the second copy at 400 ms.
TEST_F(PrintFiles, SecondCopyWaitsForTheFirstThenCopiesAgain) {
    fiscal::composePrintFile(ctx, fiscal::Staging::S58, {"sangria"});
    fiscal::handOver(ctx, fiscal::Staging::S58, fiscal::HandOver::Copy);
    std::vector<std::string> printed;
    FnPeer agent([&] {
        if (auto lines = plat::files::readLines(kPrintFile)) {
            printed.push_back((*lines)[0] + "@" + std::to_string(clock.ticksMs()));
            (void)plat::files::remove(kPrintFile);  // absent or not: the test needs it gone
        }
    });
    fiscal::ScopedPeer agentTurns(agent);
    EXPECT_TRUE(fiscal::printSecondCopy(ctx, fiscal::Staging::S58, notice));
    EXPECT_EQ(printed, (std::vector<std::string>{"sangria@0", "sangria@400"}));
}

// Writing directly leaves exactly one file in the print folder, so no staging file is involved.
TEST_F(PrintFiles, WritingThePrintFileDirectly) {
    EXPECT_TRUE(fiscal::writePrintFile(ctx, {"<c></ce>ITEM 1"}));
    EXPECT_EQ(text(kPrintFile), "<c></ce>ITEM 1\r\n");
    EXPECT_EQ(plat::files::list(kPrintFolder), std::vector<std::string>{"acbr_comando.txt"});
}

// `qrLine` prefixes the text with "</ce>" and wraps it in qrcode tags unchanged.
TEST(PosTags, QrLine) { EXPECT_EQ(fiscal::tag::qrLine("http://x?p=1"), "</ce><qrcode>http://x?p=1</qrcode>"); }

}  // namespace
}  // namespace fiscal_test
