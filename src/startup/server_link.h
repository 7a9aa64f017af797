#pragma once
// Whether the store server can be reached: the till counts as connected when it can read the
// first line of the server's SETUP0.CFG.
#include "core/context.h"
#include "ui/form.h"

namespace till {

// Link check of the closed-till screen: refreshes SETUP0/3/5 from the server folder, reloads
// SETUP0, sets CONECTADO and the screen's no-link picture Image2.
void VERIFICA_CONEXAO_FECHADO(Context& ctx, ui::Form& screen);

// Link check of the sale screen: probes the server's data folder (SETUP2[2]); the status line
// Label1(0) shows "Procurando servidor..." meanwhile. No link: the sync counter goes to 0.
// In background-program mode nothing is checked.
void VERIFICA_CONEXAO_ABERTO(Context& ctx, ui::Form& screen, int& syncCounter);

// Shows or hides a screen's no-link picture (Image2), when it has one.
void showNoLinkPicture(ui::Form& screen, bool show);

// How many times the closed-till check copies the setup again while the local copy stays blank.
inline constexpr int kLinkCopyAttempts = 3;

}  // namespace till
