/*
 * The opening-operator form. OperatorForm runs the check. On success the identified name becomes
 * the sale screen's operator and the form closes. Failures are counted, and the third closes the
 * closed-till screen and this form, then hands over to the price lookup, which does not return.
 */
#include "shifts/op_fech.h"

#include "shifts/fechado.h"
#include "shifts/sale_screen_link.h"
#include "startup/sounds.h"

namespace till {

OP_FECH::OP_FECH(Context& ctx) : OperatorForm(ctx, "OP_FECH") {
    auto& search = add<ui::Label>("Label5");
    search.setText("3 x PESQUISA");
    search.setFontSize(7);
    search.setAlignment(ui::Align::Right);
    search.move(3720, 2280, 1560, 240);
}

void OP_FECH::onLoad() {
    // The count restarts on each load, so a new showing gets all three tries.
    failures_ = 0;
    OperatorForm::onLoad();
}

void OP_FECH::onActivate() { playVoicePrompt(ctx_, "SENHA_DO_OPERADOR.WAV"); }

void OP_FECH::identified() {
    ctx_.saleScreenOperator = ctx_.operatorName;
    unload();
}

void OP_FECH::refused() {
    // The first and second failures return here, leaving the form open with "ERRADO" shown and the
    // text selected.
    if (++failures_ < kAttempts) return;
    ctx_.form<FECHADO>().unload();
    unload();
    priceCheckFromClosedTill(ctx_);
}

}  // namespace till
