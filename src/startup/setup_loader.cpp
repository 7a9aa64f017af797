#include "startup/setup_loader.h"

#include "platform/files.h"
#include "platform/text.h"
#include "startup/baspdv.h"
#include "startup/server_link.h"
#include "startup/setup_files.h"
#include "startup/setup_index.h"
#include "startup/version.h"

namespace till {

namespace files = plat::files;

namespace {

void closedTillCaption(Context& ctx, ui::Form& screen) {
    std::string caption = ctx.versionText + "  ";
    if (!ctx.SETUP2.startsWith(S2::PRINTER_MODE, "S")) caption += ctx.printerPort;
    if (ctx.SETUP1.is(S1::ROBOT_MODE)) caption = plat::Trim(caption) + "R";
    ctx.closedTillCaption = caption;
    screen.setCaption(caption);
}

// Copies a file from the server, the local copy deleted first.
void replaceFromServer(const std::string& from, const std::string& to) {
    files::remove(to);
    files::copy(from, to);
}

void refreshLogo(Context& ctx) {
    const std::string serverLogo = serverDataFile(ctx, "LOGO.BMP");
    for (int attempt = 0; attempt < kLoaderAttempts && !files::exists(serverLogo); ++attempt)
        files::copy(serverDataFile(ctx, "DIDUVEZ.BMP"), serverLogo);
    const auto serverDate = files::modified(serverLogo);
    if (!serverDate) return;
    const std::string localLogo = dataFile("LOGO.BMP");
    if (files::modified(localLogo) != serverDate) files::copy(serverLogo, localLogo);
}

}  // namespace

bool refreshProductBase(Context& ctx, ui::Control* bigLabel, const std::string& idleText, bool extraFiles) {
    auto copyCompanions = [&] {
        replaceFromServer(serverDataFile(ctx, "ITPA.TXT"), dataFile("ITPA.TXT"));
        replaceFromServer(serverDataFile(ctx, "SETUPC.TXT"), dataFile("SETUPC.TXT"));
        if (extraFiles) {
            if (ctx.SETUP0.is(S0::CUSTOMER_BASE) || ctx.SETUP0.is(S0::CUSTOMER_BASE, "T"))
                files::copy(serverDataFile(ctx, "BASECLIENTE.TXT"), dataFile("BASECLIENTE.TXT"));
            files::copy(serverDataFile(ctx, "SORTEIO.TXT"), dataFile("SORTEIO.TXT"));
        }
    };
    copyCompanions();
    const std::string serverBase = serverDataFile(ctx, "BASEPDV.TXT");
    bool copied = false;
    for (int attempt = 0; attempt < kLoaderAttempts && files::exists(serverBase); ++attempt) {
        const std::string serverStamp = stampOf(serverBase);
        const bool localMissing = !files::exists(dataFile("BASEPDV.TXT"));
        // A server base with an empty stamp never replaces the till's own.
        if (!localMissing && (serverStamp.empty() || serverStamp == stampOf(dataFile("BASEPDV.TXT")))) break;
        if (bigLabel) bigLabel->setText("ATUALIZANDO DADOS, AGUARDE.");
        copied = files::copy(serverBase, dataFile("BASEPDV.TXT")) || copied;
        copyCompanions();
        if (bigLabel) bigLabel->setText(idleText);
    }
    return copied;
}

void MUDAR_RESOLUCAO_FROM_SETUP(Context& ctx) {
    switch (ctx.SETUP2.integer(S2::SCREEN_SIZE)) {
    case 0: ctx.system.setDisplayMode(640, 480); break;
    case 1: ctx.system.setDisplayMode(800, 600); break;
    case 2: ctx.system.setDisplayMode(1024, 768); break;
    default: break;
    }
}

void choosePictureSet(Context& ctx) {
    int set = static_cast<int>(ctx.SETUP2.integer(S2::PICTURE_SET));
    if (set == 0) set = std::uniform_int_distribution<int>(1, 5)(ctx.random);
    ctx.pictureSet = set;
    ctx.largeScreenMark = ctx.SETUP2.integer(S2::SCREEN_SIZE) == 2 ? "1024" : "";
}

void applyAccountantIdentification(Context& ctx) {
    if (!ctx.SETUP2.is(S2::IDENTIFICATION_FROM_SETUPC)) return;
    auto lines = files::readLines(dataFile("SETUPC.TXT"));
    if (!lines) return;
    for (size_t i = 0; i < lines->size() && i < 10; ++i) ctx.SETUP0.set(static_cast<int>(i + 1), (*lines)[i]);
    CARREGAR_DADOS_DA_LOJA(ctx);
}

void ATUALIZA_SETUP_FECHADO(Context& ctx, ui::Form& screen) {
    if (!files::exists(dataFile("SETUP2.CFG"))) {
        ctx.ui.msgBox("Preciso que execute o configurador do PDV TRIVANO que fica no SERVIDOR e acione GRAVAR E SAIR.",
                      "Quelmar Sistemas");
        ctx.ui.end();
    }
    loadSETUP2(ctx);
    ctx.versionText = "V:" + std::to_string(kVersionMajor) + "." + std::to_string(kVersionRevision);
    ctx.printerPort = "LPT1";
    ui::Control* bigLabel = screen.find("Label1");

    for (int attempt = 1;; ++attempt) {
        loadSETUP1(ctx);
        if (attempt == 1 && (ctx.SETUP1.is(S1::ROBOT_MODE) || ctx.SETUP1.is(S1::START_ROBOT)))
            ctx.system.shell(std::string(kAppFolder) + "\\Robo_caixa.exe");
        closedTillCaption(ctx, screen);
        if (ctx.CONECTADO == "NAO") break;
        ctx.CONECTADO = "SIM";
        copySetup035FromServer(ctx, true);
        showNoLinkPicture(screen, false);
        if (!files::exists(serverFile(ctx, "SETUP1.CFG"))) {
            showNoLinkPicture(screen, true);
            ctx.CONECTADO = "NAO";
            break;
        }
        if (stampOf(serverFile(ctx, "SETUP1.CFG")) == ctx.SETUP1.stamp() || attempt >= kLoaderAttempts) {
            refreshProductBase(ctx, bigLabel, "CAIXA FECHADO", false);
            refreshLogo(ctx);
            break;
        }
        for (const char* name : {"SETUP1.CFG", "SETUP3.CFG", "SETUP5.CFG"}) files::copy(serverFile(ctx, name), dataFile(name));
        for (const char* name : {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"})
            files::copy(serverFile(ctx, name), dataFile(std::string("x") + name));
    }
    if (ctx.CONECTADO == "NAO") showNoLinkPicture(screen, true);
    MUDAR_RESOLUCAO_FROM_SETUP(ctx);
    choosePictureSet(ctx);
    applyAccountantIdentification(ctx);
}

}  // namespace till
