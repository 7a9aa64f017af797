/*
 * The closed-till price check: Esc unloads the form, and its closing ends the program.
 */
#include "sale/pesq_fech.h"

namespace till {

PESQ_FECH::PESQ_FECH(Context& ctx) : PriceCheckForm(ctx, "PESQ_FECH", true) {}

void PESQ_FECH::escape() { unload(); }

void showPriceCheckFromClosedTill(Context& ctx) {
    ctx.form<PESQ_FECH>().showModal();
    ctx.ui.end();
}

}  // namespace till
