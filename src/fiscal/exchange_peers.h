#pragma once
// Outside programs running inside this process: the stand-ins of ACBrMonitorPLUS and of the
// printing agent (tools/), when a test or a headless run drives the till on the virtual clock.
// The real programs run beside the till and see its files at once; a stand-in in the same
// process and thread only sees them when it is given a turn. The exchange gives every peer
// registered here a turn right after it writes a command or hands over a print file, and
// before each look at the answer file or the print folder, so a stand-in answers while the
// till waits, exactly where the real monitor would. With no peer registered (a real run)
// this costs nothing.
#include <vector>

namespace fiscal {

class ExchangePeer {
public:
    virtual ~ExchangePeer() = default;
    // Looks at its files and does what the outside program would do with them now.
    virtual void poll() = 0;
};

void addPeer(ExchangePeer& peer);
void removePeer(ExchangePeer& peer);
// Gives every registered peer one turn, oldest first.
void pollPeers();

// Keeps a peer registered while it lives.
class ScopedPeer {
public:
    explicit ScopedPeer(ExchangePeer& peer) : peer_(peer) { addPeer(peer_); }
    ~ScopedPeer() { removePeer(peer_); }
    ScopedPeer(const ScopedPeer&) = delete;
    ScopedPeer& operator=(const ScopedPeer&) = delete;

private:
    ExchangePeer& peer_;
};

}  // namespace fiscal
