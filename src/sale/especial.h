#pragma once
// ESPECIAL ("PRODUTOS ESPECIAIS"): the choice among products that share a code. Item
// registration fills GRID_ESPECIAL (one row per product: description, price, package factor,
// and in column 5 the product-list row), sets the blocking state to 0 and shows the form
// modally; Enter chooses the row under the cursor, Esc none. A second character key blocks the
// sale when SETUP1[43] is above 0.
#include "sale/product_base.h"
#include "core/context.h"
#include "ui/form.h"

namespace till {

class ESPECIAL : public ui::Form {
public:
    explicit ESPECIAL(Context& ctx);
    void onLoad() override;
    void onActivate() override;

    // Blocking state: 0 set before the form is shown, 1 a key was pressed, 2 the sale blocked.
    enum Blocking { NotTouched = 0, KeyPressed = 1, Blocked = 2 };

    // The grid emptied (no rows).
    void clearChoices();
    // A row for a product of the list.
    void addChoice(const ProductRecord& record, ProductRow row);
    int choices() const;

    // What the form leaves: the chosen product-list row (0 for none) and the blocking state.
    ProductRow chosenRow = 0;
    int blocking = NotTouched;
    // A price left by the item list (item discount on a shared code): at activation the first
    // row with that price is chosen at once. Cleared when used.
    plat::Amount presetPrice;

private:
    void gridKeyDown(int& keyCode, int shift);
    void gridKeyPress(int& keyAscii);
    void choose(int gridRow);

    Context& ctx_;
};

}  // namespace till
