#pragma once
// Binds the sale screen's hooks of this folder's printing: the drawer (ABRE_GAVETA_LPT1,
// ABREGAVETALOGO, ABRE_GAVETA_NAO_FISCAL) and the reprint (reimpressao). CHECA_STATUS_DA_GAVETA
// is left empty: the till has no drawer sensor to ask.
#include "core/context.h"

namespace till {
class ABERTO;
void attachPrinting(Context& ctx, ABERTO& sale);
}  // namespace till
