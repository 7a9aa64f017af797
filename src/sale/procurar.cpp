/*
 * Routes Enter on the sale screen's input box. The typed text is first checked against a status
 * word, reserved "99999" codes, two service words and two link words, and each of those ends the
 * call. Service words write a mode to the service file and show a label for kServiceWordPauseMs
 * before the box is emptied. Link words switch ctx's connection fields and the no-link picture.
 * Any other non-empty text goes to item registration through the ItemSearch hooks; a hook left
 * empty is skipped.
 */
#include "sale/procurar.h"

#include "platform/files.h"
#include "platform/text.h"
#include "startup/server_link.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

namespace {

// How long a service label stays in the box; the clock's sleep holds the screen for that whole
// time.
constexpr int64_t kServiceWordPauseMs = 2000;

void writeServiceMode(const char* mode) { (void)plat::files::writeLines(kServiceStepFile, {mode}); }  // the service step stays as it was; failure logged

void setLetreiro(const ItemSearch& search, const std::string& text) {
    if (search.setLetreiro) search.setLetreiro(text);
}

// "CAL" typed as a code: automatic cancellation on.
void CAL(Context& ctx, ui::TextBox& box, const ItemSearch& search) {
    writeServiceMode("2");
    box.setText("CANC.AUTOM.");
    if (search.STATUS_DO_SERVICO) search.STATUS_DO_SERVICO();
    ctx.clock.sleepMs(kServiceWordPauseMs);
    box.setText("");
}

}  // namespace

void CAD(Context& ctx, ui::TextBox& box, const ItemSearch& search) {
    writeServiceMode("0");
    if (search.hideServiceBanner) search.hideServiceBanner();
    box.setText("CANCEL.DESL.");
    if (search.STATUS_DO_SERVICO) search.STATUS_DO_SERVICO();
    ctx.clock.sleepMs(kServiceWordPauseMs);
    box.setText("");
}

void DESCONECTAR(Context& ctx, ui::Form& saleScreen) {
    ctx.disconnectionMark = "DESCONECTADO";
    ctx.CONECTADO = "NAO";
    showNoLinkPicture(saleScreen, true);
}

void CONECTAR(Context& ctx, ui::Form& saleScreen, const ItemSearch& search) {
    ctx.disconnectionMark.clear();
    ctx.CONECTADO = "SIM";
    showNoLinkPicture(saleScreen, false);
    setLetreiro(search, "ATUALIZANDO DADOS, AGUARDE.");
    if (search.ATUALIZA_SETUP) search.ATUALIZA_SETUP();
    setLetreiro(search, "");
}

void PROCURAR(Context& ctx, ui::Form& saleScreen, ui::TextBox& box, ItemSearch& search) {
    const std::string text = box.text();
    // Words are compared trimmed and upper-cased, so " cad " acts as CAD; the "99999" and empty
    // tests below use the raw text.
    const std::string word = plat::UCase(plat::Trim(text));
    if (word == "INEXISTENTE") {
        playConfiguredSound(ctx, S1::WARNING_SOUND);
        box.setText("");
        return;
    }
    // A text that plat::IsNumeric accepts and that starts with "99999", such as "999991234", is
    // dropped: the box ends empty and nothing is registered.
    if (plat::IsNumeric(text) && plat::Left(text, 5) == "99999") {
        box.setText("99999");
        box.setText("");
        return;
    }
    if (word == "CAD") return CAD(ctx, box, search);
    if (word == "CAL") return CAL(ctx, box, search);
    if (word == "DESCONECTAR") {
        DESCONECTAR(ctx, saleScreen);
        box.setText("");
        return;
    }
    if (word == "CONECTAR") {
        // The box is emptied before the setup refresh starts, whereas DESCONECTAR empties it after
        // switching.
        box.setText("");
        CONECTAR(ctx, saleScreen, search);
        return;
    }
    // These words are tested before this point, so they still act while a search is in progress;
    // only registration waits.
    if (text.empty() || search.inProgress) return;
    // With no clubCustomer hook the customer counts as not a club customer, and PROCURAR_2 runs.
    if (search.clubCustomer && search.clubCustomer()) {
        if (search.PROCURAR_3) search.PROCURAR_3();
    } else if (search.PROCURAR_2) {
        search.PROCURAR_2();
    }
    // Cleared once the registration hook returns, so the next Enter is accepted.
    search.inProgress = false;
}

}  // namespace till
