/*
 * Keeps the one process-wide SaleScreenLink and calls its hooks for the shift screens. A missing
 * hook is noted in the problems log and raises a `logic_error`.
 */
#include "shifts/sale_screen_link.h"

#include <stdexcept>
#include <string>

#include "platform/problems_log.h"

namespace till {

namespace {
[[noreturn]] void unbound(const char* name) {
    (void)plat::problems::note(std::string("hook not bound: SaleScreenLink::") + name);  // the exception says it too
    throw std::logic_error(std::string("SaleScreenLink::") + name + " not bound");
}
}  // namespace

SaleScreenLink& saleScreenLink() {
    // The link is a function-local static, made on the first call.
    static SaleScreenLink link;
    return link;
}

ui::Form& saleScreen(Context& ctx) {
    if (!saleScreenLink().saleScreen) unbound("saleScreen");
    return saleScreenLink().saleScreen(ctx);
}

void priceCheckFromClosedTill(Context& ctx) {
    if (!saleScreenLink().priceCheckFromClosedTill) unbound("priceCheckFromClosedTill");
    saleScreenLink().priceCheckFromClosedTill(ctx);
    // The hook must not come back. If it does, the throw keeps the `[[noreturn]]` promise of this
    // function.
    throw std::logic_error("the price lookup of the closed till came back");
}

}  // namespace till
