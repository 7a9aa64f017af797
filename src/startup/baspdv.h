#pragma once
// Start-up of the till (module BASPDV): folders, decimal point, server folder, setup
// synchronisation with the server, store identification, then the closed-till screen.
#include <functional>
#include <string>

#include "core/context.h"

namespace till {

// Paths of the installed till.
inline constexpr const char* kAppFolder = "C:\\VARELO";
inline constexpr const char* kDataFolder = "C:\\VARELO\\DADOS\\";
inline constexpr const char* kTrivanoCfg = "C:\\VARELO\\TRIVANO.CFG";

// Runs the start-up and shows the closed-till screen; `showClosedTill` is called last (it shows
// the form, whose load continues the start-up). Ends the program (ui::ProgramEnd) in the cases
// where the till cannot run.
void Main(Context& ctx, const std::function<void(Context&)>& showClosedTill);

// Copies of the system sound library beside the program (kept for the installed layout).
void COPIAR_WINMM(Context& ctx);
// True when numbers are written with a point as decimal separator.
bool decimalPointIsDot();
// Brings SETUP0/3/5 up to date from the server and loads SETUP0 (step 8 of the start-up).
void synchroniseSetup(Context& ctx);
// Store identification and program caption from SETUP0.
void CARREGAR_DADOS_DA_LOJA(Context& ctx);

// How many times a copy from the server is tried again when the local file still differs.
inline constexpr int kSyncAttempts = 5;

// Support telephone shown in the default program caption.
inline constexpr const char* kSupportPhone = "(11) 4000-2026";

}  // namespace till
