#pragma once
// The headless driver: runs the till with the virtual clock and no window, taking its input
// from a script (see app/script.h) and printing, one line each, what the outside world would
// notice (stdout, UTF-8, flushed line by line):
//
//   FORM <name> shown|hidden
//   MSGBOX <title>: <text> -> <ANSWER>          e.g. "MSGBOX Caixa: Confirma? -> YES"
//   INPUTBOX <title>: <prompt> -> "<text>"      or "-> CANCEL" when cancelled
//   SOUND <file>
//   SHELL <command>
//   END                                         the program ended
//   `show`: FORM <name>, then one line per visible control (app/form_text.h)
//
// Line breaks inside a title, text or caption are printed as "\n". A box takes the oldest
// queued `answer`; with none queued, the next script line if it is an `answer`; otherwise its
// default (the first button, or the input box's default text), and its line ends with
// " (default)". Problems go to stderr as "script line N: ...".
#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/script.h"
#include "app/services.h"
#include "platform/datetime.h"
#include "ui/ui.h"

namespace app {

// Exit statuses of a headless run.
namespace headless_status {
constexpr int Ok = 0;              // the script ran to its end, or the program ended
constexpr int ProgramFailed = 1;   // the program threw an unexpected error
constexpr int BadScript = 2;       // a syntax error (nothing ran), or a line that could not be
                                   // carried out (unknown control, answer that fits no button)
constexpr int ExpectFailed = 3;    // an `expect` found another text
constexpr int FormLeftOpen = 4;    // the script ended while a modal form still waited for input
}  // namespace headless_status

struct HeadlessOptions {
    // Where the virtual clock starts; the current local time when not given.
    std::optional<plat::DateTime> now;
};

// Shows the program's first form (the till's start-up, or a test's form).
using StartFn = std::function<void(Services&)>;

int runHeadless(const HeadlessOptions& options, std::istream& script, std::ostream& out, std::ostream& err,
                const StartFn& start);

// A script line that cannot be carried out: the run stops with `status`.
struct ScriptStop {
    int status;
    std::string message;
};

// The frontend of a headless run: each pump() carries out the next script command.
class HeadlessFrontend final : public ui::Frontend {
public:
    using Print = std::function<void(const std::string&)>;
    HeadlessFrontend(ui::Ui& ui, std::vector<Command> commands, Print print, Services& services);

    ui::Answer msgBox(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i) override;
    ui::Answer msgBoxDefault(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i,
                             ui::DefaultButton d) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& def) override;
    // Ignores `untilTicks`: the virtual clock moves only with `wait`. False at the end of the script.
    bool pump(int64_t untilTicks) override;
    // Runs the script's next lines while they are keys or typing.
    void pollKeys() override;

    bool finished() const { return next_ >= commands_.size(); }
    // Line of the command run last (0 before the first), and of the next one (0 at the end).
    int lastLine() const { return next_ == 0 ? 0 : commands_[next_ - 1].line; }
    int nextLine() const { return finished() ? 0 : commands_[next_].line; }
    // The form that was active when a pump found the script over ("" for none).
    const std::string& formOpenAtEnd() const { return formOpenAtEnd_; }

private:
    void execute(const Command& cmd);
    // The reply for a box: the oldest queued `answer`, else the next line when it is one.
    std::optional<Command> takeAnswer();
    ui::Form& activeForm(const Command& cmd) const;
    [[noreturn]] void stop(int status, const Command& cmd, const std::string& message) const;

    ui::Ui& ui_;
    std::vector<Command> commands_;
    size_t next_ = 0;
    std::deque<Command> answers_;
    Print print_;
    Services& services_;
    std::string formOpenAtEnd_;
};

}  // namespace app
