/*
 * Starts an NFC-e for the sale just closed and passes the result to the emission cycle. build runs
 * the steps shared by both regimes, gathering its inputs from noteSaleOf (the recovery copy, the
 * Ultimo_Cupom tenders and the modality rows) and numberRequestOf (the series and forced number)
 * before calling buildNfce. attachNfce binds the screen's calls to lambdas that hold ctx and sale
 * by reference, so both must outlive those calls.
 */
#include "procedures/nfce_builder.h"

#include "fiscal/dadoscli.h"
#include "fiscal/exchange_startup.h"
#include "fiscal/monitor_exchange.h"
#include "journal/journal_paths.h"
#include "journal/running_totals.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"

namespace fiscal {

using plat::Amount;
namespace S0 = till::S0;
namespace S2 = till::S2;

namespace {

// The status text is set, the exchange files are cleared and the monitor environment is read
// before the AGUARDE notice and the half-second Tempo call.
void build(till::Context& ctx, till::ABERTO& sale, int regime) {
    sale.setLetreiro(kEnviando);
    clearExchangeFiles(ctx);
    readEnvironment(ctx);
    sale.showStatus(till::status_text::AGUARDE);
    sale.Tempo(0.5);
    const std::string counter = sale.sync.nfceCounterFile;
    // Only regimes 2 and 3 create a missing counter file, holding "0", and only when the sale
    // names a path.
    if (regime != 1 && !counter.empty() && !plat::files::exists(counter)) (void)plat::files::writeLines(counter, {"0"});  // the counter read that follows reports a missing file
    NfceBuild b = buildNfce(ctx, regime, noteSaleOf(ctx, sale, regime), sale.productBase, counter,
                            numberRequestOf(ctx, sale));
    // The forced number is cleared only once a number is issued; a failed build keeps it for the
    // next try.
    if (b.number > 0) ctx.forcedNfceNumber = 0;  // a forced number serves one note
    if (!b.refusal.empty()) ctx.ui.msgBox(b.refusal, "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Exclamation);
    // The emission cycle also gets a refused build, after the message, whenever the call is bound.
    if (sale.calls.nfceEmission) sale.calls.nfceEmission(b);
}

}  // namespace

NoteSale noteSaleOf(const till::Context& ctx, const till::ABERTO& sale, int regime) {
    NoteSale n;
    n.sale = readSaleForNote();
    n.chargedTotal = sale.openSale.total();
    n.discountPercent = sale.totalDiscountPercent;
    namespace t = till::journal::totals;
    const std::string totals =
        sale.runningTotalsFile.empty() ? till::journal::runningTotalsFile(ctx.clock.now()) : sale.runningTotalsFile;
    const auto lines = plat::files::readLines(totals).value_or(std::vector<std::string>{});
    const auto read = [&](const char* key) { return plat::ValAmount(plat::iniRead(lines, t::ULTIMO_CUPOM, key)); };
    NotePayments& p = n.payments;
    p.cash = read(t::DINHEIRO);
    p.card = read(t::CARTAO);
    p.cheque = read(t::CHEQUE);
    p.ticket = read(t::TICKET);
    p.other = read(t::OUTROS);
    // The kind is compared trimmed, upper-cased and without accents, so "Crédito" matches.
    p.cardCredit = plat::StripAccents(plat::UCase(plat::Trim(sale.payment.cardKind))) == "CREDITO";
    const auto& handOver = sale.payment.handOver;
    // Modality rows are built only for regime 1 with SETUP0's switch "S", the modalities grid and
    // at least one tender. Every tender but the last becomes a row, and the last one's typed value
    // is the cash row, so three tenders give two rows plus cash.
    if (regime == 1 && ctx.SETUP0.startsWith(S0::PAYMENT_MODALITIES, "S") &&
        handOver.grid == till::PaymentGrid::Modalities && !handOver.tenders.empty()) {
        p.modalities = true;
        for (size_t i = 0; i + 1 < handOver.tenders.size(); ++i)
            p.rows.push_back({handOver.tenders[i].name, handOver.tenders[i].typed});
        p.cashRow = handOver.tenders.back().typed;
    }
    return n;
}

NumberRequest numberRequestOf(const till::Context& ctx, till::ABERTO& sale) {
    NumberRequest r;
    const bool replay = ctx.SETUP2.is(S2::REPLAY_MODE);
    const std::string typed = sale.textBox("Text4").text();
    // A positive series typed in Text4 is used only in replay mode; otherwise the series comes
    // from SETUP2.
    r.series = std::to_string(replay && plat::ValInt(typed) > 0 ? plat::ValInt(typed) : ctx.SETUP2.integer(S2::NFCE_SERIES));
    r.forced = replay && ctx.forcedNfceNumber > 0 ? ctx.forcedNfceNumber : 0;
    return r;
}

void nfce_crt_1(till::Context& ctx, till::ABERTO& sale) { build(ctx, sale, 1); }
void NFCE_crt_3(till::Context& ctx, till::ABERTO& sale) {
    // A tax regime of 2 builds as regime 2, and any other value builds as regime 3.
    build(ctx, sale, int(ctx.SETUP0.integer(S0::TAX_REGIME)) == 2 ? 2 : 3);
}

void attachNfce(till::Context& ctx, till::ABERTO& sale) {
    sale.calls.nfce_crt_1 = [&ctx, &sale] { nfce_crt_1(ctx, sale); };
    sale.calls.NFCE_crt_3 = [&ctx, &sale] { NFCE_crt_3(ctx, sale); };
    sale.calls.DADOSCLI = [&ctx] { openCustomerData(ctx); };
}

}  // namespace fiscal
