/*
 * Drives the till from a parsed script instead of a window. runHeadless builds the virtual clock,
 * printing sound, recording system and Ui, installs a HeadlessFrontend, and runs the program until
 * the script, the program or an error ends it. The Ui calls back into the frontend: pump carries
 * out one command per call, pollKeys drains runs of key and type lines, and the message and input
 * boxes draw replies from queued `answer` commands or the next script line. A line that cannot be
 * carried out throws ScriptStop, which runHeadless turns into an exit status and a stderr message.
 */
#include "app/headless.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <istream>
#include <ostream>

#include "app/form_text.h"
#include "app/printing_sound.h"
#include "platform/clock.h"
#include "platform/system.h"
#include "ui/control.h"
#include "ui/form.h"

namespace app {

namespace {

// The answers a script reply may name; answerByName searches only these.
constexpr ui::Answer kAllAnswers[] = {ui::Answer::OK,    ui::Answer::Cancel, ui::Answer::Abort, ui::Answer::Retry,
                                      ui::Answer::Ignore, ui::Answer::Yes,   ui::Answer::No};

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::optional<ui::Answer> answerByName(const std::string& name) {
    // The reply is uppercased before it is compared with answerName, so a script may write it in
    // any case.
    const std::string u = upper(name);
    for (ui::Answer a : kAllAnswers)
        if (u == ui::answerName(a)) return a;
    return std::nullopt;
}

std::string trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return std::string(s);
}

}  // namespace

HeadlessFrontend::HeadlessFrontend(ui::Ui& ui, std::vector<Command> commands, Print print, Services& services)
    : ui_(ui), commands_(std::move(commands)), print_(std::move(print)), services_(services) {}

void HeadlessFrontend::stop(int status, const Command& cmd, const std::string& message) const {
    // Throwing here unwinds out of the Ui's event loop to the ScriptStop handler in runHeadless;
    // the message carries the command's script line.
    throw ScriptStop{status, describe(ScriptError{cmd.line, message})};
}

bool HeadlessFrontend::pump(int64_t) {
    if (finished()) {
        ui::Form* f = ui_.activeForm();
        // Kept for the FormLeftOpen message that runHeadless prints.
        formOpenAtEnd_ = f ? f->name() : "";
        return false;
    }
    // Moves on first: the command may run events that come back here for more.
    const Command& cmd = commands_[next_++];
    execute(cmd);
    return true;
}

void HeadlessFrontend::pollKeys() {
    while (!finished() && (commands_[next_].op == Op::Key || commands_[next_].op == Op::Type)) execute(commands_[next_++]);
}

ui::Form& HeadlessFrontend::activeForm(const Command& cmd) const {
    ui::Form* f = ui_.activeForm();
    if (!f) stop(headless_status::BadScript, cmd, "no form is active");
    return *f;
}

void HeadlessFrontend::execute(const Command& cmd) {
    switch (cmd.op) {
    case Op::Type:
        // Each code point of the text is posted as its own key, in order.
        for (char32_t c : ui::codePoints(cmd.text)) ui_.postKey(ui::keyForChar(c));
        break;
    case Op::Key:
        ui_.postKey(cmd.key);
        break;
    case Op::Answer:
        // Queued rather than applied, because only a later message or input box can consume it.
        answers_.push_back(cmd);
        break;
    case Op::Wait:
        // The only place the virtual clock is moved; pump ignores its deadline.
        ui_.advance(cmd.ms);
        break;
    case Op::Click:
    case Op::DblClick: {
        ui::Form& form = activeForm(cmd);
        ui::Control* c = form.findById(cmd.text);
        if (!c) stop(headless_status::BadScript, cmd, "form " + form.name() + " has no control " + cmd.text);
        // A double-click is the whole gesture: Click on the first press, then DblClick.
        ui_.postClick(*c);
        if (cmd.op == Op::DblClick) ui_.postDblClick(*c);
        break;
    }
    case Op::Show:
        for (const auto& line : describeForm(activeForm(cmd))) print_(line);
        break;
    case Op::Expect: {
        ui::Form& form = activeForm(cmd);
        // parseScript already refused any expect whose name fails parseControlRef, so the
        // dereference holds for parsed commands.
        auto found = readControl(form, *parseControlRef(cmd.text));
        if (!found) stop(headless_status::BadScript, cmd, "form " + form.name() + " has no control " + cmd.text);
        // Both sides are trimmed: the script's text at parse time and the control's here. So
        // "expect Label1 =" passes on a blank label.
        if (trim(*found) != cmd.expected)
            stop(headless_status::ExpectFailed, cmd,
                 "expect " + cmd.text + ": expected \"" + cmd.expected + "\", found \"" + trim(*found) + "\"");
        break;
    }
    case Op::PeerMonitor:
        if (services_.monitorMode) services_.monitorMode(cmd.text);
        break;
    case Op::PeerCard:
        if (services_.cardMode) services_.cardMode(cmd.text);
        break;
    case Op::PeerScale:
        // Monitor and card lines are skipped when their service is absent, but a scale line
        // without a scale service stops the run.
        if (!services_.scaleMode) stop(headless_status::BadScript, cmd, "no scale stand-in in this run");
        services_.scaleMode(cmd.text, cmd.grams);
        break;
    }
}

std::optional<Command> HeadlessFrontend::takeAnswer() {
    if (!answers_.empty()) {
        Command a = std::move(answers_.front());
        answers_.pop_front();
        return a;
    }
    // An answer on the next line is taken directly, without passing through execute.
    if (!finished() && commands_[next_].op == Op::Answer) return commands_[next_++];
    return std::nullopt;
}

ui::Answer HeadlessFrontend::msgBox(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i) {
    return msgBoxDefault(text, title, b, i, ui::DefaultButton::First);
}

ui::Answer HeadlessFrontend::msgBoxDefault(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon,
                                           ui::DefaultButton d) {
    const auto buttons = ui::answersOf(b);
    // Kept as the result when no reply is found, and then the printed line ends with " (default)".
    ui::Answer answer = ui::defaultAnswer(b, d);
    const auto reply = takeAnswer();
    if (reply) {
        const auto chosen = answerByName(reply->text);
        // A reply is refused both when it names no known answer and when the box lacks that
        // button, such as NO on a box with only OK. The message lists the box's buttons, for
        // example "OK/CANCEL".
        if (!chosen || std::find(buttons.begin(), buttons.end(), *chosen) == buttons.end()) {
            std::string names;
            for (ui::Answer a : buttons) names += (names.empty() ? "" : "/") + std::string(ui::answerName(a));
            stop(headless_status::BadScript, *reply,
                 "answer " + reply->text + " does not fit the message box \"" + oneLine(text) + "\" (" + names + ")");
        }
        answer = *chosen;
    }
    print_("MSGBOX " + oneLine(title) + ": " + oneLine(text) + " -> " + ui::answerName(answer) +
           (reply ? "" : " (default)"));
    return answer;
}

std::string HeadlessFrontend::inputBox(const std::string& prompt, const std::string& title, const std::string& def) {
    const auto reply = takeAnswer();
    // "cancel" in any case returns an empty text and prints CANCEL instead of a quoted text.
    const bool cancelled = reply && upper(reply->text) == "CANCEL";
    const std::string text = reply ? (cancelled ? "" : reply->text) : def;
    print_("INPUTBOX " + oneLine(title) + ": " + oneLine(prompt) + " -> " +
           (cancelled ? std::string("CANCEL") : "\"" + oneLine(text) + "\"") + (reply ? "" : " (default)"));
    return text;
}

int runHeadless(const HeadlessOptions& options, std::istream& scriptText, std::ostream& out, std::ostream& err,
                const StartFn& start) {
    Script script = parseScript(scriptText);
    // Any syntax error stops the run before the program starts, with every bad line reported.
    if (!script.errors.empty()) {
        for (const auto& e : script.errors) err << describe(e) << '\n';
        err.flush();
        return headless_status::BadScript;
    }

    const auto print = [&out](const std::string& line) { out << line << '\n' << std::flush; };
    plat::VirtualClock clock(options.now ? *options.now : plat::RealClock().now());
    PrintingSound sound(print);
    plat::RecordingSystem system(clock);
    system.onRequest = [&](const std::string& request) {
        // Only shell commands and shutdown are printed; other system requests pass silently.
        if (request.starts_with("SHELL ") || request == "SHUTDOWN") print(request);
    };
    ui::Ui ui(clock);
    ui.onNotice = print;
    Services services(clock, ui, sound, system);
    HeadlessFrontend frontend(ui, std::move(script.commands), print, services);
    ui.setFrontend(&frontend);

    int status = headless_status::Ok;
    try {
        start(services);
        ui.run();
        // ui.run returned before the script was used up, so the remaining lines are reported
        // instead of run.
        if (!frontend.finished())
            err << "script line " << frontend.nextLine()
                << ": no form is open; the rest of the script was not run\n";
    } catch (const ui::ProgramEnd&) {
        // The program ending counts as success, and status stays Ok.
        print("END");
    } catch (const ScriptStop& s) {
        err << s.message << '\n';
        status = s.status;
    } catch (const ui::InputExhausted&) {
        err << "script ended while form " << frontend.formOpenAtEnd() << " is still open\n";
        status = headless_status::FormLeftOpen;
    } catch (const std::exception& e) {
        err << "script line " << frontend.lastLine() << ": the program failed: " << e.what() << '\n';
        status = headless_status::ProgramFailed;
    }
    err.flush();
    // The program's forms go first, quietly: closing them is not something the script did.
    ui.onNotice = nullptr;
    // The frontend is detached only after release, so it is still installed while the forms close.
    services.release();
    ui.setFrontend(nullptr);
    return status;
}

}  // namespace app
