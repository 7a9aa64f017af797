#pragma once
// The two payment grids' event handling. A grid object is a short-lived view over the sale
// screen: its state lives in the sale screen (ABERTO::payment), so a handler builds one per event.
//
// Both grids have two columns (tender name, amount), one row per tender with cash the last, and
// the balance row last of all. Only the amounts of the tender rows are typed; names and the
// balance row are the program's.
#include <string>
#include <vector>

#include "payment/balance.h"
#include "sale/payment_state.h"
#include "core/context.h"
#include "ui/control.h"

namespace till {

class ABERTO;

class PaymentGridView {
public:
    PaymentGridView(Context& ctx, ABERTO& sale, PaymentGrid which);
    virtual ~PaymentGridView() = default;

    // A key typed into the grid: a comma becomes a point; into an amount it is taken only when
    // the cell still reads as an amount of the grid.
    void KeyPress(int& keyAscii);
    // Delete empties an amount cell (names and the balance stay).
    void KeyDown(int& keyCode, int shift);
    // Enter on the balance row: the payment is taken when the balance covers the sale.
    void confirm();
    // Esc: back to selling, unless a discount was granted in this sale.
    void leaveWithEsc();

    int balanceRow() const { return grid_.maxRows(); }
    int cashRow() const { return grid_.maxRows() - 1; }

protected:
    // The sale total as the total line shows it.
    plat::Amount total() const;
    plat::Amount amount(int row) const;
    void setAmount(int row, plat::Amount a);
    // Amounts of the tender rows, cash the last.
    std::vector<plat::Amount> amounts() const;
    Balance balance() const { return balanceOf(total(), amounts()); }
    // The tender amounts to 0, from cash up to row 1.
    void zeroAmounts();
    // The cursor to the amount of `row`, without cell events; typing there starts afresh.
    void moveCursor(int row);
    bool isAmountCell(int row, int col) const { return col == 2 && row >= 1 && row <= cashRow(); }
    // A key may change this amount cell (false: the key is refused, the status line says why).
    virtual bool mayType(int row);
    // The grid takes the focus, and takes it again once the key that opened it is over (the input
    // box keeps the focus after each of its keys).
    void takeFocus();
    void showStatus(const std::string& text);
    // While the operator moves in the grid only the clock runs.
    void onlyTheClock();
    void errorSound();
    PaymentHandOver handOver() const;
    PaymentState& state();

    Context& ctx_;
    ABERTO& sale_;
    ui::Grid& grid_;
    PaymentGrid which_;
};

// GRID_PAGAMENTO: card, cheque, ticket, other (or "VALE DEV."), cash, balance.
class FixedPaymentGrid : public PaymentGridView {
public:
    FixedPaymentGrid(Context& ctx, ABERTO& sale);
    static constexpr int kCard = 1, kCheque = 2, kTicket = 3, kOther = 4, kCash = 5, kBalance = 6;

    // Shows the grid with the whole total on the card row.
    void open();
    void KeyDown(int& keyCode, int shift);
    void KeyUp(int& keyCode, int shift);
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);
    void GotFocus();

private:
    bool mayType(int row) override;
    // Recomputes the balance row; false when the tenders other than cash exceeded the sale
    // (every amount is then back to 0 and the cursor on the card row).
    bool recompute(bool keyUp);
    // Cash := sale total - rows 1 to 4, or 0.
    void prefillCash();
};

// GRID_PAG_MODALIDADES: the tenders of SETUP_M.CFG, cash, balance.
class ModalityPaymentGrid : public PaymentGridView {
public:
    ModalityPaymentGrid(Context& ctx, ABERTO& sale);

    // Shows the grid with every amount at 0 and the cursor on row 1. False when the grid has no
    // rows (nothing shown).
    bool open();
    void KeyUp(int& keyCode, int shift);
    void LeaveCell(int col, int row, int newCol, int newRow, bool& cancel);

private:
    // The row `row` names a card tender, for a move from `row` to `newRow`.
    bool isCardRow(int row, int newRow) const;
    // Starts the card payment of a card row being left; false when the card service was
    // unavailable and the payment was left.
    bool payByCard(int row);
    void showBalance();
};

}  // namespace till
