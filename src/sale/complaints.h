#pragma once
// After a sale (SETUP1[90] "S") the closing shows the panel grid_reclamacao of the sale screen
// (50 rows, one column, Enter moves down), where the operator types the products the customer
// did not find and the complaints. Esc ends it: `Reclamacao` appends, for each row holding text,
// the operator's code, ":" and the text trimmed as a line to the day's complaints journal
// C:\VARELO\LOG\CAIXAnnn\yymmdd01.LOG; then the grid is emptied, hidden, the status line shows
// "CAIXA BLOQUEADO (ESC)" (SETUP1[31] "S") or "CAIXA LIVRE" and the input box has the focus.
// A journal that cannot be written keeps the panel up with its rows (the failure is shown).
//
// Double-clicking the diagnostic list List8 prints its lines on the sale screen's printer.
#include "core/context.h"

namespace till {

class ABERTO;

namespace complaints_text {
inline constexpr const char* PRODUTO_OU_RECLAMACAO = "Produto ou Reclamação";
inline constexpr const char* HEADER = "Produtos não encontrados";
}  // namespace complaints_text

inline constexpr int kComplaintRows = 50;

// Writes the rows holding text to the complaints journal; false when it could not be written.
bool Reclamacao(Context& ctx, ABERTO& sale);

// Creates grid_reclamacao on the sale screen (hidden) with its events, and the print of List8.
void attachComplaints(Context& ctx, ABERTO& sale);

}  // namespace till
