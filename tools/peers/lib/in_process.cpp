/*
 * Builds the in-process peers, gives them to `services` to keep for the run, and points the run's
 * monitor, card and scale mode hooks at them; startTillWithStandIns does this before the till
 * starts.
 */
#include "peers/lib/in_process.h"

#include "app/start.h"
#include "peers/lib/setup_folders.h"
#include "platform/serial.h"

namespace tools {

InProcessPeers& attachStandIns(app::Services& services) {
    auto& peers = services.keep(std::make_unique<InProcessPeers>(services.clock));
    // The hooks capture the peers by reference, which holds because `services` keeps them. An
    // unknown mode name is ignored.
    services.monitorMode = [&peers](const std::string& mode) {
        if (const auto m = monitorSequenceByName(mode)) peers.monitor.setSequence(*m);
    };
    services.cardMode = [&peers](const std::string& mode) {
        if (const auto m = cardModeByName(mode)) peers.card.setMode(*m);
    };
    // The scale is made at the first call with a known mode and reused after that. A negative
    // `grams` keeps the current weight.
    services.scaleMode = [&services, scale = static_cast<InProcessScale*>(nullptr)](const std::string& mode,
                                                                                   int64_t grams) mutable {
        const auto m = scaleModeByName(mode);
        if (!m) return;
        if (!scale) scale = &services.keep(std::make_unique<InProcessScale>());
        // The port is mapped again on every call, so a changed SETUP2[29] is followed.
        plat::mapSerialPort(configuredScalePort(), scale->scale.device());
        scale->scale.setMode(*m, grams >= 0 ? grams : scale->scale.grams());
    };
    return peers;
}

void startTillWithStandIns(app::Services& services) {
    attachStandIns(services);
    app::startTill(services);
}

}  // namespace tools
