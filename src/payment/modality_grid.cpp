// The modality payment grid GRID_PAG_MODALIDADES: one row per tender of SETUP_M.CFG, then cash,
// then the balance row, recomputed whenever the cursor leaves a cell.
#include "payment/amount_entry.h"
#include "payment/pagamentos.h"
#include "payment/payment_grid.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

ModalityPaymentGrid::ModalityPaymentGrid(Context& ctx, ABERTO& sale)
    : PaymentGridView(ctx, sale, PaymentGrid::Modalities) {}

bool ModalityPaymentGrid::open() {
    // At least the cash row and the balance row (the setup loader builds them).
    if (grid_.maxRows() < 2) return false;
    zeroAmounts();
    state().handOver.clear();
    grid_.setVisible(true);
    state().remaining = total();
    moveCursor(1);
    // As if the cursor came up from row 2: the status line and the balance.
    bool cancel = false;
    LeaveCell(2, 2, 2, 1, cancel);
    takeFocus();
    return true;
}

void ModalityPaymentGrid::KeyUp(int& keyCode, int) {
    if (keyCode == ui::vk::Escape) leaveWithEsc();
    else if (keyCode == ui::vk::Return && grid_.activeRow() == balanceRow()) confirm();
    // While an amount is typed the balance row follows it; the rules run when the cell is left.
    else if (state().editRow == grid_.activeRow() && state().editCol == grid_.activeCol()) showBalance();
}

bool ModalityPaymentGrid::isCardRow(int row, int newRow) const {
    const std::string name = plat::UCase(grid_.cell(row, 1));
    return plat::InStr(name, "CARTAO") > 0 || (plat::InStr(name, "CARTÃO") > 0 && newRow > row);
}

bool ModalityPaymentGrid::payByCard(int row) {
    // A card pays at most the sale total.
    if (total() < amount(row)) setAmount(row, total());
    const plat::Amount a = amount(row);
    const auto sent = state().sentToCard.find(row);
    const bool alreadySent = sent != state().sentToCard.end() && sent->second == a;
    if (a > plat::Amount{} && a <= amount(balanceRow()) && !alreadySent &&
        (ctx_.SETUP2.is(S2::TEF_ANY_CASE) || state().tefUnavailableCounter > 0) && !sale_.cardFromSaleScreen) {
        state().cardRow = row;
        state().tefUnavailable = false;
        SaleScreenCalls::run(sale_.calls.VAI_VER_TEF);
        if (state().tefUnavailable) {
            leaveWithEsc();
            return false;
        }
    }
    return true;
}

void ModalityPaymentGrid::showBalance() { showBalanceRow(grid_, balanceRow(), modalityBalanceRow(balance())); }

void ModalityPaymentGrid::LeaveCell(int, int row, int newCol, int newRow, bool& cancel) {
    state().editRow = state().editCol = 0;
    if (newRow < 0) return;  // the cursor leaves the grid
    // Only the amounts are typed: the cursor keeps to column 2.
    if (newCol != 2) {
        cancel = true;
        return;
    }
    onlyTheClock();
    const bool tenderRow = row >= 1 && row <= cashRow();
    if (tenderRow) setAmount(row, amount(row));  // what was typed, shown as an amount
    if (tenderRow && isCardRow(row, newRow) && !payByCard(row)) {
        cancel = true;
        return;
    }

    Balance b = balance();
    state().remaining = b.remaining;
    if (b.state == Balance::State::Exceeds) {
        // The tenders other than cash pay more than the sale: the amount just typed goes.
        showStatus(payment_text::PAGAMENTO_EXCEDIDO);
        sale_.CONTADOR_DE_ERROS();
        errorSound();
        playVoicePrompt(ctx_, "VALOR_MAXIMO_EXCEDIDO.WAV");
        if (tenderRow) setAmount(row, plat::Amount{});
        showBalance();
        state().remaining = balance().remaining;
        cancel = true;
        moveCursor(tenderRow ? row : 1);
        return;
    }
    // Money still missing: entering the cash row proposes the cash that completes the sale.
    if (b.state == Balance::State::Missing && newRow == cashRow()) {
        setAmount(cashRow(), b.cash + b.remaining);
        b = balance();
    }
    const BalanceRow shown = modalityBalanceRow(b);
    showBalanceRow(grid_, balanceRow(), shown);

    // The status line: the tender the cursor comes to, or the balance.
    if (newRow >= 1 && newRow < balanceRow())
        showStatus(payment_text::PAGAMENTO_EM + plat::UCase(grid_.cell(newRow, 1)));
    else if (newRow == balanceRow())
        showStatus(plat::UCase(shown.label) + "  " + amount_entry::show(shown.amount));

    if (b.state == Balance::State::Change) {
        // Change from the cash.
        showStatus(payment_text::TROCO_RS + amount_entry::show(b.excess()));
        sale_.textBox("Text1", 0).setText(payment_text::TROCO_BOX + amount_entry::show(b.excess()));
    } else if (b.state == Balance::State::Settled) {
        showStatus(payment_text::PAGAMENTO_EM + plat::UCase(grid_.cell(cashRow(), 1)));
        if (state().autoFinish) {
            // A card payment covered the sale: the grid confirms by itself.
            state().autoFinish = false;
            cancel = true;
            moveCursor(balanceRow());
            confirm();
        } else if (newRow != balanceRow() && newRow != cashRow()) {
            cancel = true;
            moveCursor(cashRow());
        }
    }
}

}  // namespace till
