/*
 * Link checks for the closed-till and sale screens: the till counts as connected when the first
 * line of the server's SETUP0.CFG reads non-blank. Each check writes CONECTADO ("SIM"/"NAO") into
 * the shared context and shows Image2 while there is no link.
 */
#include "startup/server_link.h"

#include "platform/text.h"
#include "startup/setup_files.h"
#include "core/setup_index.h"

namespace till {

void showNoLinkPicture(ui::Form& screen, bool show) {
    if (ui::Control* c = screen.find("Image2")) c->setVisible(show);
}

void VERIFICA_CONEXAO_FECHADO(Context& ctx, ui::Form& screen) {
    ctx.CONECTADO = "NAO";
    const std::string serverStamp = plat::Trim(stampOf(serverFile(ctx, "SETUP0.CFG")));
    if (!serverStamp.empty()) copySetup035FromServer(ctx, false);
    // A till whose server folder is its own drive C: copies again while the copy is blank.
    for (int attempt = 1; attempt < kLinkCopyAttempts; ++attempt) {
        const std::string localStamp = plat::Trim(stampOf(dataFile("SETUP0.CFG")));
        if (!localStamp.empty() || plat::UCase(ctx.serverFolder) != "C:\\") break;
        copySetup035FromServer(ctx, false);
    }
    loadSETUP0(ctx);
    // CONECTADO follows the server stamp read before any copy, not the local copy's stamp.
    ctx.CONECTADO = serverStamp.empty() ? "NAO" : "SIM";
    showNoLinkPicture(screen, serverStamp.empty());
}

void VERIFICA_CONEXAO_ABERTO(Context& ctx, ui::Form& screen, int& syncCounter) {
    // In robot mode CONECTADO keeps whatever value it had.
    if (ctx.SETUP1.is(S1::ROBOT_MODE)) return;
    ctx.CONECTADO = "NAO";
    ui::Control* status = screen.find("Label1", 0);
    const std::string remembered = status ? status->text() : std::string();
    if (status) status->setText("Procurando servidor...");
    const std::string probe = plat::Trim(stampOf(serverDataFile(ctx, "SETUP0.CFG")));
    if (!probe.empty()) {
        ctx.CONECTADO = "SIM";
        showNoLinkPicture(screen, false);
        if (status) status->setText(remembered);
    } else {
        showNoLinkPicture(screen, true);
        // Without a link, Label1 keeps "Procurando servidor..." instead of its former text.
        syncCounter = 0;
    }
}

}  // namespace till
