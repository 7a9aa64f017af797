// Start-up of the whole till on copies of the demo store: up to the closed-till screen, or to
// the message that stops it.
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "core/instance_lock.h"
#include "startup/key_map.h"
#include "core/setup_index.h"
#include "startup_fixture.h"

using namespace startup_e2e;
using namespace till;
namespace files = plat::files;

namespace {

// The exact output of a start that stops at the closed-till screen, followed by a show; several
// tests compare the whole output with it.
constexpr const char* kClosedTill =
    "FORM FECHADO shown\n"
    "FORM FECHADO\n"
    "Label2: SUPERMERCADO DEMONSTRAÇÃO\n"
    "Label5: nNNSNN\n"
    "Image1: C:\\VARELO\\DADOS\\LOGO.BMP\n"
    "Label1: CAIXA FECHADO\n"
    "Text1:\n";

// A till folder with no SETUP0.CFG is a new till: the start must copy the server files.
TEST_F(DemoStoreRun, FirstStartOnANewTillTakesEverythingFromTheServer) {
    ASSERT_FALSE(files::exists(at(kTillData, "SETUP0.CFG")));
    const auto r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, kClosedTill);
    for (const char* name : {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"}) {
        EXPECT_EQ(text(at(kTillData, name)), text(at(kServerData, name))) << name;
        // Each of these files is also kept under an x-prefixed name, and that copy must match the
        // server too.
        EXPECT_EQ(text(at(kTillData, std::string("x") + name)), text(at(kServerData, name))) << name;
    }
    for (const char* name : {"SETUP1.CFG", "BASEPDV.TXT", "SETUPC.TXT", "LOGO.BMP"})
        EXPECT_EQ(text(at(kTillData, name)), text(at(kServerData, name))) << name;
    // On a first start the key map file holds the default lines.
    EXPECT_EQ(files::readLines(kKeyMapFile), defaultKeyMapLines());
    EXPECT_EQ(r.caption, "Trivano 2000 - SUPERMERCADO DEMONSTRAÇÃO V:1.0  LPT1");
}

// The backups are put in place and SETUP0.CFG is emptied before the server is cut off, so only the
// x-prefixed copies can supply the settings.
TEST_F(DemoStoreRun, ServerUnreachableStartsOnTheBackups) {
    for (const char* name : {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"})
        ASSERT_TRUE(files::copy(at(kServerData, name), at(kTillData, std::string("x") + name)));
    ASSERT_TRUE(files::writeLines(at(kTillData, "SETUP0.CFG"), {}));
    // The server's files sit under root/unc, as the paths of the damaged-file cases show; removing
    // that tree makes the server unreachable.
    std::filesystem::remove_all(root / "unc");
    const auto r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    // No SETUP1 on the till yet (SETUP1[92] reads 0): the legal name.
    EXPECT_TRUE(has(r.out, "Label2: SUPERMERCADO DEMONSTRAÇÃO LTDA\n")) << r.out;
    EXPECT_TRUE(has(r.out, "Image2: C:\\VARELO\\DADOS\\SEM_LINK.BMP\n")) << r.out;
    // The empty SETUP0.CFG has been refilled from its backup.
    EXPECT_EQ(text(at(kTillData, "SETUP0.CFG")), text(at(kTillData, "xSETUP0.CFG")));
    EXPECT_FALSE(files::exists(at(kTillData, "BASEPDV.TXT")));
}

// The first run copies the server files; raising the server's stamp then makes the second run take
// the changed store name.
TEST_F(DemoStoreRun, NewerServerStampIsTakenAtTheNextStart) {
    ASSERT_EQ(run().status, 0);
    setFileLine(at(kServerData, "SETUP0.CFG"), 1, "20990101000000");
    setCell(at(kServerData, "SETUP0.CFG"), S0::STORE_NAME_LINE, "MERCADO NOVO");
    const auto r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.out, "Label2: MERCADO NOVO\n")) << r.out;
    EXPECT_EQ(text(at(kTillData, "SETUP0.CFG")), text(at(kServerData, "SETUP0.CFG")));
}

// Without TRIVANO.CFG the start shows only the message and ends.
TEST_F(DemoStoreRun, MissingTrivanoCfgEndsWithAMessage) {
    ASSERT_TRUE(files::remove(R"(C:\VARELO\TRIVANO.CFG)"));
    const auto r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "MSGBOX QUELMAR SISTEMAS: PRIMEIRO, VOCÊ DEVE ACIONAR O CONFIGURADOR DO PDV QUE ESTÁ NO SERVIDOR E "
              "ACIONAR GRAVAR. -> OK (default)\nEND\n");
}

// SETUP2.CFG is removed from the till folder, not from the server.
TEST_F(DemoStoreRun, MissingSetup2EndsWithAMessage) {
    ASSERT_TRUE(files::remove(at(kTillData, "SETUP2.CFG")));
    const auto r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "MSGBOX Quelmar Sistemas: Preciso que execute o configurador do PDV TRIVANO que fica no SERVIDOR e "
              "acione GRAVAR E SAIR. -> OK (default)\nEND\n");
}

// An InstanceLock held by the test itself counts as a running copy, so the start prints only END.
TEST_F(DemoStoreRun, SecondCopyEndsSilently) {
    InstanceLock running;
    ASSERT_TRUE(running.held());
    const auto r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "END\n");
}

// The same check across processes: the binary runs through popen on the same root, first while the
// lock is held and then after it is released.
TEST_F(DemoStoreRun, SecondCopyAsAnotherProcessEndsSilently) {
    // The varelo program on the same root while this process holds the lock, then after it.
    const std::string command = "printf 'show\\n' | '" + std::string(VARELO_BINARY) + "' --root '" +
                                root.dir().string() + "' --headless --now 2026-03-04T10:00:00 --script - 2>&1";
    auto varelo = [&] {
        std::string output;
        FILE* p = popen(command.c_str(), "r");
        // If popen fails the output stays empty and the expectation fails instead of the test
        // crashing.
        if (!p) return output;
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) output.append(buf, n);
        pclose(p);
        return output;
    };
    {
        InstanceLock running;
        ASSERT_TRUE(running.held());
        EXPECT_EQ(varelo(), "END\n");
    }
    // The lock was released when the scope closed, so this start reaches the closed-till screen.
    EXPECT_EQ(varelo(), kClosedTill);
}

// A TRIVANO.cfg at the root of drive C is moved into the program folder, and its content is
// checked with CRLF line ends.
TEST_F(DemoStoreRun, TrivanoCfgAtTheRootOfDriveCMovesIntoTheProgramFolder) {
    ASSERT_TRUE(files::rename(R"(C:\VARELO\TRIVANO.CFG)", R"(C:\TRIVANO.cfg)"));
    const auto r = run();
    EXPECT_EQ(r.out, kClosedTill) << r.err;
    EXPECT_FALSE(files::exists(R"(C:\TRIVANO.cfg)"));
    EXPECT_EQ(text(R"(C:\VARELO\TRIVANO.CFG)"), "\\\\SERVIDOR\\TRIVANO\\\r\n");
}

TEST_F(DemoStoreRun, ContingencySwitchIsOffAfterStartUp) {
    // SETUP0[100] "S" on the server: shown in lower case at the head of Label5 once forced to "N".
    setCell(at(kServerData, "SETUP0.CFG"), S0::RESEND_OFF, "S");
    const auto r = run();
    EXPECT_TRUE(has(r.out, "Label5: nNNSNN\n")) << r.out;
}

// A caption line of blanks only counts as empty.
TEST_F(DemoStoreRun, EmptyCaptionLineGivesTheProductCaption) {
    setCell(at(kServerData, "SETUP0.CFG"), S0::CAPTION_TEXT, "   ");
    const auto r = run();
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.caption, "Trivano 2000 - Quelmar Sistemas de Computadores - (11) 4000-2026 V:1.0  LPT1");
}

// The store's own map is written before each run: with N it is replaced by the default lines, and
// with S it is kept.
TEST_F(DemoStoreRun, KeyMapIsRewrittenOnlyWhenSetup2SaysN) {
    const std::vector<std::string> storeMap = {"118F7           SANGRIA", "112F1           AJUDA"};
    for (const std::string flag : {"N", "S"}) {
        ASSERT_TRUE(files::writeLines(kKeyMapFile, storeMap));
        setCell(at(kTillData, "SETUP2.CFG"), S2::KEEP_KEY_MAP, flag);
        const auto r = run();
        EXPECT_EQ(r.out, kClosedTill) << r.err;
        EXPECT_EQ(files::readLines(kKeyMapFile), flag == "N" ? defaultKeyMapLines() : storeMap) << flag;
    }
}

TEST_F(DemoStoreRun, DamagedSetupFilesStillStart) {
    // One line of 200000 characters, used for the overlong SETUP0 case.
    const std::string longLine(200000, 'X');
    struct Case {
        const char* what;
        const char* file;  // under the root
        // Cases with raw bytes build the string with an explicit length so embedded NUL bytes are
        // kept.
        std::string bytes;
    };
    const Case cases[] = {
        {"SETUP2 with two lines", "c/VARELO/DADOS/SETUP2.CFG", "1\r\n\\\\SERVIDOR\\TRIVANO\\\r\n"},
        {"SETUP2 with LF", "c/VARELO/DADOS/SETUP2.CFG", "1\n\\\\SERVIDOR\\TRIVANO\\\nx\n\n\n2\n"},
        {"SETUP2 with CR only", "c/VARELO/DADOS/SETUP2.CFG", "1\r\\\\SERVIDOR\\TRIVANO\\\r"},
        {"SETUP2 of bytes", "c/VARELO/DADOS/SETUP2.CFG", std::string("\x81\x00\xFF\r\n\x9D\x8D\r\n", 9)},
        {"SETUP2 empty", "c/VARELO/DADOS/SETUP2.CFG", ""},
        {"server SETUP0 with CR only", "unc/SERVIDOR/TRIVANO/DADOS/SETUP0.CFG", "NOVO\rLOJA CR\r"},
        {"server SETUP0 overlong", "unc/SERVIDOR/TRIVANO/DADOS/SETUP0.CFG", "NOVO\r\n" + longLine + "\r\n"},
        {"server SETUP0 of bytes", "unc/SERVIDOR/TRIVANO/DADOS/SETUP0.CFG",
         std::string("NOVO\r\n\x00\x81\xC3\xA9\r\n", 12)},
        {"server SETUP1 stamp only", "unc/SERVIDOR/TRIVANO/DADOS/SETUP1.CFG", "NOVO"},
        {"TRIVANO.CFG with blanks and LF", "c/VARELO/TRIVANO.CFG", "  \\\\SERVIDOR\\TRIVANO\\  \n"},
        {"key map of bytes", "c/VARELO/DADOS/TECLADO.TXT", std::string("\x00\x01\x02\r\n\xFF", 6)},
        {"server BASEPDV without lines", "unc/SERVIDOR/TRIVANO/DADOS/BASEPDV.TXT", ""},
    };
    // For every case the start must end with status 0 and show the closed-till screen; nothing
    // else about the output is checked.
    for (const auto& c : cases) {
        TempRoot fresh;
        std::filesystem::copy(kDemo, fresh.dir(), std::filesystem::copy_options::recursive);
        fresh.put(c.file, c.bytes);
        const auto r = run();
        EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
        EXPECT_TRUE(has(r.out, "FORM FECHADO shown\n")) << c.what << ": " << r.out;
    }
}

}  // namespace
