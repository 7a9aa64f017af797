#pragma once
// Paying a sale with several tenders: the payment grids of the sale screen. The input interpreter
// opens the payment with PAGAMENTOS; the operator types one amount per tender, the grid's last
// row keeps the balance ("FALTAM", "TROCO", "FECHADO", "VALOR PAGO"), and Enter on that row
// confirms: the drawer opens and the tenders go to the closing (ABERTO::calls.VAIPAGAR after the
// fixed grid, VAIPAGAR_NOVO after the modality grid) as a PaymentHandOver. Esc goes back to
// selling with the sale still open.
//
// The grids are the sale screen's own: GRID_PAGAMENTO (card, cheque, ticket, other, cash and the
// balance) when SETUP0[113] begins with "N", otherwise GRID_PAG_MODALIDADES (the tenders of
// SETUP_M.CFG, cash and the balance, built by the sale screen's setup loader).
#include <functional>
#include <string>

#include "sale/bag_question.h"
#include "sale/payment_state.h"
#include "shifts/notices.h"
#include "core/context.h"

namespace till {

class ABERTO;

// The grid the setup pays with.
PaymentGrid paymentGridInUse(const Context& ctx);

// Opens the payment ("PAG.DIVERSOS"): the bag question, the supervisor when SETUP1[23] asks for
// one, then the grid of the setup, shown and focused with the sale total to pay.
void PAGAMENTOS(Context& ctx, ABERTO& sale);


// Sets the event handlers of the two payment grids of `sale` (PAGAMENTOS does it; again is
// harmless).
void attachPaymentGrids(Context& ctx, ABERTO& sale);

// Status texts of the payment.
namespace payment_text {
inline constexpr const char* SACOLA = bag_text::SACOLA;
inline constexpr const char* DESCONTO_SACOLA = bag_text::DESCONTO_SACOLA;
inline constexpr const char* OUTROS_PAGAMENTOS = "OUTROS PAGAMENTOS";
inline constexpr const char* VALOR_MAXIMO = "VALOR MÁXIMO EXCEDIDO";
inline constexpr const char* EM_CARTAO = "PAGAMENTO EM CARTÃO";
inline constexpr const char* EM_CHEQUE = "PAGAMENTO EM CHEQUE";
inline constexpr const char* EM_TICKET = "PAGAMENTO EM TICKET";
inline constexpr const char* OUTRA_FORMA = "OUTRA FORMA DE PAGAMENTO";
inline constexpr const char* EM_DINHEIRO = "PAGAMENTO EM DINHEIRO";
inline constexpr const char* PAGAMENTO_EM = "PAGAMENTO EM ";
inline constexpr const char* CARTAO_JA_PAGO = "CARTÃO JÁ FOI PAGO";
inline constexpr const char* VALOR_EXCEDENTE = "VALOR EXCEDENTE";
inline constexpr const char* PAGAMENTO_EXCEDIDO = "PAGAMENTO EXCEDIDO!";
inline constexpr const char* RECEBA = "ATENÇÃO, RECEBA O PAGAMENTO";
inline constexpr const char* TROCO_RS = "TROCO R$ ";
inline constexpr const char* TROCO_BOX = "TROCO: ";
// The modality grid has no rows: SETUP0[113] asks for it but SETUP_M.CFG was never loaded.
inline constexpr const char* SEM_MODALIDADES = "SEM FORMAS DE PAGAMENTO (SETUP_M.CFG)";
}  // namespace payment_text

}  // namespace till
