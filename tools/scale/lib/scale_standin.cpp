/*
 * Plays a checkout scale on a pseudo-terminal. The constructor opens a raw pty, and the till talks
 * to its slave end. Each call to poll drains the bytes waiting on the master end without blocking
 * and answers every ENQ with answer(). The reply depends on the mode and weight stored by setMode.
 * Settling counts its replies down, then turns itself into Stable.
 */
#include "scale/lib/scale_standin.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstdio>

namespace tools {

namespace {

struct ModeName {
    ScaleMode mode;
    const char* name;
};
constexpr std::array kModes{
    ModeName{ScaleMode::Stable, "stable"},         ModeName{ScaleMode::Unstable, "unstable"},
    ModeName{ScaleMode::Settling, "settling"},     ModeName{ScaleMode::Overweight, "overweight"},
    ModeName{ScaleMode::Negative, "negative"},     ModeName{ScaleMode::Noisy, "noisy"},
    ModeName{ScaleMode::Silent, "silent"},
};

constexpr char ENQ = 0x05, STX = 0x02, ETX = 0x03;

std::string frame(std::string_view body) { return std::string(1, STX) + std::string(body) + std::string(1, ETX); }

}  // namespace

// Names are compared exactly, so "Stable" yields nullopt.
std::optional<ScaleMode> scaleModeByName(std::string_view name) {
    for (const auto& m : kModes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

const char* scaleModeNames() { return "stable, unstable, settling, overweight, negative, noisy or silent"; }

ScaleStandIn::ScaleStandIn() {
    char name[128] = {};
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(&master_, &slave_, name, &raw, nullptr) != 0) {
        master_ = slave_ = -1;
        return;
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    device_ = name;
}

ScaleStandIn::~ScaleStandIn() { hangUp(); }

void ScaleStandIn::hangUp() {
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
    master_ = slave_ = -1;
}

void ScaleStandIn::setMode(ScaleMode mode, int64_t grams) {
    mode_ = mode;
    grams_ = grams;
    // Each setMode restarts the count, so Settling again gives two "IIIII" frames before the
    // weight.
    settlingLeft_ = 2;
}

std::string ScaleStandIn::answer() {
    switch (mode_) {
    case ScaleMode::Stable: {
        char digits[16];
        // Keeps the five low digits: 1250 gives "01250", 123456 gives "23456".
        std::snprintf(digits, sizeof digits, "%05lld", static_cast<long long>(grams_ % 100000));
        return frame(digits);
    }
    case ScaleMode::Settling:
        if (settlingLeft_ > 0) {
            --settlingLeft_;
            return frame("IIIII");
        }
        // The switch to Stable sticks, so mode() reports Stable afterwards.
        mode_ = ScaleMode::Stable;
        return answer();
    case ScaleMode::Unstable:
        return frame("IIIII");
    case ScaleMode::Overweight:
        return frame("SSSSS");
    case ScaleMode::Negative:
        return frame("NNNNN");
    case ScaleMode::Noisy:
        return std::string("\x7f\x02" "1x5?") + "\x1b";
    case ScaleMode::Silent:
        return "";
    }
    return "";
}

void ScaleStandIn::poll() {
    if (master_ < 0) return;
    char buffer[256];
    for (;;) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & POLLIN)) return;
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] != ENQ) continue;
            // Requests are counted even when Silent sends nothing back.
            ++requests_;
            const std::string reply = answer();
            if (!reply.empty() && ::write(master_, reply.data(), reply.size()) < 0) return;
        }
    }
}

}  // namespace tools
