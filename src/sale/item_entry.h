#pragma once
// The working values of one item registration (sale/item_registration.h), shared by the files
// that carry out its steps. All are reset at each registration.
#include <cstdint>
#include <string>

#include "platform/amount.h"
#include "sale/item_registration.h"
#include "sale/product_base.h"

namespace till {

struct ItemRegistration::Entry {
    // The entry as typed, then as worked on (the box shows it when the screen may be seen).
    std::string text;
    // The entry as parsed.
    ProductRow indexRow = 0;       // in-store code index: the product-list row of a "2" code
    int64_t codeValue = 0;         // the code typed, as a number
    ProductRow firstRow = 0;       // the first look-up's row (0: none)
    std::string firstUnit;         // its unit, upper-cased
    bool specialAsked = false;     // the special-product check ran in this registration
    std::string codeText;          // the code as typed (after "*"), for the journal
    int64_t searchValue = 0;       // what the main search looks for (0: nothing)
    plat::Amount quantity = plat::Amount::fromInt(1);
    std::string quantityText = "1";
    plat::Amount typedValue;       // the number after "*" (or the quote line's price)
    bool unitPriceTyped = false;   // unit-price mode: the number after "*" is the price

    // The item, from the chosen product.
    std::string code, unit, taxCode, description, description20;
    plat::Amount unitPrice, regularPrice, secondPrice, approxTaxRate;
    plat::Amount packageQuantity;
    bool clubPrice = false;        // sold at the club price (club registration)
    plat::Amount grossTotal;       // quantity x unit price as the quantity line shows it
    plat::Amount itemTotal;        // what the sale total grows by (after any discount)
    bool discounted = false;       // an item discount or the club price lowered the total
    std::string discountLine;      // the discount or club line, "" for none
};

}  // namespace till
