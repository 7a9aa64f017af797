#pragma once
// The program's clock. Two kinds: the real one, and a virtual one for headless runs and tests,
// where sleeping advances time at once. Setting the system date/time never touches the
// machine: it keeps an offset that now() adds.
#include <cstdint>
#include <functional>

#include "platform/datetime.h"

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Local civil time, with the offset applied.
    DateTime now() const { return DateTime::fromMillis(baseMillis() + offsetMs_); }
    // Milliseconds of a steady counter (for timers and waits); never goes back.
    virtual int64_t ticksMs() const = 0;
    // Waits without processing events (a busy wait in the original). The screen still gets
    // its turns meanwhile (see setWaitTurn).
    void sleepMs(int64_t ms);
    void sleepSeconds(double s) { sleepMs(static_cast<int64_t>(s * 1000)); }
    // What keeps the windows painted while the program waits: called at the start of every
    // wait and then every few milliseconds until it ends. It may repaint, never run events.
    void setWaitTurn(std::function<void()> turn) { waitTurn_ = std::move(turn); }
    // Makes now() read `t` from this instant on.
    void setNow(const DateTime& t) { offsetMs_ = t.toMillis() - baseMillis(); }
    int64_t offsetMs() const { return offsetMs_; }

protected:
    // Local civil time in milliseconds, without the offset.
    virtual int64_t baseMillis() const = 0;
    // Lets `ms` (> 0) pass.
    virtual void pause(int64_t ms) = 0;
    // The longest pause between two turns of the screen, out of `left` still to wait.
    virtual int64_t turnSliceMs(int64_t left) const { return left < kTurnEveryMs ? left : kTurnEveryMs; }
    static constexpr int64_t kTurnEveryMs = 15;

private:
    int64_t offsetMs_ = 0;
    std::function<void()> waitTurn_;
};

class RealClock final : public Clock {
public:
    int64_t ticksMs() const override;
protected:
    int64_t baseMillis() const override;
    void pause(int64_t ms) override;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(const DateTime& start = DateTime{2026, 1, 2, 8, 0, 0});
    int64_t ticksMs() const override { return ticks_; }
    void advanceMs(int64_t ms) { if (ms > 0) ticks_ += ms; }
protected:
    int64_t baseMillis() const override { return startMillis_ + ticks_; }
    // Time passes at once: the screen gets one turn per wait.
    void pause(int64_t ms) override { advanceMs(ms); }
    int64_t turnSliceMs(int64_t left) const override { return left; }
private:
    int64_t startMillis_;
    int64_t ticks_ = 0;
};

}  // namespace plat
