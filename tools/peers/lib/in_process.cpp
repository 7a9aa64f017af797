#include "peers/lib/in_process.h"

#include "app/start.h"

namespace tools {

InProcessPeers& attachStandIns(app::Services& services) {
    auto& peers = services.keep(std::make_unique<InProcessPeers>(services.clock));
    services.monitorMode = [&peers](const std::string& mode) {
        if (const auto m = monitorModeByName(mode)) peers.monitor.setMode(*m);
    };
    services.cardMode = [&peers](const std::string& mode) {
        if (const auto m = cardModeByName(mode)) peers.card.setMode(*m);
    };
    return peers;
}

void startTillWithStandIns(app::Services& services) {
    attachStandIns(services);
    app::startTill(services);
}

}  // namespace tools
