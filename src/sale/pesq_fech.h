#pragma once
// The price-lookup screen of the closed-till screen (PESQ_FECH), shown when the opening operator
// fails three times. The same screen as PESQUISA, except that it shows "P" pictures, never closes
// by itself after a search, keeps its results grid on activation, and Esc unloads it.
#include "sale/price_check.h"
#include "core/context.h"

namespace till {

class PESQ_FECH : public PriceCheckForm {
public:
    explicit PESQ_FECH(Context& ctx);

private:
    void escape() override;
};

// Shows PESQ_FECH modally and ends the program when it closes.
[[noreturn]] void showPriceCheckFromClosedTill(Context& ctx);

}  // namespace till
