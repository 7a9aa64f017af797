#pragma once
// The three moments of a sale this folder owns besides the payment grids: the opening of the
// receipt at the first item, the closing once the sale is paid (VAIPAGAR after the fixed grid,
// VAIPAGAR_NOVO after the modality grid, FECHAR_CUPOM_EM_DINHEIRO with the cash key), and the
// clean-up that returns the sale screen to "CAIXA LIVRE" (or "CAIXA BLOQUEADO (ESC)").
//
// A closing writes the end of the on-screen receipt, the tender, change and total records of the
// sale journal, the day's running totals, the printed end of the receipt in the mode of
// SETUP2[26], the cash of the day, and hands the day's journals to the server. Every step runs
// even when one before it failed: the closing always ends with the till free.
#include "sale/payment_state.h"
#include "platform/amount.h"
#include "core/context.h"

namespace till {

class ABERTO;

// Sets the sale screen's hooks of the receipt opening, the three closings, the journal transfer
// and the printed closing of a non-fiscal receipt (ABERTO's constructor does it).
void attachClosings(Context& ctx, ABERTO& sale);

// Receipt openings (first item of a sale).
void ABRE_CUPOM_LPT1(Context& ctx, ABERTO& sale);
void ABRE_CUPOM_SO_NAO_FISCAL(Context& ctx, ABERTO& sale);
void ABRECUPOM(Context& ctx, ABERTO& sale);

// Closings.
void VAIPAGAR(Context& ctx, ABERTO& sale, const PaymentHandOver& paid);
void VAIPAGAR_NOVO(Context& ctx, ABERTO& sale, const PaymentHandOver& paid);
// The amount received is in the input box (empty: the exact amount).
void FECHAR_CUPOM_EM_DINHEIRO(Context& ctx, ABERTO& sale);

// After-sale housekeeping (also the receipt cancellation's) and the return to waiting.
void automatica(Context& ctx, ABERTO& sale);
void MENSAGEM_POS_VENDA(Context& ctx, ABERTO& sale);


namespace closing_text {
inline constexpr const char* AGUARDE_IMPRESSAO = "AGUARDE A IMPRESSÃO...";
inline constexpr const char* INSUFICIENTE = "INSUFICIENTE.";
inline constexpr const char* MUITO_GRANDE = "Valor recebido é muito grande, confirma?";
inline constexpr const char* PRODUTOS_SUGERIDOS = "PRODUTOS SUGERIDOS";
inline constexpr const char* TROCO = "TROCO: ";
}  // namespace closing_text

// Where the per-sale card file lives under the program's folder.
inline constexpr const char* kLastCardFile = "C:\\VARELO\\dados\\zUltimaCartoesTef.txt";
inline constexpr const char* kEmployeeSaleFile = "C:\\VARELO\\DADOS\\CANC_FUNC.TXT";
inline constexpr const char* kAuxiliaryIni = "C:\\VARELO\\DADOS\\AUXILIAR1.INI";

}  // namespace till
