// varelo-monitor: stand-in for ACBrMonitorPLUS beside the till (see monitor/lib/monitor_standin.h).
//   varelo-monitor [--root DIR] [--folder C:\ACBrMonitorPLUS] [--mode MODE] [--delay MS]
// Runs until SIGINT or SIGTERM.
#include <iostream>
#include <optional>

#include "monitor/lib/monitor_standin.h"
#include "peers/lib/standalone.h"
#include "platform/clock.h"

int main(int argc, char** argv) {
    const auto args = tools::parseStandaloneArgs(argc, argv);
    const auto modes = tools::monitorSequenceByName(args.mode);  // one mode, or a sequence "offline,authorise"
    const auto mode = modes ? std::optional(modes->front()) : std::nullopt;
    if (args.help || !args.error.empty() || !mode) {
        if (!args.error.empty()) std::cerr << "varelo-monitor: " << args.error << '\n';
        else if (!mode) std::cerr << "varelo-monitor: unknown mode " << args.mode << '\n';
        std::cerr << "usage: varelo-monitor [--root DIR] [--folder PATH] "
                     "[--mode authorise|reject|offline|duplicate|silent|...[,MODE...]] [--delay MS]\n";
        return args.help ? 0 : 2;
    }
    tools::useRoot(args);
    plat::RealClock clock;
    tools::MonitorStandIn monitor(clock, *mode, args.folder, args.delayMs);
    monitor.setSequence(*modes);
    return tools::runUntilStopped(monitor);
}
