#pragma once
// The balance of a payment: the amounts typed per tender against the sale total, and the last
// row of each payment grid that shows it. Only cash may go past the total (the customer gets
// change from the cash); the other tenders together never pay more than the sale.
#include <string>
#include <vector>

#include "platform/amount.h"
#include "ui/control.h"

namespace till {

struct Balance {
    enum class State {
        Missing,  // money is missing
        Settled,  // the amounts make the total exactly
        Change,   // the cash goes past the total: change is due
        Exceeds,  // the tenders other than cash pay more than the sale
    };
    State state = State::Missing;
    plat::Amount total;      // the sale total, two decimals
    plat::Amount paid;       // sum of every tender
    plat::Amount nonCash;    // sum of the tenders other than cash
    plat::Amount cash;       // the cash tender
    plat::Amount remaining;  // total - paid; negative when more was paid

    plat::Amount missing() const { return remaining > plat::Amount{} ? remaining : plat::Amount{}; }
    plat::Amount excess() const { return remaining < plat::Amount{} ? -remaining : plat::Amount{}; }
    bool covered() const { return state == State::Settled || state == State::Change; }
};

// The balance of `amounts` (one per tender row, cash the last) against `total`.
Balance balanceOf(plat::Amount total, const std::vector<plat::Amount>& amounts);

// Balance-row labels.
namespace balance_text {
inline constexpr const char* FALTAM = "FALTAM";
inline constexpr const char* TROCO = "TROCO";
inline constexpr const char* FECHADO = "FECHADO";
inline constexpr const char* V_EXCEDE = "V.EXCEDE";
inline constexpr const char* VALOR_PAGO = "VALOR PAGO";
}  // namespace balance_text

// Colours of the balance row (the till's 16-colour palette): money missing or change due,
// red (4) with light yellow text (14); settled, light green (10) with black text (0).
inline constexpr ui::Color kBalanceDueBack = 0x800000;
inline constexpr ui::Color kBalanceDueFore = ui::colors::Yellow;
inline constexpr ui::Color kBalanceSettledBack = ui::colors::LightGreen;
inline constexpr ui::Color kBalanceSettledFore = ui::colors::Black;

// What the balance row shows.
struct BalanceRow {
    std::string label;
    plat::Amount amount;
    bool settled = false;  // the light-green colours
};

// The fixed grid's balance row: "FALTAM" and the missing amount, "TROCO" and the change,
// "FECHADO" and 0, or "V.EXCEDE" and the excess.
BalanceRow fixedBalanceRow(const Balance& b);
// The modality grid's balance row: "FALTAM" and the missing amount, or "VALOR PAGO" and the sum
// paid (change included); "V.EXCEDE" and the excess while other tenders pay more than the sale.
BalanceRow modalityBalanceRow(const Balance& b);

// Writes the balance row `row` of `grid`: label in column 1, amount "0.00" in column 2, colours.
void showBalanceRow(ui::Grid& grid, int row, const BalanceRow& shown);

}  // namespace till
