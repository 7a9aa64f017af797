#pragma once
// What the standalone stand-in programs (varelo-monitor, varelo-print_agent) share: their
// command line and their loop.
//   --root DIR     the till root (else $VARELO_ROOT, else /var/lib/varelo)
//   --folder PATH  the folder to watch, a Windows path of the till (else found from the setup)
//   --mode MODE    varelo-monitor: authorise, reject, offline, duplicate, silent
//   --delay MS     varelo-monitor: how long each answer takes
#include <cstdint>
#include <string>

#include "fiscal/exchange_peers.h"

namespace tools {

struct StandaloneArgs {
    std::string root, folder, mode = "authorise";
    int64_t delayMs = 0;
    bool help = false;
    std::string error;  // not empty: the command line was wrong
};

StandaloneArgs parseStandaloneArgs(int argc, char** argv);
// Sets the till root of the arguments.
void useRoot(const StandaloneArgs& args);
// Gives `peer` a turn every `intervalMs` until the program gets SIGINT or SIGTERM; 0.
int runUntilStopped(fiscal::ExchangePeer& peer, int64_t intervalMs = 100);

}  // namespace tools
