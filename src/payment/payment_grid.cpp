// What the two payment grids share: typing amounts, the confirmation on the balance row and
// leaving with Esc.
#include "payment/payment_grid.h"

#include "payment/amount_entry.h"
#include "payment/pagamentos.h"
#include "sale/supervisor_check.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "shifts/notices.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace {

// The control name by which the sale screen looks up the grid: GRID_PAGAMENTO for the fixed grid,
// GRID_PAG_MODALIDADES for any other value.
const char* gridName(PaymentGrid which) {
    return which == PaymentGrid::Fixed ? "GRID_PAGAMENTO" : "GRID_PAG_MODALIDADES";
}

// Journal names of the fixed grid's tenders, rows 1 to 5.
constexpr const char* kFixedCodes[] = {"CARTAO", "CHEQUE", "TICKET", "OUTROS", "DINHEIRO"};

}  // namespace

// The view holds only references into the sale screen. Building one per event costs a name lookup
// and carries no state from one event to the next.
PaymentGridView::PaymentGridView(Context& ctx, ABERTO& sale, PaymentGrid which)
    : ctx_(ctx), sale_(sale), grid_(sale.grid(gridName(which))), which_(which) {}

// Edit position, hand-over and card totals live in the sale screen, so they outlive each view
// built for a single event.
PaymentState& PaymentGridView::state() { return sale_.payment; }

// Rounded to 2 places, so the balance compares the tenders against the total as shown, not against
// extra decimals of the sale's own sum.
plat::Amount PaymentGridView::total() const { return sale_.openSale.total().rounded(2); }

plat::Amount PaymentGridView::amount(int row) const { return amount_entry::value(grid_.cell(row, 2)); }

// Writing the row being edited clears the edit marker, so the operator's next key there replaces
// the new value instead of appending to it.
void PaymentGridView::setAmount(int row, plat::Amount a) {
    grid_.setCell(row, 2, amount_entry::show(a));
    if (row == state().editRow) state().editRow = state().editCol = 0;
}

std::vector<plat::Amount> PaymentGridView::amounts() const {
    std::vector<plat::Amount> out;
    // Stops at cashRow, so the balance row is never counted as a tender.
    for (int row = 1; row <= cashRow(); ++row) out.push_back(amount(row));
    return out;
}

void PaymentGridView::zeroAmounts() {
    for (int row = cashRow(); row >= 1; --row) setAmount(row, plat::Amount{});
}

// setActiveCell takes the column first. Clearing the marker means the first key typed in the new
// cell replaces its content.
void PaymentGridView::moveCursor(int row) {
    grid_.setActiveCell(2, row);
    state().editRow = state().editCol = 0;
}

// A view lives only for one event, so the deferred call captures the grid control itself. It
// refocuses only if the grid is still shown and has lost the focus in the meantime.
void PaymentGridView::takeFocus() {
    grid_.setFocus();
    ctx_.ui.post([grid = &grid_] {
        if (grid->visible() && !grid->hasFocus()) grid->setFocus();
    });
}

void PaymentGridView::showStatus(const std::string& text) { sale_.showStatus(text); }

// Timer5 is switched back on by leaveWithEsc; Timer3 is the one left running.
void PaymentGridView::onlyTheClock() {
    for (const char* name : {"Timer1", "Timer2", "Timer4", "Timer5"}) sale_.timer(name).setEnabled(false);
    sale_.timer("Timer3").setEnabled(true);
}

void PaymentGridView::errorSound() { playConfiguredSound(ctx_, S1::ERROR_SOUND); }

// Every row may be typed here; the fixed grid overrides this.
bool PaymentGridView::mayType(int) { return true; }

void PaymentGridView::KeyPress(int& keyAscii) {
    if (keyAscii == ',') keyAscii = '.';
    // Enter, Esc and the like are keys, not characters of the cell.
    if (keyAscii != 8 && keyAscii < 32) return;
    const int row = grid_.activeRow(), col = grid_.activeCol();
    const int typed = keyAscii;
    keyAscii = 0;  // the cell is changed here, never by the grid's own typing
    // Once keyAscii is zeroed, a key on a name cell, on the balance row or on a refused row is
    // simply swallowed.
    if (!isAmountCell(row, col) || !mayType(row)) return;
    // The first key in a cell replaces it. For example, after moveCursor(2) the marker is 0, so
    // typing "5" on row 2 yields a new value. The marker is then (2,2), so a following "0" is
    // appended to the cell's text.
    const bool replace = !(state().editRow == row && state().editCol == col);
    const auto result = amount_entry::type(grid_.cell(row, col), static_cast<char32_t>(typed), replace);
    // A refused key leaves the cell and the edit marker as they were; only the status line
    // changes.
    if (result.refusal) {
        showStatus(result.refusal);
        return;
    }
    grid_.setCell(row, col, result.text);
    state().editRow = row;
    state().editCol = col;
}

void PaymentGridView::KeyDown(int& keyCode, int) {
    if (keyCode != ui::vk::Delete) return;
    const int row = grid_.activeRow(), col = grid_.activeCol();
    // Delete is swallowed on every cell. Only an allowed amount cell is emptied and marked as
    // being edited, so the next digit starts in an empty cell.
    keyCode = 0;
    if (!isAmountCell(row, col) || !mayType(row)) return;
    grid_.setCell(row, col, "");
    state().editRow = row;
    state().editCol = col;
}

PaymentHandOver PaymentGridView::handOver() const {
    PaymentHandOver h;
    h.grid = which_;
    const Balance b = balance();
    for (int row = 1; row <= cashRow(); ++row) {
        PaymentTender t;
        t.name = plat::Trim(grid_.cell(row, 1));
        // Fixed-grid rows 1 to 5 take fixed journal codes whatever their on-screen names. Other
        // rows use the upper-cased name.
        t.code = which_ == PaymentGrid::Fixed && row <= 5 ? kFixedCodes[row - 1] : plat::UCase(t.name);
        t.typed = t.taken = amount(row);
        h.tenders.push_back(t);
    }
    h.total = b.total;
    h.paid = b.paid;
    h.change = b.covered() ? b.excess() : plat::Amount{};
    // The change comes off the last tender row, which is cash. With 20.00 of change and 50.00
    // typed as cash, cash records typed 50.00 and taken 30.00.
    if (!h.tenders.empty()) h.tenders.back().taken -= h.change;
    h.balanceLabel = grid_.cell(balanceRow(), 1);
    h.balanceAmount = amount(balanceRow());
    return h;
}

void PaymentGridView::confirm() {
    // The tenders as they stand.
    state().handOver = handOver();
    const Balance b = balance();
    // Large payments need a supervisor: the fixed grid counts the tenders other than cash, the
    // modality grid every tender.
    const plat::Amount limit = ctx_.SETUP1.amount(S1::PAYMENT_LIMIT);
    const plat::Amount counted = which_ == PaymentGrid::Fixed ? b.nonCash : b.paid;
    // The conditions short-circuit, so the supervisor form appears only when a positive limit is
    // set and reached and the check is switched on. Only a refusal takes this branch.
    if (limit > plat::Amount{} && counted >= limit && ctx_.SETUP1.is(S1::PAYMENT_LIMIT_ON) &&
        !supervisorAuthorises(ctx_, sale_, payment_text::VALOR_MAXIMO, notices::MAXIMUM_EXCEEDED)) {
        // A refused supervisor check resets the sale screen to an open coupon with nothing being
        // paid, and puts the cursor back on row 1.
        sale_.NOME_DA_ACAO.clear();
        showStatus("");
        sale_.textBox("Text1", 0).setText("");
        sale_.tipo_de_pagamento.clear();
        sale_.O_VALOR_RECEBIDO = plat::Amount{};
        sale_.O_TROCO.clear();
        sale_.PAGAMENTO_EM.clear();
        sale_.LETREIRO.clear();
        sale_.NOME_DA_ACAO_ANTERIOR.clear();
        sale_.CUPOM_STATUS = cupom::ABERTO;
        moveCursor(1);
        return;
    }
    // A balance that does not cover the sale counts an error, plays the error sound and the voice
    // prompt, and leaves the tenders as typed.
    if (!b.covered()) {
        sale_.CONTADOR_DE_ERROS();
        errorSound();
        playVoicePrompt(ctx_, "DINHEIRO_INSUFICIENTE.wav");
        moveCursor(1);
        return;
    }
    // Paid: the drawer opens and the closing takes over.
    SaleScreenCalls::run(sale_.calls.ABREGAVETALOGO);
    const auto& closing = which_ == PaymentGrid::Fixed ? sale_.calls.VAIPAGAR : sale_.calls.VAIPAGAR_NOVO;
    if (closing) {
        // The callback receives a local copy, so changes it makes to state().handOver do not alter
        // what it was given.
        const PaymentHandOver handed = state().handOver;
        closing(handed);
    }
    grid_.setVisible(false);
    moveCursor(1);
    // Text1 takes the focus only when sale_.focused() is false.
    if (!sale_.focused()) sale_.textBox("Text1", 0).setFocus();
}

void PaymentGridView::leaveWithEsc() {
    // After a discount the grid cannot be left: the attention sound plays, the status line shows
    // the message and the grid stays open.
    if (sale_.discountGranted) {
        playConfiguredSound(ctx_, S1::ATTENTION_SOUND);
        showStatus(payment_text::RECEBA);
        return;
    }
    grid_.setVisible(false);
    sale_.setLetreiro("");
    sale_.PAGAMENTO_EM.clear();
    auto& box = sale_.textBox("Text1", 0);
    box.setText("");
    box.setFocus();
    sale_.NOME_DA_ACAO.clear();
    sale_.tipo_de_pagamento.clear();
    sale_.CUPOM_STATUS = cupom::ABERTO;
    // Re-enables Timer5, which onlyTheClock switched off while the grid was in use.
    sale_.timer("Timer5").setEnabled(true);
    showStatus("");
    sale_.cardFromSaleScreen = false;
}

}  // namespace till
