#pragma once
// PROCURAR: what Enter does with the input box of the sale screen once the input interpreter
// has let it through: the status word "INEXISTENTE", reserved "99999" codes, the service words
// "CAD"/"CAL", the link words "DESCONECTAR"/"CONECTAR", and otherwise item registration.
#include <functional>
#include <string>

#include "core/context.h"
#include "startup/server_sync.h"
#include "ui/form.h"

namespace till {

// What PROCURAR needs from the sale screen, which owns one: the in-progress mark and hooks to
// the sale screen's procedures. A hook left empty skips its step.
struct ItemSearch {
    // Set by item registration once a product is found; Enter is ignored while it is set.
    bool inProgress = false;
    // Item registration: PROCURAR_3 (club price) when clubCustomer() answers true, else PROCURAR_2.
    std::function<void()> PROCURAR_2;
    std::function<void()> PROCURAR_3;
    // A customer name is set and the club-customer flag is set.
    std::function<bool()> clubCustomer;
    // LETREIRO := text, then shown (AVISO_DA_TELA).
    std::function<void(const std::string&)> setLetreiro;
    // The sale screen's setup refresh (ATUALIZA_SETUP of the sale screen).
    std::function<void()> ATUALIZA_SETUP;
    // The service label and cash limit (STATUS_DO_SERVICO), and hiding the service banner.
    std::function<void()> STATUS_DO_SERVICO;
    std::function<void()> hideServiceBanner;
};

// The service file is startup's kServiceStepFile: "0" service label hidden, "2" automatic
// receipt cancellation on.

// PROCURAR on the sale screen `saleScreen` and its input box `box` (Text1(0)).
void PROCURAR(Context& ctx, ui::Form& saleScreen, ui::TextBox& box, ItemSearch& search);

// "CAD": automatic cancellation off: SERVICO.TXT := "0", the service banner hidden, the box
// shows "CANCEL.DESL." for two seconds (no events meanwhile), then is emptied.
void CAD(Context& ctx, ui::TextBox& box, const ItemSearch& search);
// "DESCONECTAR": work without the server. The disconnection mark := "DESCONECTADO",
// CONECTADO := "NAO", the screen's no-link picture Image2 shown.
void DESCONECTAR(Context& ctx, ui::Form& saleScreen);
// "CONECTAR": back to the server. The mark cleared, CONECTADO := "SIM", Image2 hidden, and the
// setup refreshed under "ATUALIZANDO DADOS, AGUARDE."; the status line is then emptied.
void CONECTAR(Context& ctx, ui::Form& saleScreen, const ItemSearch& search);

}  // namespace till
