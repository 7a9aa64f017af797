#pragma once
// The link to the card client program beside the till, over the exchange files of
// platform/card_protocol.h. Each call is written whole, then the answer is looked for every
// kLookMs until the bound: a garbled, stale or foreign answer is deleted and the wait goes on;
// past the bound the call is taken back (its file deleted) and kNoAnswer returned.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/card_protocol.h"
#include "platform/clock.h"

namespace plat::card {

class CardLink final : public CallingClient {
public:
    static constexpr int64_t kLookMs = 50;
    // `folder` "" reads it from TEF.INI at each call, as `boundMs` 0 does the bound.
    // `beforeLook` runs before each look at the answer (an in-process client takes its turn).
    explicit CardLink(Clock& clock, std::string folder = "", int64_t boundMs = 0,
                      std::function<void()> beforeLook = {});

protected:
    std::optional<Answer> exchange(const Call& call) override;

private:
    Clock& clock_;
    std::string folder_;
    int64_t boundMs_;
    std::function<void()> beforeLook_;
};

}  // namespace plat::card
