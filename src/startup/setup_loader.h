#pragma once
// The setup loaders (ATUALIZA_SETUP): bring the setup files and the product base up to date
// from the server and load the tables. One for the closed-till screen, one for the sale screen.
#include <functional>
#include <string>
#include <vector>

#include "core/context.h"
#include "ui/form.h"

namespace till {

// Loader of the closed-till screen. `screen` is that screen: its caption, its big label
// Label1 and its no-link picture Image2 are set here. Ends the program when the till's own
// SETUP2.CFG is missing.
void ATUALIZA_SETUP_FECHADO(Context& ctx, ui::Form& screen);

// What the sale screen keeps for its setup refresh; the sale screen owns one.
struct SaleScreenSync {
    // Counts closings and transfer attempts since the last full refresh. The loader refreshes
    // fully when it is 0 or has reached SETUP1[71], and then sets it to 1.
    int syncCounter = 0;
    // Names of the payment modalities (SETUP_M.CFG, trimmed), in the order of the modality grid.
    std::vector<std::string> modalities;
    // Path of the NFC-e counter file, named by the sale screen's load; "" until then (nothing
    // is created).
    std::string nfceCounterFile;
    // Rebuilds the sale screen's product list after a new BASEPDV.TXT was copied.
    std::function<void()> CRIALISTAGEM;
};

// Loader of the sale screen. `screen` is the sale screen; the controls it has among Label1(0)
// (status line), Image2 (no link), List3 (employees), Label8 (employee hint), Label10
// (quantity hint) and GRID_PAG_MODALIDADES (modality grid) are set. Ends the program when
// SETUP2.CFG is missing, or when the server is reachable and has no SETUPC.TXT.
void ATUALIZA_SETUP_ABERTO(Context& ctx, ui::Form& screen, SaleScreenSync& state);

// Creates the NFC-e counter file `path` when it does not exist: series SETUP2[42] as a number,
// today's date, number "000000000". Nothing when `path` is "".
void ensureNfceCounterFile(Context& ctx, const std::string& path);

// One entry of the employee list from a FUNC.TXT line: characters 1-5 (number), 6-44 (name),
// then the password decoded from character 45 on, each pair of digits the code of one
// character. A pair that is not two digits (a lone last digit, blanks) is left out.
std::string employeeListEntry(const std::string& funcLine);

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
// The quantity hint Label10 of `screen`: "QUANT. LIMITADA A n PRODUTOS" ("1 PRODUTO"), shown
// while SETUP1's quantity limit is 1 or more.
void showQuantityHint(Context& ctx, ui::Form& screen);

// Bound on the repeated copies of a loader (server file keeps differing, logo keeps missing).
inline constexpr int kLoaderAttempts = 3;

// The server's mirror kept by the background program Robo_caixa.exe (SETUP1[96] "S").
inline constexpr const char* kRobotFolder = "c:\\varelo\\robo\\";

// Status texts of the sale-screen loader.
inline constexpr const char* kLoaderWaitText = "   A   G   U   A   R   D   E...";
inline constexpr const char* kNoLinkText = "Sem conexão, continue.";

}  // namespace till
