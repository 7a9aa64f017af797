// varelo-card_client: stand-in for the card client beside the till (see
// card_client/lib/card_standin.h), serving the exchange folder of the till's TEF.INI.
//   varelo-card_client [--root DIR] [--folder C:\VARELO\TEF] [--mode MODE]
// Runs until SIGINT or SIGTERM.
#include <iostream>

#include "card_client/lib/card_standin.h"
#include "peers/lib/standalone.h"

int main(int argc, char** argv) {
    auto args = tools::parseStandaloneArgs(argc, argv);
    if (args.mode == "authorise") args.mode = "approve";  // the shared default is the monitor's
    const auto mode = tools::cardModeByName(args.mode);
    if (args.help || !args.error.empty() || !mode) {
        if (!args.error.empty()) std::cerr << "varelo-card_client: " << args.error << '\n';
        else if (!mode) std::cerr << "varelo-card_client: unknown mode " << args.mode << '\n';
        std::cerr << "usage: varelo-card_client [--root DIR] [--folder PATH] [--mode " << tools::cardModeNames()
                  << "]\n";
        return args.help ? 0 : 2;
    }
    tools::useRoot(args);
    std::string folder = args.folder;
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    tools::CardStandIn standIn(*mode);
    tools::CardServer server(standIn, folder);
    server.onCall = [](const std::string& line) { std::cout << line << std::endl; };
    return tools::runUntilStopped(server, 20);
}
