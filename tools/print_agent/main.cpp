// varelo-print_agent: stand-in for the printing agent beside the till (see
// print_agent/lib/print_agent.h).
//   varelo-print_agent [--root DIR] [--folder C:\Q7NFCE]
// Runs until SIGINT or SIGTERM.
#include <iostream>

#include "peers/lib/standalone.h"
#include "platform/clock.h"
#include "print_agent/lib/print_agent.h"

int main(int argc, char** argv) {
    const auto args = tools::parseStandaloneArgs(argc, argv);
    if (args.help || !args.error.empty()) {
        if (!args.error.empty()) std::cerr << "varelo-print_agent: " << args.error << '\n';
        std::cerr << "usage: varelo-print_agent [--root DIR] [--folder PATH]\n";
        return args.help ? 0 : 2;
    }
    tools::useRoot(args);
    plat::RealClock clock;
    tools::PrintAgent agent(clock, args.folder);
    agent.takeReceiptPrinter(true);
    return tools::runUntilStopped(agent);
}
