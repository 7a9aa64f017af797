/*
 * Parses the command line the standalone programs share and gives a peer turns until SIGINT or
 * SIGTERM sets a flag.
 */
#include "peers/lib/standalone.h"

#include <csignal>

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace tools {

namespace {

// The signal handler only writes this flag and the loop only reads it, so it is volatile
// sig_atomic_t.
volatile std::sig_atomic_t stopRequested = 0;

void requestStop(int) { stopRequested = 1; }

}  // namespace

StandaloneArgs parseStandaloneArgs(int argc, char** argv) {
    StandaloneArgs a;
    for (int i = 1; i < argc; ++i) {
        const std::string opt = argv[i];
        // Help takes no value; every other option takes the next argument as its value.
        if (opt == "--help" || opt == "-h") {
            a.help = true;
            continue;
        }
        if (i + 1 >= argc) {
            a.error = "missing value after " + opt;
            break;
        }
        const std::string value = argv[++i];
        if (opt == "--root") a.root = value;
        else if (opt == "--folder") a.folder = value;
        else if (opt == "--mode") a.mode = value;
        else if (opt == "--delay" && plat::IsNumeric(value)) a.delayMs = plat::ValInt(value);
        else {
            // Parsing stops at the first error, so later arguments are never read.
            a.error = "unknown option " + opt + " " + value;
            break;
        }
    }
    return a;
}

void useRoot(const StandaloneArgs& args) { plat::setRoot(plat::defaultRoot(args.root)); }

int runUntilStopped(fiscal::ExchangePeer& peer, int64_t intervalMs) {
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    plat::RealClock clock;
    // The flag is checked once per turn, so stopping can wait out one poll and one sleep of
    // intervalMs.
    while (!stopRequested) {
        peer.poll();
        clock.sleepMs(intervalMs);
    }
    return 0;
}

}  // namespace tools
