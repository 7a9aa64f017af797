// The end of a sale in NFC-e mode, the note left pending by a stop, and the binding of the cycle.
#include "procedures/nfce_cycle.h"

#include "payment/last_sale_copy.h"
#include "platform/amount.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/recovery_copy.h"
#include "startup/sounds.h"
#include "core/setup_index.h"

namespace fiscal {

namespace S1 = till::S1;
namespace S2 = till::S2;

namespace {

constexpr int kF6 = 117;
constexpr const char* kSetAsidePrefix = "C:\\VARELO\\DADOS\\TEMP_NFCE_";

// The receipt cancellation started from the input box as F6 would, without a supervisor; true
// when the cancellation went through.
bool cancelRejected(till::ABERTO& sale) {
    bool done = false;
    auto cancel = sale.calls.EXECUTA_EXCLUSAO_DO_CUPOM;
    if (cancel)
        sale.calls.EXECUTA_EXCLUSAO_DO_CUPOM = [&done, cancel] {
            done = cancel();
            return done;
        };
    sale.cancellationPreAuthorised = true;
    int key = kF6;
    sale.Text1_KeyUp(key, 0);
    sale.cancellationPreAuthorised = false;
    sale.calls.EXECUTA_EXCLUSAO_DO_CUPOM = cancel;
    if (!done) {  // the screen as before the key: the next sale starts clean
        sale.PAGAMENTO_EM.clear();
        sale.textBox("Text1", 0).setText("");
        sale.setLetreiro(till::status_text::CAIXA_LIVRE);
    }
    return done;
}

// Offline mode with a value limit in Text5: once the notes of this run pass it, the till stops
// after the sale has finished.
void checkValueLimit(till::Context& ctx) {
    const plat::Amount limit = ctx.nfce.valueLimit;
    if (!ctx.SETUP2.is(S2::ALWAYS_OFFLINE) || !(limit > plat::Amount()) || !(limit < ctx.nfce.runningTotal)) return;
    ctx.ui.post([&ctx, limit] {
        playConfiguredSound(ctx, S1::WARNING_SOUND);
        ctx.ui.msgBox("PRONTO, LIMITE DE " + plat::Format(limit, "0.00") + " ALCANCADO.");
        (void)plat::files::remove(till::kRecoveryCopy);  // the sale is closed; a failure is in the problems log
        ctx.ui.end();
    });
}

}  // namespace

void TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1(till::Context& ctx, till::ABERTO& sale) {
    (void)till::keepLastSaleForCancellation(sale.openSale);  // a failure is in the problems log; the sale stays closed
    if (ctx.nfce.rejected) {
        const bool cancelled = cancelRejected(sale);
        ctx.nfce.rejected = false;
        ctx.nfce.lastError = kRejectionText;
        if (cancelled)
            ctx.ui.msgBox(std::string(kCancelledBecause) + kRejectionText, "Aviso", ui::Buttons::OK, ui::Icon::Critical);
        else
            ctx.ui.msgBox(kRefusedSaleStands, "Aviso", ui::Buttons::OK, ui::Icon::Critical);
    }
    sale.sync.syncCounter = static_cast<int>(ctx.SETUP1.integer(S1::SYNC_INTERVAL)) + 1;
    till::SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
    checkValueLimit(ctx);
}

bool checkPendingNote(till::Context& ctx, till::ABERTO& sale) {
    (void)sale;
    const auto mark = plat::files::readLines(kPendingMark);
    if (!mark) return false;
    const std::string number = mark->empty() ? std::string("?") : plat::Trim(mark->front());
    // The sale was closed in the journal before its note was sent: never reopened to be paid again.
    if (plat::files::exists(till::kRecoveryCopy))
        (void)plat::files::rename(till::kRecoveryCopy, kSetAsidePrefix + plat::DigitsOnly(number) + ".TXT");  // a failure is in the problems log and shown
    (void)plat::files::remove(kPendingMark);  // told once; a failure is in the problems log
    ctx.ui.post([&ctx, number] {
        ctx.ui.msgBox(kPendingFound + number + ".", "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Exclamation);
    });
    return true;
}

void attachNfceCycle(till::Context& ctx, till::ABERTO& sale) {
    // The offline value limit: a hidden box the number tools' panel shows.
    if (!sale.find("Text5")) sale.add<ui::TextBox>("Text5").setVisible(false);
    sale.calls.nfceEmission = [&ctx, &sale](NfceBuild& b) { emitNfce(ctx, sale, b); };
    sale.calls.TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1 = [&ctx, &sale] { TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1(ctx, sale); };
    checkPendingNote(ctx, sale);
}

}  // namespace fiscal
