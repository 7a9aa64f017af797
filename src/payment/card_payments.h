#pragma once
// Card payments as the sale screen sees them: attachCardPayments binds the sale screen's hooks
// of the card screen (VAI_VER_TEF from the payment grids, Form_TipoCartao for Insert with no
// sale, controlNumber and printCardVouchers for the reversal typed on the sale screen) and makes
// the closings print the card vouchers still waiting. A sale continued after a restart gets its
// approved card payments back from zUltimaCartoesTef.txt and the TEF journal, so that nobody is
// charged twice.
#include <string>
#include <vector>

#include "platform/amount.h"
#include "core/context.h"

namespace till {

class ABERTO;

void attachCardPayments(Context& ctx, ABERTO& sale);

// Starts the card payment of the grid's card row (the fixed grid's row 1, the modality grid's
// remembered card row).
void VAI_VER_TEF(Context& ctx, ABERTO& sale);

// The payment amounts of the TEF journal `journalPath` for these control numbers (reversed ones
// left out), with their sum.
plat::Amount approvedInJournal(const std::string& journalPath, const std::vector<std::string>& controls);

// Reverses a payment by its control number outside the card screen (the reversal typed on the
// sale screen, the receipt cancellation); true when the client approved the reversal. The
// vouchers then wait in the print folder (Na_marra_Tef_Loja, Na_marra_Tef_Cliente).
bool reverseCardPayment(Context& ctx, ABERTO& sale, const std::string& controlNumber);

}  // namespace till
