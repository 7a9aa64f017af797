/*
 * Turns the text of a headless script into Commands, one per non-blank, non-comment line. It
 * collects a ScriptError for each bad line instead of stopping at the first. parseLine splits a
 * line into its command word and trimmed argument and fills the Command fields that word uses. The
 * mode tables back the checks of `peer` lines, and parseControlRef checks the control names. Line
 * numbers count every line read, blank and comment lines included, so errors and commands point at
 * the file as written.
 */
#include "app/script.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/form_text.h"

namespace app {

namespace {

// The modes a `peer monitor` line accepts, alone or in comma-separated sequences.
constexpr std::array kMonitorModes{"authorise", "reject",   "offline",  "duplicate", "silent",   "net10054",
                                   "net10091",  "net11004", "net40001", "inactive",  "voided",   "duplicates",
                                   "ncm",       "schema",   "emptyerror", "autherror", "lost",   "late",
                                   "noanswer",  "cut",      "garbled",  "cfop",      "bcicms",   "certificate",
                                   "pending",   "down",     "flaky",    "throttle",  "throttle-always", "loop"};
constexpr std::array kCardModes{"approve", "decline", "unauthorised", "offline", "pending",
                                "ask",     "error",   "silent",       "broken"};
constexpr std::array kScaleModes{"stable", "unstable", "settling", "overweight", "negative", "noisy", "silent"};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Seconds with an optional decimal part ("2", "0.5") in milliseconds.
std::optional<int64_t> parseSeconds(std::string_view s) {
    int digits = 0, dots = 0;
    for (char c : s) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++dots;
        else return std::nullopt;
    }
    // Checked before from_chars: at least one digit, at most one dot and twelve digits, and no
    // sign or exponent. For example, "2.25" becomes 2250.
    if (digits == 0 || dots > 1 || digits > 12) return std::nullopt;
    double seconds = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // Rounded to the nearest millisecond.
    return std::llround(seconds * 1000);
}

// "MODE [GRAMS]" of a `peer scale` line.
std::optional<std::string> parseScalePeer(const std::string& arg, Command& cmd) {
    cmd.op = Op::PeerScale;
    const size_t sep = arg.find_first_of(" \t");
    cmd.text = arg.substr(0, sep);
    // Whatever follows the first blank is the weight, trimmed, so "stable 1250" gives mode
    // "stable" and grams 1250.
    const std::string grams(sep == std::string::npos ? "" : trim(std::string_view(arg).substr(sep)));
    if (!isScaleMode(cmd.text))
        return "unknown scale mode: \"" + cmd.text +
               "\" (stable, unstable, settling, overweight, negative, noisy or silent)";
    // Without a weight, cmd.grams keeps its default.
    if (grams.empty()) return std::nullopt;
    // Five digits at most bounds the weight to 99999, so stoll cannot overflow.
    if (grams.size() > 5 || grams.find_first_not_of("0123456789") != std::string::npos)
        return "not a weight in grams (0 to 99999): " + grams;
    cmd.grams = std::stoll(grams);
    return std::nullopt;
}

// Parses one non-blank, non-comment line; the error message when it is bad.
std::optional<std::string> parseLine(std::string_view line, Command& cmd) {
    const size_t wordEnd = line.find_first_of(" \t");
    const std::string_view word = line.substr(0, wordEnd);
    // The argument is the rest of the line, trimmed; a lone word gives an empty argument.
    const std::string_view arg = wordEnd == std::string_view::npos ? "" : trim(line.substr(wordEnd));
    auto needsArg = [&](const char* what) -> std::optional<std::string> {
        if (arg.empty()) return std::string(word) + " needs " + what;
        return std::nullopt;
    };
    auto control = [&](Op op) -> std::optional<std::string> {
        cmd.op = op;
        if (auto e = needsArg("a control, e.g. Label19 or Text1(0)")) return e;
        auto ref = parseControlRef(arg);
        // click and dblclick take only a whole control, so "List1[2]" is refused here, though
        // expect accepts it.
        if (!ref || !ref->whole()) return "not a control name: " + std::string(arg);
        cmd.text = arg;
        return std::nullopt;
    };

    if (word == "type" || word == "answer") {
        cmd.op = word == "type" ? Op::Type : Op::Answer;
        if (auto e = needsArg("a text")) return e;
        cmd.text = arg;
    } else if (word == "key") {
        cmd.op = Op::Key;
        if (auto e = needsArg("a key name, e.g. ENTER, F5 or CTRL+A")) return e;
        auto k = ui::keyByName(arg);
        if (!k) return "unknown key name: " + std::string(arg);
        cmd.key = *k;
    } else if (word == "wait") {
        cmd.op = Op::Wait;
        if (auto e = needsArg("a number of seconds")) return e;
        auto ms = parseSeconds(arg);
        if (!ms) return "not a number of seconds: " + std::string(arg);
        cmd.ms = *ms;
    } else if (word == "click") {
        return control(Op::Click);
    } else if (word == "dblclick") {
        return control(Op::DblClick);
    } else if (word == "show") {
        cmd.op = Op::Show;
        if (!arg.empty()) return "show takes no argument";
    } else if (word == "expect") {
        cmd.op = Op::Expect;
        const size_t eq = arg.find('=');
        if (eq == std::string_view::npos) return "expect needs CONTROL = TEXT";
        const std::string_view name = trim(arg.substr(0, eq));
        if (name.empty()) return "expect needs CONTROL = TEXT";
        if (!parseControlRef(name)) return "not a control name: " + std::string(name);
        cmd.text = name;
        // The expected text may be empty: "expect Label1 =" expects a blank control.
        cmd.expected = trim(arg.substr(eq + 1));
    } else if (word == "peer") {
        // The op is provisional; the card and scale branches replace it.
        cmd.op = Op::PeerMonitor;
        const size_t sep = arg.find_first_of(" \t");
        const std::string_view peer = arg.substr(0, sep);
        // A missing mode leaves mode empty, which each mode check refuses.
        const std::string mode(sep == std::string_view::npos ? "" : trim(arg.substr(sep)));
        if (peer == "card") {
            cmd.op = Op::PeerCard;
            if (!isCardMode(mode))
                return "unknown card mode: \"" + mode +
                       "\" (approve, decline, unauthorised, offline, pending, ask, error, silent or broken)";
            cmd.text = mode;
            return std::nullopt;
        }
        if (peer == "scale") return parseScalePeer(mode, cmd);
        if (peer != "monitor") return "peer needs monitor MODE, card MODE or scale MODE [GRAMS]";
        if (!isMonitorMode(mode))
            return "unknown monitor mode: \"" + mode + "\" (authorise, reject, offline, duplicate or silent)";
        cmd.text = mode;
    } else {
        return "unknown command: " + std::string(word);
    }
    return std::nullopt;
}

}  // namespace

std::string describe(const ScriptError& e) { return "script line " + std::to_string(e.line) + ": " + e.message; }

// One mode, or a sequence of them separated by commas ("offline,offline,authorise").
bool isMonitorMode(const std::string& mode) {
    // The bound is inclusive so that the piece after the last comma is checked. An empty mode, a
    // trailing comma or ",," gives an empty piece, which no table holds, so the check fails.
    for (size_t from = 0; from <= mode.size();) {
        size_t comma = mode.find(',', from);
        if (comma == std::string::npos) comma = mode.size();
        const std::string one = mode.substr(from, comma - from);
        if (std::find(kMonitorModes.begin(), kMonitorModes.end(), one) == kMonitorModes.end()) return false;
        // After the last piece this passes the end of the string and ends the loop.
        from = comma + 1;
    }
    return true;
}

bool isCardMode(const std::string& mode) {
    for (const char* m : kCardModes)
        if (mode == m) return true;
    return false;
}

bool isScaleMode(const std::string& mode) {
    for (const char* m : kScaleModes)
        if (mode == m) return true;
    return false;
}

Script parseScript(std::istream& in) {
    Script script;
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        std::string_view line = raw;
        // The byte-order mark is dropped only from the first line.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);  // UTF-8 mark
        // Trimming also removes a CR, so files with CR LF endings parse the same.
        line = trim(line);
        if (line.empty() || line.front() == '#') continue;
        Command cmd;
        cmd.line = number;
        // A bad line is reported and dropped, and later lines are still parsed.
        if (auto error = parseLine(line, cmd)) script.errors.push_back({number, *error});
        else script.commands.push_back(std::move(cmd));
    }
    return script;
}

}  // namespace app
