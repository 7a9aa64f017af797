#include "app/start.h"

#include <cstdio>

namespace app {

void startTill(Services&) {
    // The start-up (setup tables, INI, server link, key map, first screen) is wired here.
    std::fputs("varelo: o caixa ainda não está pronto.\n", stderr);
}

}  // namespace app
