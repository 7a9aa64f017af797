#pragma once
// The discounts on the whole sale that the sale screen starts: the prompt of the sale discount
// (the input interpreter then takes the amount typed) and the bag discount of the payment's bag
// question.
#include "core/context.h"

namespace till {

class ABERTO;

// Prepares the input box for a sale discount: the discount-granted flag set, the print queue
// stopped (Timer5), the clock running (Timer3), "DIGITE PERC. DESCONTO" with "%" selected in the
// box when SETUP1[12] is "P", else "DIGITE O DESCONTO" with the box empty.
void VAI_VER_DESCONTO(Context& ctx, ABERTO& sale);

// The bag discount: whole part of (live items / 5) x SETUP1[46], kept below the sale total so
// that something is left to pay (nothing when that leaves no discount). Its journal line
// "DESCONTO SACOLA " first (a discount the journal does not hold is not given), then three lines
// on the receipt (a rule, "Total da venda:", "Desconto sacola do Cliente:"), the total lowered
// and shown, the discount-granted flag set.
void DESCONTAR_A_CADA_5_PRODUTOS(Context& ctx, ABERTO& sale);

}  // namespace till
