#pragma once
// The one place the program binds what the lower layers call up through: the procedures each
// part provides to the sale screen (one attachXxx call per part in wireSaleScreen), the shift
// screens' link to the sale screen, and the problems log's listener (a failed file operation
// is shown to the operator).
#include "app/services.h"
#include "core/context.h"

namespace till {
class ABERTO;
}

namespace app {

// Binds the sale-screen wiring and the shift screens' link, once per program (main, the
// headless driver and the test programs call it; calling it again changes nothing).
void installWiring();
// Each part's procedures bound to a new sale screen.
void wireSaleScreen(till::Context& ctx, till::ABERTO& sale);
// For one run: the operator is shown each failed file operation.
void wireTill(Services& services, till::Context& ctx);

}  // namespace app
