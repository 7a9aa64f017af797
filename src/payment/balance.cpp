/*
 * Computes a payment's balance and turns it into the label, amount and colours of a grid's balance
 * row. balanceOf rounds every amount to two decimals and takes the last one as cash.
 * fixedBalanceRow and modalityBalanceRow read the resulting state in two different ways, and
 * showBalanceRow writes either row into a grid.
 */
#include "payment/balance.h"

#include "payment/amount_entry.h"

namespace till {

Balance balanceOf(plat::Amount total, const std::vector<plat::Amount>& amounts) {
    Balance b;
    b.total = total.rounded(2);
    for (size_t i = 0; i < amounts.size(); ++i) {
        const plat::Amount a = amounts[i].rounded(2);
        b.paid += a;
        // The last entry is cash and every other entry is non-cash. For example, total 100 with
        // amounts {30, 80} gives paid 110, nonCash 30, remaining -10 and the state Change.
        if (i + 1 == amounts.size()) b.cash = a;
        else b.nonCash += a;
    }
    b.remaining = b.total - b.paid;
    // Exceeds is tested first, so non-cash above the total wins over Change even when cash is
    // zero. An empty list gives paid 0, so any positive total is Missing.
    if (b.nonCash > b.total) b.state = Balance::State::Exceeds;
    else if (b.remaining > plat::Amount{}) b.state = Balance::State::Missing;
    else if (b.remaining < plat::Amount{}) b.state = Balance::State::Change;
    else b.state = Balance::State::Settled;
    return b;
}

BalanceRow fixedBalanceRow(const Balance& b) {
    switch (b.state) {
    case Balance::State::Missing: return {balance_text::FALTAM, b.missing(), false};
    case Balance::State::Change: return {balance_text::TROCO, b.excess(), false};
    case Balance::State::Settled: return {balance_text::FECHADO, plat::Amount{}, true};
    case Balance::State::Exceeds: break;
    }
    return {balance_text::V_EXCEDE, b.excess(), false};
}

BalanceRow modalityBalanceRow(const Balance& b) {
    switch (b.state) {
    case Balance::State::Missing: return {balance_text::FALTAM, b.missing(), false};
    case Balance::State::Change:
    case Balance::State::Settled: return {balance_text::VALOR_PAGO, b.paid, true};
    case Balance::State::Exceeds: break;
    }
    return {balance_text::V_EXCEDE, b.excess(), false};
}

void showBalanceRow(ui::Grid& grid, int row, const BalanceRow& shown) {
    grid.setCell(row, 1, shown.label);
    grid.setCell(row, 2, amount_entry::show(shown.amount));
    if (shown.settled) grid.setRowColors(row, kBalanceSettledBack, kBalanceSettledFore);
    else grid.setRowColors(row, kBalanceDueBack, kBalanceDueFore);
}

}  // namespace till
