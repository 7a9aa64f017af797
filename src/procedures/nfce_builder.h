#pragma once
// The sale screen's NFC-e builders, called by the closing of a sale in NFC-e mode: nfce_crt_1
// (regime 1, SETUP0[64] 1) and NFCE_crt_3 (regimes 2 and 3). Each shows "AGUARDE, ENVIANDO.",
// clears the exchange files, reads the monitor's environment, builds the request of the sale
// just closed (fiscal/nfce_request.h) and ends by calling the emission cycle
// (ABERTO::calls.nfceEmission) with what it built; a sale that could not be described is shown
// in a message naming the reason and handed to the cycle with its refusal and no number.
#include "procedures/nfce_request.h"
#include "core/context.h"

namespace till {
class ABERTO;
}

namespace fiscal {

// Binds the sale screen's nfce_crt_1, NFCE_crt_3 and DADOSCLI.
void attachNfce(till::Context& ctx, till::ABERTO& sale);

void nfce_crt_1(till::Context& ctx, till::ABERTO& sale);
void NFCE_crt_3(till::Context& ctx, till::ABERTO& sale);

// What the sale screen holds of the sale just closed: the recovery copy, the total charged, the
// sale discount, the tenders of Ultimo_Cupom, the card kind and the modality grid's rows.
NoteSale noteSaleOf(const till::Context& ctx, const till::ABERTO& sale, int regime);
// The series and forced number of the next note (SETUP2[47] "S": the series box Text4 and the
// quote number typed in this run).
NumberRequest numberRequestOf(const till::Context& ctx, till::ABERTO& sale);

}  // namespace fiscal
