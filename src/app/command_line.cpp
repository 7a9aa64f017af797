/*
 * Turns the program's arguments into a CommandLine, or reports the first problem through `error`
 * and returns nullopt. Arguments are read left to right. Each of --root, --script and --now takes
 * one value and may appear only once, while the flags take none. After the loop the combinations
 * are checked: --headless requires --script, and --script or --now require --headless, unless help
 * was asked for.
 */
#include "app/command_line.h"

namespace app {

const char* const kUsage = "usage: varelo [--root DIR] [--headless --script FILE [--now YYYY-MM-DDTHH:MM:SS]]";

std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    bool rootGiven = false, scriptGiven = false, nowGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only "--" options split at "=": "--root=/srv" gives name "--root" and value "/srv",
        // while "-h=x" stays whole and is unknown.
        if (auto eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        // The option's value: after "=", else the next argument.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            // Consumes the next argument whatever it looks like, so "--root --headless" takes
            // "--headless" as the root.
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        auto once = [&](bool& given) {
            if (given) error = name + " given twice";
            given = true;
            return error.empty();
        };

        // "--headless=1" carries a value, so it falls through to the unknown-argument branch.
        if (name == "--headless" && !inlineValue) {
            cl.headless = true;
        } else if (name == "--help" || name == "-h") {
            cl.help = true;
        } else if (name == "--root" || name == "--script" || name == "--now") {
            auto v = value();
            // An empty value such as "--root=" is refused the same as a missing one.
            if (!v || v->empty()) {
                error = name + " needs a value";
                return std::nullopt;
            }
            if (name == "--root") {
                if (!once(rootGiven)) return std::nullopt;
                cl.root = *v;
            } else if (name == "--script") {
                if (!once(scriptGiven)) return std::nullopt;
                cl.script = *v;
            } else {
                if (!once(nowGiven)) return std::nullopt;
                cl.now = plat::DateTime::parseIso(*v);
                if (!cl.now || !cl.now->valid()) {
                    error = "--now needs a date and time like 2026-01-02T08:00:00, not " + *v;
                    return std::nullopt;
                }
            }
        } else {
            error = "unknown argument: " + args[i];
            return std::nullopt;
        }
    }
    // Help returns before the pairing checks, so "--script x --help" succeeds without --headless.
    if (cl.help) return cl;
    if (cl.headless && !scriptGiven) error = "--headless needs --script FILE";
    else if (!cl.headless && (scriptGiven || nowGiven)) error = "--script and --now go with --headless";
    if (!error.empty()) return std::nullopt;
    return cl;
}

}  // namespace app
