#pragma once
// Stand-in of a checkout scale (Filizola or Toledo) on a pseudo-terminal. The till opens the
// terminal's device as its serial port; the stand-in holds the other end and answers each
// request byte ENQ (05h) with a frame STX + five characters + ETX:
//   stable      the weight in grams, five digits ("01250")
//   unstable    "IIIII" (the weight still moves)
//   settling    "IIIII" twice, then the weight
//   overweight  "SSSSS"
//   negative    "NNNNN"
//   noisy       bytes that are no frame
//   silent      nothing
// It answers when given a turn (poll): in the till's process through the exchange peers, or
// from the loop of varelo-scale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fiscal/exchange_peers.h"

namespace tools {

enum class ScaleMode { Stable, Unstable, Settling, Overweight, Negative, Noisy, Silent };

std::optional<ScaleMode> scaleModeByName(std::string_view name);
// "stable, unstable, settling, overweight, negative, noisy or silent"
const char* scaleModeNames();

class ScaleStandIn : public fiscal::ExchangePeer {
public:
    ScaleStandIn();  // opens a new pseudo-terminal
    ~ScaleStandIn() override;
    ScaleStandIn(const ScaleStandIn&) = delete;
    ScaleStandIn& operator=(const ScaleStandIn&) = delete;

    // The device the till opens ("/dev/pts/N"); "" when no pseudo-terminal could be made.
    const std::string& device() const { return device_; }
    void setMode(ScaleMode mode, int64_t grams);
    void setMode(ScaleMode mode) { setMode(mode, grams_); }
    ScaleMode mode() const { return mode_; }
    int64_t grams() const { return grams_; }
    // Requests answered or ignored since the start.
    int requests() const { return requests_; }
    // Drops the line: the till's port sees a hang-up.
    void hangUp();

    void poll() override;

private:
    std::string answer();

    int master_ = -1;
    int slave_ = -1;  // kept open so the terminal lives until the till opens it
    std::string device_;
    ScaleMode mode_ = ScaleMode::Stable;
    int64_t grams_ = 1250;
    int settlingLeft_ = 2;
    int requests_ = 0;
};

}  // namespace tools
