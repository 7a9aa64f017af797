#pragma once
// The item discount dialog descp ("DIGITE O DESCONTO"): item registration opens it for an item
// whose discount was asked, with the item's total shown in Label2. The options "em &Percentual"
// (Option1(0)) and "em &Valor" (Option1(1)) choose the kind; percent is chosen first when
// SETUP1[12] is "P". Enter takes the box (a comma read as a point): a percentage above 99.99 or a
// value above the item's total less 0.01 is refused with its message box (title "ATENÇÃO"), the
// box is cleared and the dialog stays; so is a text that is no amount, or a negative one. Accepted,
// the sale screen shows "PODE CONTINUAR" and the dialog closes; Esc closes it with no discount.
#include <optional>
#include <string>

#include "platform/amount.h"
#include "sale/item_registration.h"
#include "core/context.h"
#include "ui/form.h"

namespace till {

class ABERTO;

namespace descp_text {
inline constexpr const char* CAPTION = "DIGITE O DESCONTO";
inline constexpr const char* PERCENT_LIMIT = "ATENÇÃO, O PERCENTUAL MÁXIMO PARA DESCONTO É DE 99.99, CONFIRA.";
inline constexpr const char* VALUE_LIMIT = "ATENÇÃO, O VALOR MÁXIMO PARA DESCONTO É DE ";  // + max + ", CONFIRA."
inline constexpr const char* NOT_AN_AMOUNT = "ATENÇÃO, DIGITE O DESCONTO EM NÚMEROS, CONFIRA.";
inline constexpr const char* TITLE = "ATENÇÃO";
}  // namespace descp_text

class descp : public ui::Form {
public:
    explicit descp(Context& ctx);
    // Shows the dialog modally over the sale screen for a discount on `value`; the answer typed
    // ("%" for a percentage), value 0 when left with Esc.
    ItemDiscountAnswer ask(ABERTO& sale, plat::Amount value);

private:
    void choose(bool percent);
    void enter();
    void refuse(const std::string& message);
    ui::TextBox& entry() const { return textBox("Text1"); }

    Context& ctx_;
    ABERTO* sale_ = nullptr;
    plat::Amount value_;
    bool percent_ = false;
    std::optional<plat::Amount> taken_;
};

// The descp hook of the sale screen.
ItemDiscountAnswer askItemDiscount(Context& ctx, ABERTO& sale, plat::Amount itemTotal);

}  // namespace till
