/*
 * Writes dated lines to a daily problems log and passes failed file operations to an optional
 * listener. note() dates the text with the clock given to useClock (or the machine's local time),
 * maps that day's log path under the till root, turns CR and LF into blanks, converts to CP1252
 * and appends the line with plain system calls and an fsync. recordFailure() builds its line from
 * the system's error text, notes it, then calls the listener; a per-thread flag keeps a failure
 * raised inside the listener from reaching the listener again.
 */
#include "platform/problems_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

#include "platform/encoding.h"
#include "platform/paths.h"

namespace plat::problems {

namespace {

// Atomic, so useClock on one thread and now() on another never race on the pointer.
std::atomic<const Clock*> g_clock{nullptr};
FailureListener g_listener;
// True while this thread runs the listener: a failure recorded meanwhile is logged but not told.
thread_local bool g_telling = false;

DateTime machineNow() { return localDateTime(std::time(nullptr)); }

DateTime now() {
    const Clock* c = g_clock.load();
    return c ? c->now() : machineNow();
}

// Plain system calls only: nothing here may record a problem of its own.
bool appendRaw(const fs::path& file, std::string_view bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    // fsync runs even when the write fell short; both results are kept, so neither failure hides
    // the other.
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

}  // namespace

std::string logPath(const DateTime& when) {
    return fmt::format("{}\\PROBLEMAS_{:04}{:02}{:02}.LOG", kFolder, when.year, when.month, when.day);
}

void useClock(const Clock* clock) { g_clock.store(clock); }

bool note(std::string_view text) {
    try {
        const DateTime t = now();
        const auto file = mapPath(logPath(t));
        if (!file) return false;
        const std::string line = fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02} {}", t.year, t.month, t.day,
                                             t.hour, t.minute, t.second, text);
        std::string oneLine;
        // Embedded line breaks would split one entry over several log lines; the entry itself ends
        // with CRLF.
        for (char c : line) oneLine += (c == '\r' || c == '\n') ? ' ' : c;
        return appendRaw(*file, utf8ToCp1252(oneLine) + "\r\n");
    } catch (...) {
        return false;  // the log is a help, never a reason to stop the till
    }
}

bool recordFailure(std::string_view call, std::string_view path, int errnoValue) {
    char buf[256];
    // This form of strerror_r may return a pointer to a fixed text instead of filling buf, so the
    // returned pointer is used, not buf.
    const char* text = ::strerror_r(errnoValue, buf, sizeof buf);
    const bool logged = note(fmt::format("{} {}: {} (errno {})", call, path, text, errnoValue));
    if (g_listener && !g_telling) {
        g_telling = true;
        try {
            g_listener(std::string(call), std::string(path));
        } catch (...) {
            g_telling = false;
            throw;  // the listener's own exceptions (the program ending) go on
        }
        g_telling = false;
    }
    return logged;
}

void onFailure(FailureListener listener) { g_listener = std::move(listener); }

}  // namespace plat::problems
