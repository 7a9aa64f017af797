/*
 * Points the sale screen's drawer and reprint hooks at the fiscal functions. The two drawer calls
 * that take a screen notice share one lambda, which writes the text to the sale's letreiro.
 */
#include "procedures/printing_hooks.h"

#include "fiscal/drawer.h"
#include "procedures/reprint.h"
#include "sale/aberto.h"

namespace till {

void attachPrinting(Context& ctx, ABERTO& sale) {
    const fiscal::ScreenNotice notice = [&sale](const std::string& text) { sale.setLetreiro(text); };
    sale.calls.ABRE_GAVETA_LPT1 = [&ctx, notice] { fiscal::ABRE_GAVETA_LPT1(ctx, notice); };
    sale.calls.ABREGAVETALOGO = [&ctx, notice] { fiscal::ABREGAVETALOGO(ctx, notice); };
    sale.calls.ABRE_GAVETA_NAO_FISCAL = [&ctx, &sale] { fiscal::ABRE_GAVETA_NAO_FISCAL(ctx, sale.printerPath); };
    sale.calls.reimpressao = [&ctx, &sale] { fiscal::reimpressao(ctx, sale); };
}

}  // namespace till
