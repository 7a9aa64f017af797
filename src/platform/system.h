#pragma once
// Programs started, shutdown, display mode and system date/time: the parts of Windows the till
// asks for. The real service runs Linux equivalents where they make sense; both record what
// they were asked, so tests and the headless driver can show it.
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/datetime.h"

namespace plat {

class System {
public:
    explicit System(Clock& clock) : clock_(clock) {}
    virtual ~System() = default;

    // Starts a program (the original's Shell); the command is a Windows command line.
    // Returns false when it could not be started.
    bool shell(const std::string& command);
    // Switches the machine off (shutdown -f -s).
    void shutdown();
    // Display mode in pixels.
    bool setDisplayMode(int width, int height);
    void showCursor(bool visible);
    // Sets the date/time the till sees: kept as an offset of the program's clock.
    void setDateTime(const DateTime& t);

    // What was asked, one line each: "SHELL <cmd>", "SHUTDOWN", "DISPLAY <w>x<h>", "CURSOR ON|OFF",
    // "SETDATE <iso>".
    const std::vector<std::string>& log() const { return log_; }
    // Called for each request as it happens (the headless driver prints SHELL lines).
    std::function<void(const std::string&)> onRequest;

protected:
    // What actually runs; the recording service does nothing here.
    virtual bool runShell(const std::string& command) { return true; }
    virtual void runShutdown() {}

private:
    void record(const std::string& line);
    Clock& clock_;
    std::vector<std::string> log_;
};

// Only records (tests and headless runs).
using RecordingSystem = System;

// Runs what makes sense on Linux: a command line whose first word (quoted or not) maps to an
// executable file under the till root is started detached, in its own folder, with the other
// words as arguments and never through a shell; Windows programs with no Linux counterpart
// are recorded only (shell() returns false); shutdown
// runs "systemctl poweroff" only when VARELO_ALLOW_SHUTDOWN=1 is set in the environment.
class RealSystem final : public System {
public:
    using System::System;
protected:
    bool runShell(const std::string& command) override;
    void runShutdown() override;
};

}  // namespace plat
