/*
 * Re-identification during a sale: success closes the form and puts the focus in the sale screen's
 * Text1(0) when that screen is visible; failure clears the operator name and closes.
 */
#include "shifts/operad.h"

#include "shifts/sale_screen_link.h"

namespace till {

OPERAD::OPERAD(Context& ctx) : OperatorForm(ctx, "OPERAD") {}

void OPERAD::identified() {
    unload();
    auto& sale = saleScreen(ctx_);
    if (sale.visible()) sale.textBox("Text1", 0).setFocus();
}

void OPERAD::refused() {
    // The caller sees an empty name along with the refused flag.
    ctx_.operatorName.clear();
    unload();
}

}  // namespace till
