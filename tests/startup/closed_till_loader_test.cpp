// The closed-till screen's link check and setup loader (VERIFICA_CONEXAO and ATUALIZA_SETUP of
// FECHADO) on a bare form with the controls they use.
#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "startup/server_link.h"
#include "core/setup_index.h"
#include "startup/setup_loader.h"
#include "till_fixture.h"

using namespace till;
using namespace startup_test;
namespace files = plat::files;

namespace {

// Builds a bare FECHADO form with Label1 and a hidden Image2. Image2 becomes visible when there is
// no link. The fixture then writes a local SETUP2 and a full set of server files, each stamped
// with a "-2" value.
class ClosedTillLoader : public TillTest {
protected:
    ClosedTillLoader() {
        screen.add<ui::Label>("Label1").setText("CAIXA FECHADO");
        screen.add<ui::Picture>("Image2").setVisible(false);
        serverFolder();
        // The later tests vary these SETUP2 lines: 1 is the till number, 2 the server folder, 6
        // the screen size, 7 the picture set and 26 the printer mode.
        writeSetup2({{1, "3"}, {2, kServer}, {6, "9"}, {7, "3"}, {26, "N"}, {50, "N"}});
        writeSetup(at(kServerData, "SETUP0.CFG"), "S0-2", {{1, "LOJA"}});
        writeSetup(at(kServerData, "SETUP1.CFG"), "S1-2", {{1, "BEM-VINDO"}, {2, "NOVO"}, {11, "R$"}});
        writeFile(at(kServerData, "SETUP3.CFG"), {"S3-2", "operadores"});
        writeFile(at(kServerData, "SETUP5.CFG"), {"S5-2", "vendedores"});
        writeFile(at(kServerData, "BASEPDV.TXT"), {"BASE-2", "produto"});
        writeFile(at(kServerData, "ITPA.TXT"), {"itpa"});
        writeFile(at(kServerData, "SETUPC.TXT"), {"CONTADOR"});
        writeFile(at(kServerData, "LOGO.BMP"), {"BM logo"});
    }
    // Returns false only when ATUALIZA_SETUP_FECHADO ends the program through ProgramEnd.
    bool load() {
        try {
            ATUALIZA_SETUP_FECHADO(ctx, screen);
        } catch (const ui::ProgramEnd&) {
            return false;
        }
        return true;
    }
    // Image2 is the no-link picture, hidden when the fixture is built.
    bool noLinkShown() const { return screen.at("Image2").visible(); }
    ui::Form screen{ui, "FECHADO"};
};

// The local SETUP0 has the same stamp as the server's, yet the link check still copies the setup
// files and reloads SETUP0. It creates no backups.
TEST_F(ClosedTillLoader, LinkCheckCopiesTheSetupEveryTimeAndLoadsSetup0) {
    writeSetup(at(kTillData, "SETUP0.CFG"), "S0-2", {{1, "LOJA LOCAL"}});
    VERIFICA_CONEXAO_FECHADO(ctx, screen);
    EXPECT_EQ(ctx.CONECTADO, "SIM");
    EXPECT_FALSE(noLinkShown());
    // Copied although the stamps were equal.
    EXPECT_EQ(text(at(kTillData, "SETUP0.CFG")), text(at(kServerData, "SETUP0.CFG")));
    EXPECT_EQ(text(at(kTillData, "SETUP5.CFG")), "S5-2\r\nvendedores\r\n");
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA");
    EXPECT_FALSE(files::exists(at(kTillData, "xSETUP0.CFG")));

    // Points at a share absent from the test root, so the second link check fails. SETUP0 keeps
    // what the first check loaded.
    ctx.serverFolder = R"(\\DESLIGADO\TRIVANO\)";
    VERIFICA_CONEXAO_FECHADO(ctx, screen);
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_TRUE(noLinkShown());
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA");
}

TEST_F(ClosedTillLoader, LinkCheckOnItsOwnDriveStopsCopyingABlankSetup) {
    // The till is its own server ("C:\") and C:\DADOS\SETUP0.CFG starts with a blank line.
    ctx.serverFolder = "c:\\";
    writeFile(R"(C:\DADOS\SETUP0.CFG)", {"", "LOJA"});
    // The blank stamp counts as no link. SETUP0 still shows "LOJA" in its name line.
    VERIFICA_CONEXAO_FECHADO(ctx, screen);
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_TRUE(noLinkShown());
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA");
}

TEST_F(ClosedTillLoader, NewSetup1StampIsCopiedAndLoadedBeforeTheDerivedValues) {
    writeSetup(at(kTillData, "SETUP1.CFG"), "S1-1", {{1, "VELHO"}, {2, "VELHO"}});
    ctx.CONECTADO = "SIM";
    ASSERT_TRUE(load());
    EXPECT_EQ(text(at(kTillData, "SETUP1.CFG")), text(at(kServerData, "SETUP1.CFG")));
    EXPECT_EQ(ctx.SETUP1.stamp(), "S1-2");
    EXPECT_EQ(ctx.messageTable[0], "BEM-VINDO");
    EXPECT_EQ(ctx.messageTable[1], "NOVO");
    EXPECT_EQ(ctx.taxTextPrefix, " R$");
    EXPECT_EQ(ctx.tillNumber, "3");
    for (const char* name : {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"}) {
        EXPECT_EQ(text(at(kTillData, name)), text(at(kServerData, name))) << name;
        EXPECT_EQ(text(at(kTillData, std::string("x") + name)), text(at(kServerData, name))) << name;
    }
    // The product base and its companions, the logo with the server's date.
    EXPECT_EQ(text(at(kTillData, "BASEPDV.TXT")), "BASE-2\r\nproduto\r\n");
    EXPECT_EQ(text(at(kTillData, "ITPA.TXT")), "itpa\r\n");
    EXPECT_EQ(text(at(kTillData, "SETUPC.TXT")), "CONTADOR\r\n");
    // The logo is compared by modification time, which the copy must carry over from the server
    // file.
    EXPECT_EQ(files::modified(at(kTillData, "LOGO.BMP")), files::modified(at(kServerData, "LOGO.BMP")));
    // Label1 ends the load showing the same text it started with.
    EXPECT_EQ(screen.label("Label1").text(), "CAIXA FECHADO");
    EXPECT_EQ(ctx.CONECTADO, "SIM");
    EXPECT_FALSE(noLinkShown());
}

TEST_F(ClosedTillLoader, Setup1WithTheSameStampIsNotCopied) {
    writeSetup(at(kTillData, "SETUP1.CFG"), "S1-2", {{1, "LOCAL"}});
    ctx.CONECTADO = "SIM";
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.messageTable[0], "LOCAL");
    EXPECT_EQ(text(at(kTillData, "SETUP1.CFG")), "S1-2\r\nLOCAL\r\n");
}

// The server's SETUP2 has different content, yet the local file and the loaded till number stay
// unchanged.
TEST_F(ClosedTillLoader, Setup2IsNeverTakenFromTheServer) {
    writeFile(at(kTillData, "SETUP2.CFG"), {"3", kServer});
    writeFile(at(kServerData, "SETUP2.CFG"), {"99", "OUTRO"});
    ctx.CONECTADO = "SIM";
    ASSERT_TRUE(load());
    EXPECT_EQ(text(at(kTillData, "SETUP2.CFG")), std::string("3\r\n") + kServer + "\r\n");
    EXPECT_EQ(ctx.SETUP2.text(S2::TILL_NUMBER), "3");
}

// With CONECTADO set to "NAO", nothing is copied, not even the product base or the backups, and
// the no-link picture is shown.
TEST_F(ClosedTillLoader, NoLinkUsesTheLocalFilesOnly) {
    writeSetup(at(kTillData, "SETUP1.CFG"), "S1-1", {{1, "LOCAL"}});
    ctx.CONECTADO = "NAO";
    ASSERT_TRUE(load());
    EXPECT_TRUE(noLinkShown());
    EXPECT_EQ(ctx.messageTable[0], "LOCAL");
    EXPECT_FALSE(files::exists(at(kTillData, "BASEPDV.TXT")));
    EXPECT_FALSE(files::exists(at(kTillData, "xSETUP0.CFG")));
}

// A server without SETUP1 turns "SIM" into "NAO" before anything else is copied.
TEST_F(ClosedTillLoader, ServerWithoutSetup1MeansNoLink) {
    (void)files::remove(at(kServerData, "SETUP1.CFG"));  // absent or not: the test needs it gone
    ctx.CONECTADO = "SIM";
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_TRUE(noLinkShown());
    EXPECT_FALSE(files::exists(at(kTillData, "BASEPDV.TXT")));
}

// Copies happen when there is no local base at all. Otherwise they happen only when the server
// stamp is not empty and differs from the local stamp.
TEST_F(ClosedTillLoader, ProductBaseFollowsTheServerStamp) {
    struct Case {
        const char* what;
        std::vector<std::string> local;  // empty: no local base
        std::string serverStamp;
        bool copied;
    };
    const Case cases[] = {
        {"no local base", {}, "BASE-2", true},
        {"no local base, empty server stamp", {}, "", true},
        {"other stamp", {"BASE-1", "velho"}, "BASE-2", true},
        {"same stamp", {"BASE-2", "meu"}, "BASE-2", false},
        {"empty server stamp", {"BASE-1", "meu"}, "", false},
        {"blank server stamp over a blank local one", {"", "meu"}, "", false},
    };
    for (const auto& c : cases) {
        (void)files::remove(at(kTillData, "BASEPDV.TXT"));  // absent or not: the test needs it gone
        if (!c.local.empty()) writeFile(at(kTillData, "BASEPDV.TXT"), c.local);
        writeFile(at(kServerData, "BASEPDV.TXT"), {c.serverStamp, "do servidor"});
        // Both are set again each round because refreshProductBase reads them.
        ctx.SETUP2.loadLines({"3", kServer});
        ctx.serverFolder = kServer;
        // The return value reports whether a copy happened. The text of the file and of Label1 are
        // checked against the same expectation.
        EXPECT_EQ(refreshProductBase(ctx, &screen.label("Label1"), "CAIXA FECHADO", false), c.copied) << c.what;
        EXPECT_EQ(text(at(kTillData, "BASEPDV.TXT")).find("do servidor") != std::string::npos, c.copied) << c.what;
        EXPECT_EQ(screen.label("Label1").text(), "CAIXA FECHADO") << c.what;
    }
}

// When LOGO.BMP is missing from the server, DIDUVEZ.BMP is first copied to LOGO.BMP on the server
// and then to the till.
TEST_F(ClosedTillLoader, LogoIsCopiedWhenItsDateDiffersAndMadeFromDiduvezWhenMissing) {
    ctx.CONECTADO = "SIM";
    (void)files::remove(at(kServerData, "LOGO.BMP"));  // absent or not: the test needs it gone
    writeFile(at(kServerData, "DIDUVEZ.BMP"), {"BM diduvez"});
    ASSERT_TRUE(load());
    EXPECT_EQ(text(at(kServerData, "LOGO.BMP")), "BM diduvez\r\n");
    EXPECT_EQ(text(at(kTillData, "LOGO.BMP")), "BM diduvez\r\n");
    // Same date: the local logo is left alone.
    ASSERT_TRUE(files::writeLines(at(kTillData, "LOGO.BMP"), {"BM local"}));
    {
        // mapPath turns the Windows path into a real path. Giving the local file the server's
        // write time makes both dates equal.
        const auto server = plat::mapPath(at(kServerData, "LOGO.BMP"));
        const auto local = plat::mapPath(at(kTillData, "LOGO.BMP"));
        std::filesystem::last_write_time(*local, std::filesystem::last_write_time(*server));
    }
    ASSERT_TRUE(load());
    EXPECT_EQ(text(at(kTillData, "LOGO.BMP")), "BM local\r\n");
    // Neither LOGO.BMP nor DIDUVEZ.BMP on the server: the load still ends.
    (void)files::remove(at(kServerData, "LOGO.BMP"));  // absent or not: the test needs it gone
    (void)files::remove(at(kServerData, "DIDUVEZ.BMP"));  // absent or not: the test needs it gone
    ASSERT_TRUE(load());
    EXPECT_EQ(text(at(kTillData, "LOGO.BMP")), "BM local\r\n");
}

// A robot flag of "S" appends "R". Printer mode "N" adds two spaces and "LPT1", "SPE" adds only
// the two spaces, and "S" adds nothing.
TEST_F(ClosedTillLoader, CaptionShowsVersionAndPrinter) {
    struct Case {
        std::string printerMode, robot;
        std::string caption;
    };
    const Case cases[] = {
        {"N", "N", "V:1.0  LPT1"},
        {"SPE", "N", "V:1.0  "},
        {"N", "S", "V:1.0  LPT1R"},
        {"S", "S", "V:1.0R"},
    };
    for (const auto& c : cases) {
        writeSetup2({{1, "3"}, {2, kServer}, {26, c.printerMode}});
        writeSetup(at(kTillData, "SETUP1.CFG"), "S1-2", {{96, c.robot}});
        ctx.CONECTADO = "NAO";
        ASSERT_TRUE(load());
        EXPECT_EQ(screen.caption(), c.caption) << c.printerMode << c.robot;
        EXPECT_EQ(ctx.closedTillCaption, c.caption);
    }
}

TEST_F(ClosedTillLoader, RobotStartsOnceEvenWhenANewerSetup1AsksForIt) {
    writeSetup(at(kTillData, "SETUP1.CFG"), "S1-1", {{98, "N"}});
    writeSetup(at(kServerData, "SETUP1.CFG"), "S1-2", {{96, "N"}, {98, "S"}});
    ctx.CONECTADO = "SIM";
    ASSERT_TRUE(load());
    EXPECT_EQ(std::count(system.log().begin(), system.log().end(), R"(SHELL C:\VARELO\Robo_caixa.exe)"), 1);
}

TEST_F(ClosedTillLoader, ScreenSizeAndPictureSet) {
    struct Case {
        std::string size;
        const char* display;  // nullptr: left alone
        std::string mark;
    };
    const Case cases[] = {
        {"0", "DISPLAY 640x480", ""},
        {"1", "DISPLAY 800x600", ""},
        {"2", "DISPLAY 1024x768", "1024"},
        {"7", nullptr, ""},
        {"", "DISPLAY 640x480", ""},
    };
    for (const auto& c : cases) {
        writeSetup2({{1, "3"}, {6, c.size}, {7, "3"}});
        const size_t before = system.log().size();
        ctx.CONECTADO = "NAO";
        ASSERT_TRUE(load());
        if (c.display) {
            ASSERT_EQ(system.log().size(), before + 1) << c.size;
            EXPECT_EQ(system.log().back(), c.display);
        } else {
            EXPECT_EQ(system.log().size(), before) << c.size;
        }
        EXPECT_EQ(ctx.largeScreenMark, c.mark);
        EXPECT_EQ(ctx.pictureSet, 3);
    }
    writeSetup2({{1, "3"}, {7, "0"}});
    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(load());
        drawn.insert(ctx.pictureSet);
    }
    EXPECT_GT(drawn.size(), 1u);
    EXPECT_GE(*drawn.begin(), 1);
    EXPECT_LE(*drawn.rbegin(), 5);
}

TEST_F(ClosedTillLoader, AccountantLinesReplaceTheStoreIdentificationWhenAsked) {
    ctx.SETUP0.loadLines(setupLines("S0", {{1, "LOJA"}, {2, "LOJA LTDA"}, {3, "11.111.111/0001-11"}, {4, "IE"},
                                           {5, "RUA"}, {10, "FONE"}, {21, "CAPTION"}}));
    writeFile(at(kTillData, "SETUPC.TXT"), {"CONTADOR", "CONTADOR LTDA", "22.222.222/0001-22", "IE2"});
    for (const std::string flag : {"N", "S"}) {
        writeSetup2({{1, "3"}, {55, flag}});
        ctx.CONECTADO = "NAO";
        ASSERT_TRUE(load());
        const bool taken = flag == "S";
        EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), taken ? "CONTADOR" : "LOJA");
        EXPECT_EQ(ctx.SETUP0.text(S0::STATE_REGISTRATION), taken ? "IE2" : "IE");
        EXPECT_EQ(ctx.SETUP0.text(S0::STREET_AND_NUMBER), "RUA");
        EXPECT_EQ(ctx.SETUP0.text(S0::STORE_HEADER_LINE), "FONE");
        EXPECT_EQ(ctx.SETUP0.text(S0::CAPTION_TEXT), "CAPTION");
    }
    EXPECT_EQ(ctx.store.cnpjDigits, "22222222000122");
}

TEST_F(ClosedTillLoader, MissingSetup2EndsWithTheMessage) {
    (void)files::remove(at(kTillData, "SETUP2.CFG"));  // absent or not: the test needs it gone
    // Without a local SETUP2 the loader ends through ProgramEnd after exactly one message box.
    EXPECT_FALSE(load());
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0],
              "Quelmar Sistemas: Preciso que execute o configurador do PDV TRIVANO que fica no SERVIDOR e acione "
              "GRAVAR E SAIR.");
}

}  // namespace
