#pragma once
// The setup loaders (ATUALIZA_SETUP): bring the setup files and the product base up to date
// from the server and load the tables.
#include "startup/context.h"
#include "ui/form.h"

namespace till {

// Loader of the closed-till screen. `screen` is that screen: its caption, its big label
// Label1 and its no-link picture Image2 are set here. Ends the program when the till's own
// SETUP2.CFG is missing.
void ATUALIZA_SETUP_FECHADO(Context& ctx, ui::Form& screen);

// Copies ITPA.TXT and SETUPC.TXT, and BASEPDV.TXT when the server's stamp is new, from the
// server's data folder; `bigLabel` shows the progress. Returns true when a new product base
// was copied. With `extraFiles` (sale screen) BASECLIENTE.TXT and SORTEIO.TXT come along.
bool refreshProductBase(Context& ctx, ui::Control* bigLabel, const std::string& idleText, bool extraFiles);

// Switches the display as SETUP2[6] says (0 640x480, 1 800x600, 2 1024x768; others: no change).
void MUDAR_RESOLUCAO_FROM_SETUP(Context& ctx);
// Picture-set number and large-screen mark from SETUP2[6] and SETUP2[7].
void choosePictureSet(Context& ctx);
// With SETUP2[55] "S" the accountant's SETUPC.TXT lines 1 to 10 replace the store
// identification (SETUP0[1..10]).
void applyAccountantIdentification(Context& ctx);

// Bound on the repeated copies of a loader (server file keeps differing, logo keeps missing).
inline constexpr int kLoaderAttempts = 3;

}  // namespace till
