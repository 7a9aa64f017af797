/*
 * Asks whether the customer uses the store's bag and, on a No, applies the bag discount, first
 * asking a supervisor when the setup requires one. The supervisor is asked either through the
 * caller's authorise function or through supervisorAuthorises. Only a refusal returns false.
 */
#include "sale/bag_question.h"

#include "sale/aberto.h"
#include "sale/supervisor_check.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

bool bagQuestion(Context& ctx, ABERTO& sale, const BagAuthorisation& authorise) {
    const int64_t liveItems = sale.openSale.liveCount();
    // Nothing is asked, and true is returned, when the bag discount setting is 0 or below, a
    // discount was already granted, or 4 or fewer items are live.
    if (ctx.SETUP1.number(S1::BAG_DISCOUNT) <= 0 || sale.discountGranted || liveItems <= 4) return true;
    playConfiguredSound(ctx, S1::ATTENTION_SOUND);
    // Any answer other than No ends the question without a discount.
    if (ctx.ui.msgBox(bag_text::SACOLA, "Quelmar Sistemas", ui::Buttons::YesNo) != ui::Answer::No) return true;
    if (ctx.SETUP1.is(S1::BAG_DISCOUNT_NEEDS_SUPERVISOR)) {
        const bool authorised = authorise ? authorise(bag_text::DESCONTO_SACOLA, notices::BAG_DISCOUNT)
                                          : supervisorAuthorises(ctx, sale, bag_text::DESCONTO_SACOLA,
                                                                 notices::BAG_DISCOUNT);
        if (!authorised) {
            if (authorise) return false;  // the caller's authorisation tidied the screen up
            sale.setLetreiro("");
            auto& box = sale.textBox("Text1", 0);
            box.setText("");
            box.setFocus();
            return false;
        }
    }
    SaleScreenCalls::run(sale.calls.DESCONTAR_A_CADA_5_PRODUTOS);
    return true;
}

}  // namespace till
