// Start-up before the first window: folders, decimal point, TRIVANO.CFG, the setup
// synchronisation with the server, the store identification and the program caption.
#include <clocale>
#include <string>

#include "startup/baspdv.h"
#include "core/setup_index.h"
#include "till_fixture.h"

using namespace till;
using namespace startup_test;
namespace files = plat::files;

namespace {

// Fixture for Main. It writes setup files on the server share and in the till's data folder, runs
// Main, and records two things: whether Main reached the closed-till callback, and whether it
// ended through ui::ProgramEnd.
class StartUp : public TillTest {
protected:
    // The server's SETUP0/3/5 with this stamp and name line.
    void serverSetup(const std::string& stamp, const std::string& name) {
        writeSetup(at(kServerData, "SETUP0.CFG"), stamp, {{1, name}, {21, "LOJA " + name}, {100, "S"}});
        writeFile(at(kServerData, "SETUP3.CFG"), {stamp, "1", "O", "ANA"});
        writeFile(at(kServerData, "SETUP5.CFG"), {stamp, "VENDEDOR " + name});
    }
    // A prefix of "x" writes the backup copies and an empty prefix writes the working copies. The
    // stamp goes on the first line, so each test can steer the stamp comparison against the
    // server.
    void localSetup(const std::string& prefix, const std::string& stamp, const std::string& name) {
        writeSetup(at(kTillData, prefix + "SETUP0.CFG"), stamp, {{1, name}});
        writeFile(at(kTillData, prefix + "SETUP3.CFG"), {stamp, "old"});
        writeFile(at(kTillData, prefix + "SETUP5.CFG"), {stamp, "old"});
    }
    // Runs Main; true when it reached the closed-till screen.
    bool runMain() {
        bool shown = false;
        try {
            Main(ctx, [&](Context&) { shown = true; });
        } catch (const ui::ProgramEnd&) {
            // Lets a test tell "ended through ProgramEnd" apart from "returned without showing the
            // screen".
            ended = true;
        }
        return shown;
    }
    bool ended = false;
};

// decimalPointIsDot must hold in the default locale and under every other locale the machine can
// switch to.
TEST(DecimalPoint, TheTillWritesTwoAndAHalfWithAPointWhateverTheLocale) {
    EXPECT_TRUE(decimalPointIsDot());
    // The C library's locale does not change how the till writes numbers.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* name : {"pt_BR.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        // A locale that is not installed is skipped rather than counted as a failure.
        if (!std::setlocale(LC_ALL, name)) continue;
        EXPECT_TRUE(decimalPointIsDot()) << name;
    }
    // Puts the saved locale back so later tests run under the locale they expect.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(StartUp, FirstStartCopiesTheServersFilesAndBackups) {
    // Spaces surround the server path so that the exact match with kServer below proves Main trims
    // the first line.
    writeFile(R"(C:\VARELO\TRIVANO.CFG)", {std::string("  ") + kServer + "  "});
    serverSetup("20260301", "LOJA NOVA");
    // ASSERT, because every later check needs Main to have reached the closed-till screen.
    ASSERT_TRUE(runMain());
    EXPECT_EQ(ctx.serverFolder, kServer);
    for (const char* name : {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"}) {
        EXPECT_EQ(text(at(kTillData, name)), text(at(kServerData, name))) << name;
        // On a first start the "x" backups match the server as well, not only the working copies.
        EXPECT_EQ(text(at(kTillData, std::string("x") + name)), text(at(kServerData, name))) << name;
    }
    EXPECT_EQ(ctx.SETUP0.stamp(), "20260301");
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA NOVA");
    // Forced to "N" whatever the file says.
    EXPECT_EQ(ctx.SETUP0.text(S0::RESEND_OFF), "N");
    EXPECT_EQ(ctx.store.nameLine, "LOJA NOVA");
    EXPECT_EQ(ctx.programCaption, "Trivano 2000 - LOJA LOJA NOVA");
    // The folders of the installed till.
    for (const char* folder : {R"(C:\VARELO\ENVIADAS)", R"(C:\VARELO\CANCELADAS)", R"(C:\VARELO\CONTINGENCIA)",
                               R"(C:\VARELO\PROBLEMAS)", R"(C:\TRV)", R"(C:\Q7NFCE\CUPOM)"})
        EXPECT_TRUE(files::isFolder(folder)) << folder;
    // Main also leaves winmm.txt holding "ok" and CR LF in the data folder.
    EXPECT_EQ(text(R"(C:\VARELO\DADOS\winmm.txt)"), "ok\r\n");
    // A successful first start shows no message box.
    EXPECT_TRUE(frontend.boxes.empty());
}

TEST_F(StartUp, UnreachableServerAndEmptyWorkingCopyTakeTheBackups) {
    // No server files exist under this share in the test root, so nothing can be copied from it.
    writeFile(R"(C:\VARELO\TRIVANO.CFG)", {R"(\\DESLIGADO\TRIVANO\)"});
    localSetup("x", "20260201", "LOJA DO BACKUP");
    // The working SETUP0 is empty, so Main takes the "x" backups. Afterwards each working file
    // equals its backup byte for byte.
    writeFile(at(kTillData, "SETUP0.CFG"), {});
    ASSERT_TRUE(runMain());
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA DO BACKUP");
    for (const char* name : {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"})
        EXPECT_EQ(text(at(kTillData, name)), text(at(kTillData, std::string("x") + name))) << name;
}

// The working stamp is older than the server's, so the server files replace the working files. The
// backups are left as they were on this path.
TEST_F(StartUp, NewerServerStampIsCopiedAndLoadedOnceBackupsKeepTheirContent) {
    writeFile(R"(C:\VARELO\TRIVANO.CFG)", {kServer});
    localSetup("", "20260101", "LOJA VELHA");
    localSetup("x", "20251201", "LOJA MAIS VELHA");
    const std::string backup = text(at(kTillData, "xSETUP0.CFG"));
    serverSetup("20260301", "LOJA NOVA");
    ASSERT_TRUE(runMain());
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA NOVA");
    EXPECT_EQ(text(at(kTillData, "SETUP3.CFG")), text(at(kServerData, "SETUP3.CFG")));
    EXPECT_EQ(text(at(kTillData, "xSETUP0.CFG")), backup);
    // The backup still holds what localSetup wrote: the stamp, then "old", each line ended by CR
    // LF.
    EXPECT_EQ(text(at(kTillData, "xSETUP3.CFG")), "20251201\r\nold\r\n");
}

// With equal stamps the local name stays loaded and no backup file is created.
TEST_F(StartUp, SameStampCopiesNothing) {
    writeFile(R"(C:\VARELO\TRIVANO.CFG)", {kServer});
    localSetup("", "20260301", "LOJA LOCAL");
    serverSetup("20260301", "LOJA NO SERVIDOR");
    ASSERT_TRUE(runMain());
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA LOCAL");
    EXPECT_FALSE(files::exists(at(kTillData, "xSETUP0.CFG")));
}

TEST_F(StartUp, ACopyThatKeepsFailingEndsTheLoopWithTheLocalFiles) {
    writeFile(R"(C:\VARELO\TRIVANO.CFG)", {kServer});
    serverSetup("20260301", "LOJA NOVA");
    // The working copy cannot be written (a folder stands in its place): the server's stamp
    // differs for ever.
    EXPECT_TRUE(files::makeFolders(at(kTillData, "SETUP0.CFG")));
    // Main must still reach the screen instead of retrying the copy for ever. The store name stays
    // empty, but RESEND_OFF is still forced to "N".
    ASSERT_TRUE(runMain());
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "");
    EXPECT_EQ(ctx.SETUP0.text(S0::RESEND_OFF), "N");
}

TEST_F(StartUp, TrivanoCfgAtTheRootOfDriveCIsMovedIntoTheProgramFolder) {
    // The file has a lower-case extension and sits at the drive root. Main deletes it there and
    // writes it into the program folder with CR LF.
    writeFile(R"(C:\TRIVANO.cfg)", {kServer});
    serverSetup("20260301", "LOJA");
    ASSERT_TRUE(runMain());
    EXPECT_FALSE(files::exists(R"(C:\TRIVANO.cfg)"));
    EXPECT_EQ(text(R"(C:\VARELO\TRIVANO.CFG)"), std::string(kServer) + "\r\n");
    EXPECT_EQ(ctx.serverFolder, kServer);
}

TEST_F(StartUp, MissingTrivanoCfgEndsWithTheMessage) {
    // With no TRIVANO.CFG, Main ends through ProgramEnd after exactly one message box.
    EXPECT_FALSE(runMain());
    EXPECT_TRUE(ended);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0],
              "QUELMAR SISTEMAS: PRIMEIRO, VOCÊ DEVE ACIONAR O CONFIGURADOR DO PDV QUE ESTÁ NO SERVIDOR E ACIONAR "
              "GRAVAR.");
}

TEST_F(StartUp, NoServerFolderAndNoServerStampEndWithTheMessage) {
    // An empty server folder makes "DADOS\SETUP0.CFG" the till's own file, here missing.
    writeFile(R"(C:\VARELO\TRIVANO.CFG)", {"   "});
    EXPECT_FALSE(runMain());
    EXPECT_TRUE(ended);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0],
              "QUELMAR SISTEMAS: PRIMEIRO, VOCÊ DEVE ACIONAR O CONFIGURADOR DO TRIVANO, CONFIGURACOES AVANCADAS E "
              "MANDAR GRAVAR.");
}

TEST_F(StartUp, StoreIdentificationAndCaption) {
    struct Case {
        std::string captionLine;
        std::string caption;
    };
    const Case cases[] = {
        {"  MERCADO CENTRAL  ", "Trivano 2000 - MERCADO CENTRAL"},
        {"", std::string("Trivano 2000 - Quelmar Sistemas de Computadores - ") + kSupportPhone},
        {"   ", std::string("Trivano 2000 - Quelmar Sistemas de Computadores - ") + kSupportPhone},
    };
    for (const auto& c : cases) {
        ctx.SETUP0.loadLines(setupLines("S", {{1, "LOJA"},
                                              {2, "LOJA LTDA"},
                                              {3, "12.345.678/0001-95"},
                                              {4, "111.222.333.444"},
                                              {5, "RUA A, 10"},
                                              {6, "CENTRO"},
                                              {7, "SÃO PAULO"},
                                              {8, "SP"},
                                              {9, "01000-000"},
                                              {10, "(11) 5555-0000"},
                                              {21, c.captionLine}}));
        CARREGAR_DADOS_DA_LOJA(ctx);
        EXPECT_EQ(ctx.programCaption, c.caption);
    }
    const auto& id = ctx.store;
    EXPECT_EQ(id.cnpj, "12.345.678/0001-95");
    EXPECT_EQ(id.cnpjDigits, "12345678000195");
    EXPECT_EQ(id.legalName, "LOJA LTDA");
    EXPECT_EQ(id.city, "SÃO PAULO");
    EXPECT_EQ(id.line10, "(11) 5555-0000");
}

}  // namespace
