#pragma once
// What the till sends to and takes from the store server after its sales: the day's journals
// copied to the server folder (and to a second folder, a removable drive), the check for a new
// program version on the server, and the service step that runs after every closed sale.
#include <functional>
#include <string>

#include "core/context.h"
#include "ui/form.h"

namespace till {

// The service file C:\VARELO\DADOS\SERVICO.TXT: "2" switches on the automatic cancellation of
// every closed sale, "0" hides the sale screen's service label.
inline constexpr const char* kServiceStepFile = "C:\\VARELO\\DADOS\\SERVICO.TXT";
// The sibling program that installs a new version and starts the till again.
inline constexpr const char* kLauncher = "C:\\VARELO\\INICIAR_CAIXA.EXE";
inline constexpr const char* kRunningProgram = "C:\\VARELO\\VARELO.EXE";
inline constexpr const char* kPendriveProblem = "Problema no pendrive...";
inline constexpr const char* kUpdatingText = "ATUALIZANDO SISTEMA, AGUARDE";

// The journal transfer of the sale screen `screen` (its status line Label1(0) and no-link picture
// Image2). Counts one more call in `syncCounter`; copies only when the counter is 0 or has reached
// SETUP1[71] and the server answers. Nothing at all while the till works disconnected.
// True when the journals were copied to the transfer destination.
bool ATUALIZA_VENDAS(Context& ctx, ui::Form& screen, int& syncCounter);

// Where the transfer puts the journals: the server's LOG\CAIXAnnn\ (the background program's
// mirror in its mode).
std::string transferDestination(const Context& ctx);

// The program update check: a VARELO.EXE on the server whose file time differs from the running
// program's shows "ATUALIZANDO SISTEMA, AGUARDE", waits 5 seconds, starts the launcher and ends
// the program. True when it did so.
bool ATUALIZAR_VERSAO(Context& ctx, ui::Form& screen);

// The after-sale service step: creates the service file holding "0" when missing; with "2" the
// sale just closed is cancelled (`cancelLastSale`) 2 seconds later, once; then `statusOfService`.
void EM_SERVICO(Context& ctx, const std::function<void()>& cancelLastSale,
                const std::function<void()>& statusOfService);

}  // namespace till
