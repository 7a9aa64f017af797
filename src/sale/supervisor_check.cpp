/*
 * Asks the supervisor to authorise, first posting an optional notice and playing the configured
 * sound and a voice prompt. Timer5, the print queue timer, is paused while the supervisor is asked
 * and then restored. Any answer other than a refusal counts as authorised.
 */
#include "sale/supervisor_check.h"

#include "sale/aberto.h"
#include "shifts/superv.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

bool supervisorAuthorises(Context& ctx, ABERTO& sale, const std::string& reason,
                          std::optional<notices::Notice> notice, SetupKey sound, const std::string& prompt) {
    if (notice) {
        notices::set(ctx, *notice);
        notices::postFromSaleScreen(ctx);
    }
    playConfiguredSound(ctx, sound);
    if (!prompt.empty()) playVoicePrompt(ctx, prompt);
    auto& queue = sale.timer("Timer5");
    // The timer is turned back on only if it was running before.
    const bool queueOn = queue.enabled();
    queue.setEnabled(false);
    askSupervisor(ctx, reason);
    if (queueOn) queue.setEnabled(true);
    if (notice) notices::withdrawFromSaleScreen(ctx);
    return ctx.authorisationFlag != auth::Refused;
}

}  // namespace till
