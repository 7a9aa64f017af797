/*
 * Hands out the process's card client: the one installed if any, else a file link on a real clock,
 * both built once on first use.
 */
#include "platform/card_client.h"

#include "platform/card_link.h"

namespace plat::card {

namespace {
CardClient* installed = nullptr;
}  // namespace

CardClient& cardClient() {
    if (installed) return *installed;
    static RealClock clock;
    static CardLink link(clock);
    return link;
}

void installCardClient(CardClient* client) { installed = client; }

}  // namespace plat::card
