#pragma once
// The stand-ins of ACBrMonitorPLUS, of the printing agent and of the card client running inside the till's own
// process, for headless runs and tests on the virtual clock. They are registered as exchange
// peers (fiscal/exchange_peers.h): the till gives them a turn whenever it hands them a file or
// waits for one, so the monitor answers during the till's answer wait and the agent takes each
// print file while the till waits for a free print folder, in virtual time.
#include <memory>

#include "app/services.h"
#include "card_client/lib/card_standin.h"
#include "fiscal/exchange_peers.h"
#include "monitor/lib/monitor_standin.h"
#include "print_agent/lib/print_agent.h"
#include "scale/lib/scale_standin.h"

namespace tools {

struct InProcessPeers {
    explicit InProcessPeers(plat::Clock& clock) : monitor(clock), agent(clock), cardClient(clock, card) {}
    MonitorStandIn monitor;  // mode authorise until told otherwise
    PrintAgent agent;
    fiscal::ScopedPeer monitorTurns{monitor};
    fiscal::ScopedPeer agentTurns{agent};
    CardStandIn card;  // mode approve until told otherwise
    InProcessCardClient cardClient;
    ScopedCardClient cardInstalled{cardClient};
};

// The scale stand-in of a run, made at the first `peer scale` line: its pseudo-terminal is
// entered in the port map for the port of the till's scale (SETUP2[29]).
struct InProcessScale {
    ScaleStandIn scale;
    fiscal::ScopedPeer turns{scale};
};

// Starts the stand-ins for the life of the run (kept by `services`) and points the run's
// `peer monitor MODE`, `peer card MODE` and `peer scale MODE` hooks at them.
InProcessPeers& attachStandIns(app::Services& services);
// attachStandIns, then the till's start-up: what a headless run of the till starts.
void startTillWithStandIns(app::Services& services);

}  // namespace tools
