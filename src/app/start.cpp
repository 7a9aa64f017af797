/*
 * Keeps a new context alive in the services, wires it, then runs till::Main with a first step that
 * shows the FECHADO form.
 */
#include "app/start.h"

#include "app/wiring.h"
#include "shifts/fechado.h"
#include "startup/baspdv.h"
#include "core/context.h"

namespace app {

void startTill(Services& services) {
    auto& ctx = services.keep(std::make_unique<till::Context>(services.ui, services.sound, services.system));
    wireTill(services, ctx);
    till::Main(ctx, [](till::Context& c) { c.form<till::FECHADO>().show(); });
}

}  // namespace app
