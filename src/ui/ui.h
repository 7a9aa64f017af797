#pragma once
// The user-interface service: one per program. It runs the event queue (with nested loops
// for modal forms), fires timers between events, routes keys and clicks to the active form,
// and asks the attached dialog provider for message and input boxes.
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "ui/keys.h"

namespace ui {

class Form;
class Control;
class Timer;

// Ending the program (the original's End): thrown, caught by main after files are closed.
struct ProgramEnd {};

// No more input will ever come (the script ended) while something waits for it.
struct InputExhausted : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Message box buttons, icons and answers, with the original's numbers.
enum class Buttons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class Icon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
// Which button a message box starts on (the original's vbDefaultButton1..3).
enum class DefaultButton { First = 0, Second = 1, Third = 2 };
// The buttons of a box, in order.
std::vector<Answer> answersOf(Buttons b);
// The answer a box gives when nobody chooses: its default button (the first unless told).
Answer defaultAnswer(Buttons b, DefaultButton d = DefaultButton::First);
const char* answerName(Answer a);

// Shows message and input boxes, and feeds the event loop with outside input.
class Frontend {
public:
    virtual ~Frontend() = default;
    virtual Answer msgBox(const std::string& text, const std::string& title, Buttons b, Icon i) = 0;
    // A box that starts on another button than the first; by default the same as msgBox.
    virtual Answer msgBoxDefault(const std::string& text, const std::string& title, Buttons b, Icon i,
                                 DefaultButton d) {
        return msgBox(text, title, b, i);
    }
    // The typed text; "" when cancelled.
    virtual std::string inputBox(const std::string& prompt, const std::string& title, const std::string& def) = 0;
    // Waits until outside input has been posted or `untilTicks` (a clock tick at which a timer is
    // due, -1 for none) is reached. Returns false when no input will ever come again.
    virtual bool pump(int64_t untilTicks) = 0;
    // Posts the keys typed by now, without waiting and without anything else the frontend
    // would do (a long wait on the clock, such as a scale reading, looks for Esc this way).
    virtual void pollKeys() {}
    // Notices for a renderer.
    virtual void formShown(Form&) {}
    virtual void formHidden(Form&) {}
    virtual void controlChanged(Control&) {}
    virtual void formChanged(Form&) {}
};

class Ui {
public:
    explicit Ui(plat::Clock& clock);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    plat::Clock& clock() const { return clock_; }
    void setFrontend(Frontend* f) { frontend_ = f; }
    Frontend* frontend() const { return frontend_; }
    // One line for each event the outside world would notice ("FORM X shown", "MSGBOX t: x", ...).
    std::function<void(const std::string&)> onNotice;

    // Boxes. With no frontend attached they take their default.
    Answer msgBox(const std::string& text, const std::string& title = "Quelmar Sistemas",
                  Buttons b = Buttons::OK, Icon i = Icon::None, DefaultButton d = DefaultButton::First);
    std::string inputBox(const std::string& prompt, const std::string& title = "", const std::string& def = "");

    // Ends the program: throws ProgramEnd.
    [[noreturn]] void end();

    // The queue. post() adds an event; keystrokes and clicks go to the active form when
    // their turn comes.
    void post(std::function<void()> event);
    void postKey(const KeyStroke& k);
    void postKeys(const std::vector<KeyStroke>& keys);
    // Sends keystrokes to the active window (SendKeys text, e.g. "{PGDN}~").
    void sendKeys(const std::string& keys) { postKeys(parseSendKeys(keys)); }
    void postClick(Control& c);
    void postDblClick(Control& c);

    // Runs until the program ends (ProgramEnd propagates) or input is exhausted.
    void run();
    // Runs queued events and due timers until there are none.
    void runPending();
    // Delivers the keys typed by now (the frontend's pollKeys, then the queued events; timers
    // do not fire): for a wait that only lets one key act.
    void takeWaitingInput();
    // Advances time by ms (virtual clock: at once, firing due timers on the way; real clock: by
    // waiting for input meanwhile).
    void advance(int64_t ms);
    // Runs a nested loop until `form` is no longer visible. Throws InputExhausted when input
    // ends first.
    void runModal(Form& form);

    // Forms.
    Form* activeForm() const;
    const std::vector<Form*>& shownForms() const { return shown_; }
    void registerForm(Form& f) { forms_.push_back(&f); }
    void unregisterForm(Form& f);

    // Delivery (used by the queue; public for renderers that deliver at once).
    void deliverKey(const KeyStroke& k);
    void deliverClick(Control& c, bool dbl);

    // Called by forms and controls.
    void formShown(Form& f);
    void formHidden(Form& f);
    void controlChanged(Control& c);
    void formChanged(Form& f);
    void restartTimer(Timer& t);

private:
    bool step();  // one event or one round of due timers; false when nothing was to do
    bool fireDueTimers();
    int64_t nextTimerDue() const;
    void activate(Form* f);

    plat::Clock& clock_;
    Frontend* frontend_ = nullptr;
    std::deque<std::function<void()>> queue_;
    std::vector<Form*> forms_;
    std::vector<Form*> shown_;  // visible forms in showing order; the last is active
    Form* active_ = nullptr;
};

}  // namespace ui
