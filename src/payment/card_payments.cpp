/*
 * Wires the card payment flow into the sale screen's hooks. attachCardPayments replaces some hooks
 * and wraps others that are already bound, so that a new sale clears the card screen's totals, the
 * payment grid first recovers card payments approved before a restart, and each closing prints the
 * vouchers still waiting. VAI_VER_TEF and restoreCardPayments pass a recovered amount through the
 * card screen's restoredPaid, which the first reader sets back to zero so it is only applied once.
 */
#include "payment/card_payments.h"

#include "payment/amount_entry.h"
#include "payment/cappta.h"
#include "payment/card_vouchers.h"
#include "payment/pagamentos.h"
#include "payment/tipo_cartao.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"

namespace till {

using plat::Amount;

namespace {

ui::Grid& gridOf(Context& ctx, ABERTO& sale) {
    // A modality grid with no remembered card row gives row 0, which VAI_VER_TEF treats as no card
    // row.
    return sale.grid(paymentGridInUse(ctx) == PaymentGrid::Fixed ? "GRID_PAGAMENTO" : "GRID_PAG_MODALIDADES");
}

int cardRowOf(Context& ctx, ABERTO& sale) {
    return paymentGridInUse(ctx) == PaymentGrid::Fixed ? 1 : sale.payment.cardRow;
}

// A sale continued after a restart: the card payments approved in it count again.
void restoreCardPayments(Context& ctx, ABERTO& sale) {
    // This runs only for an open sale that has no card amount yet, so opening the grid twice never
    // adds the same payments again.
    if (sale.CUPOM_STATUS != cupom::ABERTO || sale.cardPaidAmount != Amount{}) return;
    const auto controls = saleCardControls();
    if (controls.empty()) return;
    // A journal that cannot be read sums to zero, so nothing is restored.
    const Amount paid = approvedInJournal(sale.tefJournal, controls);
    if (paid <= Amount{}) return;
    sale.cardPaidAmount = paid;
    ctx.form<Form_TipoCartao>().restoredPaid = paid;
}

// After a closing: the status line the closing left comes back once the vouchers are out.
void printWaitingVouchers(Context& ctx, ABERTO& sale) {
    const std::string letreiro = sale.LETREIRO, shown = sale.label("Label1", 0).text();
    Na_marra_Tef_Cliente(ctx, sale);
    Na_marra_Tef_Loja(ctx, sale);
    if (sale.LETREIRO == letreiro) return;
    sale.LETREIRO = letreiro;
    sale.showStatus(shown);
}

}  // namespace

Amount approvedInJournal(const std::string& journalPath, const std::vector<std::string>& controls) {
    Amount sum;
    // The sum starts at zero, and an unreadable file gives no lines, so the result is zero.
    for (const auto& line : plat::files::readLines(journalPath).value_or(std::vector<std::string>{})) {
        const auto at = line.find("#valor:");
        if (at == std::string::npos) continue;
        for (const auto& c : controls) {
            if (line.find("#CONTROLE:" + c + "#") == std::string::npos) continue;
            // This reads up to 9 characters after the 7-character tag "#valor:" as cents. For
            // example, "#valor:000001250" gives 12.50.
            const Amount a = Amount::fromCents(plat::ValInt(line.substr(at + 7, 9)));
            // A reversal line subtracts its amount, so a payment and its reversal cancel each
            // other out.
            sum += line.find("#ESTORNO") == std::string::npos ? a : -a;
        }
    }
    return sum;
}

void VAI_VER_TEF(Context& ctx, ABERTO& sale) {
    auto& st = sale.payment;
    // While the counter is above zero, TEF is off. If the limit is 3, a counter at 1 skips two
    // card rows (1→2→3), and the third call turns TEF back on and resets the counter.
    if (st.tefUnavailableCounter > 0) {
        // TEF stays off for SETUP2[53] card rows; the amount stays in the grid as typed.
        if (st.tefUnavailableCounter < ctx.SETUP2.integer(S2::TEF_RETRY_AFTER)) {
            ++st.tefUnavailableCounter;
        } else {
            ctx.SETUP2.set(S2::TEF, "S");
            st.tefUnavailableCounter = 0;
        }
        return;
    }
    auto& grid = gridOf(ctx, sale);
    const int row = cardRowOf(ctx, sale);
    // The modality grid has no card row selected.
    if (row < 1) return;
    const Amount amount = amount_entry::value(grid.cell(row, 2));
    if (amount <= Amount{}) return;
    auto& screen = ctx.form<Form_TipoCartao>();
    const Amount restored = screen.restoredPaid;
    if (restored > Amount{}) {
        // This is cleared before use so that the recovered amount only offsets one card payment.
        screen.restoredPaid = Amount{};
        st.sentToCard[row] = restored;
        if (restored >= amount) {
            // Already paid before the restart: nothing goes to the card again.
            grid.setCell(row, 2, amount_entry::show(restored));
            // The comparison is done on the displayed text, so amounts that round to the same
            // figure count as fully paid.
            if (amount_entry::show(sale.cardPaidAmount) == amount_entry::show(sale.openSale.total())) st.autoFinish = true;
            sale.showStatus(card_text::JA_APROVADO + amount_entry::show(restored));
            return;
        }
    }
    sale.showStatus(card_text::ACIONANDO);
    // Only the part not already covered by the restored amount should be charged; the screen
    // receives both values.
    screen.openForPayment(amount, restored);
    grid.setFocus();
}

bool reverseCardPayment(Context& ctx, ABERTO& sale, const std::string& controlNumber) {
    auto& cappta = ctx.form<Form_TipoCartao>().cappta;
    // These flags must be set before ESTORNAR_TEF reads them. fromSaleScreen is reset afterwards
    // so the card screen's own reversals are not treated as coming from the sale screen.
    cappta.fromSaleScreen = true;
    cappta.adminMenu = false;
    cappta.supervisor = ctx.supervisorName;
    cappta.ESTORNAR_TEF(controlNumber, adminPassword());
    cappta.fromSaleScreen = false;
    // Both flags must be set. reversal is then cleared so the next reversal does not see a stale
    // approval.
    const bool approved = cappta.approved && cappta.reversal;
    cappta.reversal = false;
    return approved;
}

void attachCardPayments(Context& ctx, ABERTO& sale) {
    // Every hook captures ctx and sale by reference, so both must outlive the sale screen's calls.
    sale.calls.VAI_VER_TEF = [&ctx, &sale] { VAI_VER_TEF(ctx, sale); };
    sale.calls.Form_TipoCartao = [&ctx] { ctx.form<Form_TipoCartao>().openAdministrative(); };
    sale.calls.controlNumber = [&ctx, &sale](const std::string& number) {
        if (plat::Trim(number).empty()) {
            ctx.ui.msgBox(card_text::CONTROLE_VAZIO, "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Exclamation);
            return false;
        }
        return reverseCardPayment(ctx, sale, plat::Trim(number));
    };
    sale.calls.printCardVouchers = [&ctx, &sale] { printWaitingVouchers(ctx, sale); };
    // A new sale starts with no card totals and no reversal pending.
    if (auto openSale = sale.calls.ABRECUPOM) sale.calls.ABRECUPOM = [&ctx, openSale] {
        openSale();
        auto& screen = ctx.form<Form_TipoCartao>();
        screen.cappta.debitTotal = screen.cappta.creditTotal = Amount{};
        screen.cappta.reversal = false;
        screen.cappta.reversedAmount = Amount{};
        screen.restoredPaid = Amount{};
    };
    // The payment grid of a continued sale knows its card payments.
    auto openGrid = sale.calls.PAGAMENTOS;
    sale.calls.PAGAMENTOS = [&ctx, &sale, openGrid] {
        restoreCardPayments(ctx, sale);
        // Recovery runs before the grid opens, so the grid can show what was already paid.
        SaleScreenCalls::run(openGrid);
        auto& screen = ctx.form<Form_TipoCartao>();
        if (screen.restoredPaid > Amount{} && paymentGridInUse(ctx) == PaymentGrid::Fixed &&
            sale.grid("GRID_PAGAMENTO").visible()) {
            sale.grid("GRID_PAGAMENTO").setCell(1, 2, amount_entry::show(screen.restoredPaid));
            sale.payment.sentToCard[1] = screen.restoredPaid;
            // Row 1 already holds the recovered amount here. Clearing it prevents VAI_VER_TEF from
            // offsetting it a second time.
            screen.restoredPaid = Amount{};
        }
    };
    // Vouchers nobody printed during the closing (the DANFE prints them in NFC-e mode) go out
    // after it.
    for (auto* closing : {&sale.calls.VAIPAGAR, &sale.calls.VAIPAGAR_NOVO}) {
        auto close = *closing;
        *closing = [&ctx, &sale, close](const PaymentHandOver& paid) {
            // A closing with no bound hook still prints the waiting vouchers.
            if (close) close(paid);
            printWaitingVouchers(ctx, sale);
        };
    }
}

}  // namespace till
