#pragma once
// The command line of the till:
//   varelo [--root DIR] [--headless --script FILE [--now YYYY-MM-DDTHH:MM:SS]]
// Each option may also be written --option=value.
#include <optional>
#include <string>
#include <vector>

#include "platform/datetime.h"

namespace app {

struct CommandLine {
    std::string root;    // "" when not given
    bool headless = false;
    std::string script;  // FILE, "-" for standard input
    std::optional<plat::DateTime> now;
    bool help = false;
};

// The usage line printed with a command-line error.
extern const char* const kUsage;

// The options, or nullopt with `error` saying what is wrong.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

}  // namespace app
