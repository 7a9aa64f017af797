// The fixed payment grid GRID_PAGAMENTO: card, cheque, ticket, other (or "VALE DEV."), cash, and
// the balance row, recomputed at every key the operator releases.
#include "payment/pagamentos.h"
#include "payment/payment_grid.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

FixedPaymentGrid::FixedPaymentGrid(Context& ctx, ABERTO& sale) : PaymentGridView(ctx, sale, PaymentGrid::Fixed) {}

void FixedPaymentGrid::open() {
    for (int row = kCard; row <= kCash; ++row) setAmount(row, plat::Amount{});
    state().handOver.clear();
    grid_.setVisible(true);
    state().remaining = total();
    // The card amount starts as the whole total.
    setAmount(kCard, total());
    recompute(true);
    moveCursor(kCard);
    takeFocus();
}

void FixedPaymentGrid::GotFocus() {
    state().remaining = plat::Amount{};
    state().editRow = state().editCol = 0;
}

bool FixedPaymentGrid::mayType(int row) {
    // An approved card payment is not typed over.
    if (row == kCard && sale_.cardPaidAmount > plat::Amount{}) {
        showStatus(payment_text::CARTAO_JA_PAGO);
        return false;
    }
    return true;
}

void FixedPaymentGrid::prefillCash() {
    plat::Amount others;
    for (int row = kCard; row <= kOther; ++row) others += amount(row);
    const plat::Amount cash = total() - others;
    setAmount(kCash, cash > plat::Amount{} ? cash : plat::Amount{});
}

bool FixedPaymentGrid::recompute(bool keyUp) {
    const Balance b = balance();
    state().remaining = b.remaining;
    if (b.state == Balance::State::Exceeds) {
        // Card, cheque, ticket and other together pay more than the sale: everything again.
        if (keyUp) {
            sale_.CONTADOR_DE_ERROS();
            errorSound();
            playVoicePrompt(ctx_, "VALOR_MAXIMO_EXCEDIDO.WAV");
        } else {
            errorSound();
        }
        showBalanceRow(grid_, kBalance, fixedBalanceRow(b));
        zeroAmounts();
        moveCursor(kCard);
        return false;
    }
    showBalanceRow(grid_, kBalance, fixedBalanceRow(b));
    return true;
}

void FixedPaymentGrid::KeyDown(int& keyCode, int shift) {
    if (keyCode == ui::vk::Down) {
        if (grid_.activeRow() == kOther) prefillCash();
        if (!recompute(false)) keyCode = 0;  // the cursor stays on the card row
        return;
    }
    PaymentGridView::KeyDown(keyCode, shift);
}

void FixedPaymentGrid::KeyUp(int& keyCode, int) {
    if (keyCode == ui::vk::Escape) {
        leaveWithEsc();
        return;
    }
    // Enter that brought the cursor to the cash row proposes the cash still missing.
    if (keyCode == ui::vk::Return && grid_.activeRow() == kCash) prefillCash();
    if (!recompute(true)) return;
    if (keyCode == ui::vk::Return && grid_.activeRow() == kBalance) confirm();
}

void FixedPaymentGrid::LeaveCell(int, int, int newCol, int newRow, bool& cancel) {
    state().editRow = state().editCol = 0;
    // Only the amounts are typed: the cursor keeps to column 2.
    if (newCol != 2) {
        cancel = true;
        return;
    }
    onlyTheClock();
    switch (newRow) {
    case kCard: showStatus(payment_text::EM_CARTAO); break;
    case kCheque: {
        // Leaving the card row with an amount starts the card payment (NFC-e tills with TEF).
        state().tefUnavailable = false;
        if (plat::InStr(sale_.caption(), "NFCe") > 0 && amount(kCard) > plat::Amount{} &&
            sale_.cardPaidAmount == plat::Amount{} &&
            (ctx_.SETUP2.is(S2::TEF_ANY_CASE) || state().tefUnavailableCounter > 0) && !sale_.cardFromSaleScreen)
            SaleScreenCalls::run(sale_.calls.VAI_VER_TEF);
        if (!state().tefUnavailable) showStatus(payment_text::EM_CHEQUE);
        break;
    }
    case kTicket: showStatus(payment_text::EM_TICKET); break;
    case kOther: showStatus(payment_text::OUTRA_FORMA); break;
    case kCash: showStatus(payment_text::EM_DINHEIRO); break;
    case kBalance: {
        // Change as large as the whole cash: the other tenders already paid the sale, the cash
        // is pure excess.
        const Balance b = balance();
        if (b.state == Balance::State::Change && b.cash > plat::Amount{} && b.excess() == b.cash) {
            showBalanceRow(grid_, kBalance, {balance_text::V_EXCEDE, b.excess(), false});
            zeroAmounts();
            errorSound();
            showStatus(payment_text::VALOR_EXCEDENTE);
            cancel = true;
            moveCursor(kCard);
            return;
        }
        break;
    }
    default: break;
    }
    // What was typed is shown as an amount.
    for (int row = kCard; row <= kCash; ++row) setAmount(row, amount(row));
}

}  // namespace till
