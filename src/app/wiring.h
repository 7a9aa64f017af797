#pragma once
// The one place a run of the till binds what the lower layers call up through: the problems
// log's listener (a failed file operation is shown to the operator) and the procedures each
// part provides to the sale screen.
#include "app/services.h"
#include "startup/context.h"

namespace app {

void wireTill(Services& services, till::Context& ctx);

}  // namespace app
