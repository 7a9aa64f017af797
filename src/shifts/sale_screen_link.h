#pragma once
// What the shift screens reach of the screens above them: the sale screen (created on first
// use) and the price lookup of the closed-till screen. The shifts sit below the sale, so these
// are bound once by the program's wiring (app/wiring.cpp); an unbound one is named in the
// problems log and stops the program with an error.
#include <functional>

#include "core/context.h"
#include "ui/form.h"

namespace till {

struct SaleScreenLink {
    std::function<ui::Form&(Context&)> saleScreen;
    std::function<void(Context&)> priceCheckFromClosedTill;  // shows PESQ_FECH, then the program ends
};
SaleScreenLink& saleScreenLink();

// The sale screen form, created on first use.
ui::Form& saleScreen(Context& ctx);
[[noreturn]] void priceCheckFromClosedTill(Context& ctx);

}  // namespace till
