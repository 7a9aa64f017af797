/*
 * Builds the weigh-check form and runs one check. check shows the label weight, reads the scale
 * through readAttachedScale and tests the reading against lowest and highest. sale_ is set only
 * while check runs, so onKeyDown forwards keys to the sale screen only during a reading.
 */
#include "sale/confere.h"

#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/balanca.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

using plat::Amount;

CONFERE::CONFERE(Context& ctx) : ui::Form(ctx.ui, "CONFERE"), ctx_(ctx) {
    setCaption("         PESE O         PRODUTO");
    controlBox = false;
    fixedBorder = true;
    keyPreview = true;
    move(0, 0, 6000, 1800);
    auto& text = add<ui::Label>("Label1");
    text.setFontSize(18);
    text.setFontBold(true);
    text.setAlignment(ui::Align::Center);
    text.move(0, 0, 6000, 1800);
}

Amount CONFERE::lowest(Amount weight, int64_t tolerance) {
    // Example: 1.250 kg with tolerance 2 gives 1.250 - 0.025 = 1.225, and highest gives 1.275.
    // check accepts both bounds inclusively.
    return (weight - weight * Amount::fromInt(tolerance) / Amount::fromInt(100)).rounded(3);
}

Amount CONFERE::highest(Amount weight, int64_t tolerance) {
    return (weight + weight * Amount::fromInt(tolerance) / Amount::fromInt(100)).rounded(3);
}

void CONFERE::onKeyDown(int& keyCode, int) {
    // Outside check sale_ is null, so keys are not forwarded.
    if (sale_) sale_->scaleKeyTaken(keyCode);
}

bool CONFERE::check(ABERTO& sale, Amount labelWeight) {
    sale_ = &sale;
    const int64_t tolerance = ctx_.SETUP2.integer(S2::LABEL_WEIGHT_TOLERANCE);
    auto& text = label("Label1");
    text.setText("PESE O PRODUTO " + plat::Format(labelWeight, "0.000") + " kg");
    show();
    playVoicePrompt(ctx_, "pese_o_produto.WAV");
    const ScaleReading r = readAttachedScale(ctx_, sale);
    const Amount weight = kilograms(r.grams);
    // A reading that did not end with a weight fails, whatever grams holds.
    const bool confirmed = r.end == ScaleReading::Weight && weight >= lowest(labelWeight, tolerance) &&
                           weight <= highest(labelWeight, tolerance);
    if (!confirmed) {
        text.setText(kNewLabelText);
        if (soundsOn(ctx_) && ctx_.SETUP2.is(S2::CONFIGURED_SOUNDS)) ctx_.sound.play("C:\\VARELO\\DADOS\\som2.WAV");
        playVoicePrompt(ctx_, "solicite_uma_nova_etiqueta.WAV");
    }
    hide();
    sale_ = nullptr;
    return confirmed;
}

}  // namespace till
