#include "fiscal/exchange_peers.h"

#include <algorithm>

namespace fiscal {

namespace {

std::vector<ExchangePeer*>& peers() {
    static std::vector<ExchangePeer*> list;
    return list;
}

}  // namespace

void addPeer(ExchangePeer& peer) {
    auto& list = peers();
    if (std::find(list.begin(), list.end(), &peer) == list.end()) list.push_back(&peer);
}

void removePeer(ExchangePeer& peer) {
    auto& list = peers();
    list.erase(std::remove(list.begin(), list.end(), &peer), list.end());
}

void pollPeers() {
    // A copy: a peer may withdraw itself (or another) during its turn.
    const auto list = peers();
    for (ExchangePeer* p : list)
        if (std::find(peers().begin(), peers().end(), p) != peers().end()) p->poll();
}

}  // namespace fiscal
