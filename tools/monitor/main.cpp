// varelo-monitor: stand-in for ACBrMonitorPLUS beside the till (see monitor/lib/monitor_standin.h).
//   varelo-monitor [--root DIR] [--folder C:\ACBrMonitorPLUS] [--mode MODE] [--delay MS]
// Runs until SIGINT or SIGTERM.
#include <iostream>

#include "monitor/lib/monitor_standin.h"
#include "peers/lib/standalone.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
    const auto args = tools::parseStandaloneArgs(argc, argv);
    const auto mode = tools::monitorModeByName(args.mode);
    if (args.help || !args.error.empty() || !mode) {
        if (!args.error.empty()) std::cerr << "varelo-monitor: " << args.error << '\n';
        else if (!mode) std::cerr << "varelo-monitor: unknown mode " << args.mode << '\n';
        std::cerr << "usage: varelo-monitor [--root DIR] [--folder PATH] "
                     "[--mode authorise|reject|offline|duplicate|silent] [--delay MS]\n";
        return args.help ? 0 : 2;
    }
    tools::useRoot(args);
    plat::RealClock clock;
    tools::MonitorStandIn monitor(clock, *mode, args.folder, args.delayMs);
    return tools::runUntilStopped(monitor);
}
