/*
 * Supplies the real clock's steady ticks, wall time and sleeping, the virtual clock's start, and
 * the shared sleep loop that hands the screen its turns.
 */
#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace plat {

int64_t RealClock::ticksMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Clock::sleepMs(int64_t ms) {
    if (ms <= 0) return;
    if (!waitTurn_) return pause(ms);
    // Real clock, 40 ms with a turn set: turns at 0, 15, 30 and 40 ms, then return; a virtual
    // clock pauses all 40 at once, with one turn before and one after.
    const int64_t until = ticksMs() + ms;
    for (;;) {
        waitTurn_();
        const int64_t left = until - ticksMs();
        if (left <= 0) return;
        pause(turnSliceMs(left));
    }
}

void RealClock::pause(int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

int64_t RealClock::baseMillis() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return localDateTime(ts.tv_sec, static_cast<int>(ts.tv_nsec / 1000000)).toMillis();
}

VirtualClock::VirtualClock(const DateTime& start) : startMillis_(start.toMillis()) {}

}  // namespace plat
