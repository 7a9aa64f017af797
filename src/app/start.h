#pragma once
// The till's start-up: shows its first form. The one place main() and the headless driver
// start the till from.
#include "app/services.h"

namespace app {

void startTill(Services& services);

}  // namespace app
