// Every test program runs with the program's wiring bound, as main() does: the sale screen
// gets the payment's procedures, the shift screens reach the sale screen.
#include "app/wiring.h"

namespace {
const bool kWired = (app::installWiring(), true);
}  // namespace
