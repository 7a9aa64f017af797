/*
 * Binds the program's callbacks into the lower layers. installWiring sets the process-wide
 * sale-screen wiring hook and the shift screens' link. wireSaleScreen attaches each part's
 * procedures to one sale screen. wireTill calls installWiring and keeps a FailureNotice in the
 * services, so the problems-log listener lives until the services release what they keep.
 */
#include "app/wiring.h"

#include <memory>
#include <string>

#include "procedures/nfce_builder.h"
#include "procedures/nfce_resend.h"
#include "procedures/nfce_cycle.h"
#include "procedures/number_tools.h"
#include "procedures/printing_hooks.h"
#include "procedures/cash_movements.h"
#include "procedures/receipt_cancellation.h"
#include "payment/card_payments.h"
#include "payment/closing.h"
#include "payment/pagamentos.h"
#include "platform/paths.h"
#include "platform/problems_log.h"
#include "sale/aberto.h"
#include "sale/balanca.h"
#include "sale/item_removal.h"
#include "sale/pesq_fech.h"
#include "sale/sale_screen_wiring.h"
#include "procedures/readings.h"
#include "shifts/sale_screen_link.h"

namespace app {

namespace {

// Tells the operator of each failed file operation for as long as the run lasts.
struct FailureNotice {
    explicit FailureNotice(ui::Ui& ui) {
        // The listener captures ui by reference, so the Ui must outlive this notice; the callback
        // ignores its first argument.
        plat::problems::onFailure([&ui](const std::string&, const std::string& path) {
            ui.msgBox("FALHA AO GRAVAR ARQUIVO:\n" + path + "\nVEJA " + std::string(plat::problems::kFolder), "Quelmar Sistemas",
                      ui::Buttons::OK, ui::Icon::Critical);
        });
    }
    // Clearing the listener here stops the captured ui from being used once the run is over.
    ~FailureNotice() { plat::problems::onFailure(nullptr); }
    // Copying is deleted because each copy's destructor would clear the one shared listener.
    FailureNotice(const FailureNotice&) = delete;
    FailureNotice& operator=(const FailureNotice&) = delete;
};

}  // namespace

void installWiring() {
    // These are plain assignments, so a repeated call only puts back the same functions.
    till::saleScreenWiring() = wireSaleScreen;
    auto& link = till::saleScreenLink();
    link.saleScreen = [](till::Context& ctx) -> ui::Form& { return ctx.form<till::ABERTO>(); };
    link.priceCheckFromClosedTill = [](till::Context& ctx) { till::showPriceCheckFromClosedTill(ctx); };
}

// The lambdas bound here capture ctx and sale by reference, so both must outlive any call of the
// bound hooks.
void wireSaleScreen(till::Context& ctx, till::ABERTO& sale) {
    till::attachPaymentGrids(ctx, sale);
    till::attachClosings(ctx, sale);
    till::attachReadings(ctx, sale);
    till::attachScalesAndQuotes(ctx, sale);
    fiscal::attachNfce(ctx, sale);
    fiscal::attachContingencyResend(ctx, sale);
    fiscal::attachNfceCycle(ctx, sale);
    fiscal::numbers::attachNumberTools(ctx, sale);
    till::attachPrinting(ctx, sale);
    till::attachCashMovements(ctx, sale);
    till::attachItemRemoval(ctx, sale);
    till::attachCancellation(ctx, sale);
    sale.calls.PAGAMENTOS = [&ctx, &sale] { till::PAGAMENTOS(ctx, sale); };
    till::attachCardPayments(ctx, sale);  // after the hooks it wraps (PAGAMENTOS, the closings)
}

void wireTill(Services& services, till::Context& ctx) {
    installWiring();
    services.keep(std::make_unique<FailureNotice>(services.ui));
}

}  // namespace app
