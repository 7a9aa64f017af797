#include "shifts/operad.h"

#include "sale/aberto.h"

namespace till {

OPERAD::OPERAD(Context& ctx) : OperatorForm(ctx, "OPERAD") {}

void OPERAD::identified() {
    unload();
    auto& sale = ctx_.form<ABERTO>();
    if (sale.visible()) sale.textBox("Text1", 0).setFocus();
}

void OPERAD::refused() {
    ctx_.operatorName.clear();
    unload();
}

}  // namespace till
