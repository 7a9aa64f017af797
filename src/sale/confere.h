#pragma once
// CONFERE ("PESE O PRODUTO"): the weight printed on a scale label checked on the checkout
// scale. The form shows, plays pese_o_produto.WAV and reads the attached scale; a weight inside
// the label weight plus or minus SETUP2[39] percent (rounded to three decimals) confirms the
// label; outside it, or no weight, shows "Solicite uma nova etiqueta." and plays som2.WAV
// (SETUP2[22] "S") and solicite_uma_nova_etiqueta.WAV (SETUP2[24] "S"). During the reading only
// Esc acts, and stops it (the label is not confirmed).
#include "platform/amount.h"
#include "core/context.h"
#include "ui/form.h"

namespace till {

class ABERTO;

class CONFERE : public ui::Form {
public:
    explicit CONFERE(Context& ctx);
    // True when the scale confirms `labelWeight` (kilograms).
    bool check(ABERTO& sale, plat::Amount labelWeight);

    // The accepted range for a label weight and a tolerance in percent.
    static plat::Amount lowest(plat::Amount weight, int64_t tolerance);
    static plat::Amount highest(plat::Amount weight, int64_t tolerance);

    void onKeyDown(int& keyCode, int shift) override;

private:
    Context& ctx_;
    ABERTO* sale_ = nullptr;
};

inline constexpr const char* kNewLabelText = "Solicite uma nova etiqueta.";

}  // namespace till
