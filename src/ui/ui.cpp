/*
 * Implements the Ui service: message-box helpers, the event queue, key and click delivery, the
 * stack of shown forms, timers, and the loops that drive them. Posted events are closures kept in
 * a first-in, first-out deque. step() runs one event, or fires due timers when the queue is empty.
 * run, runModal, runPending and advance repeat step and ask the Frontend to wait for input in
 * between. Any handler called here may unload or destroy forms, so delivery checks that a form is
 * still in forms_ before touching it again.
 */
#include "ui/ui.h"

#include <algorithm>
#include <cctype>

#include "platform/problems_log.h"
#include "ui/control.h"
#include "ui/form.h"

namespace ui {

std::vector<Answer> answersOf(Buttons b) {
    switch (b) {
    case Buttons::OK: return {Answer::OK};
    case Buttons::OKCancel: return {Answer::OK, Answer::Cancel};
    case Buttons::AbortRetryIgnore: return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel: return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo: return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel: return {Answer::Retry, Answer::Cancel};
    }
    // Reached only for a Buttons value outside the listed ones, such as a cast integer.
    return {Answer::OK};
}

Answer defaultAnswer(Buttons b, DefaultButton d) {
    const auto buttons = answersOf(b);
    // d indexes the box's buttons: YesNoCancel with Third gives Cancel. YesNo with Third is out of
    // range and gives the first button, Yes.
    const auto i = static_cast<size_t>(d);
    return i < buttons.size() ? buttons[i] : buttons.front();
}

const char* answerName(Answer a) {
    switch (a) {
    case Answer::OK: return "OK";
    case Answer::Cancel: return "CANCEL";
    case Answer::Abort: return "ABORT";
    case Answer::Retry: return "RETRY";
    case Answer::Ignore: return "IGNORE";
    case Answer::Yes: return "YES";
    case Answer::No: return "NO";
    }
    return "OK";
}

// The problems log dates its lines by the till's clock while a Ui lives.
Ui::Ui(plat::Clock& clock) : clock_(clock) { plat::problems::useClock(&clock_); }
// The problems log stops using this clock once the Ui is gone.
Ui::~Ui() { plat::problems::useClock(nullptr); }

Answer Ui::msgBox(const std::string& text, const std::string& title, Buttons b, Icon i, DefaultButton d) {
    // With no frontend, no box appears and the default button's answer returns at once.
    if (!frontend_) return defaultAnswer(b, d);
    // The usual case goes through plain msgBox, so a frontend that overrides only msgBox still
    // handles it.
    if (d == DefaultButton::First) return frontend_->msgBox(text, title, b, i);
    return frontend_->msgBoxDefault(text, title, b, i, d);
}

std::string Ui::inputBox(const std::string& prompt, const std::string& title, const std::string& def) {
    // With no frontend, the input box answers its default text.
    if (!frontend_) return def;
    return frontend_->inputBox(prompt, title, def);
}

// The exception unwinds through every nested modal loop up to main.
void Ui::end() { throw ProgramEnd{}; }

// ---- queue

void Ui::post(std::function<void()> event) { queue_.push_back(std::move(event)); }

void Ui::postKey(const KeyStroke& k) {
    // The stroke is captured by value, so it outlives the caller's vector.
    post([this, k] { deliverKey(k); });
}

void Ui::postKeys(const std::vector<KeyStroke>& keys) {
    for (const auto& k : keys) postKey(k);
}

namespace {
// Controls are addressed again when the event's turn comes: the form may be gone by then.
struct ControlRef {
    // Compared against forms_ before it is dereferenced. The control is looked up again by id, so
    // a removed control is never touched.
    Form* form;
    std::string id;
};
}  // namespace

void Ui::postClick(Control& c) {
    ControlRef ref{&c.form(), c.id()};
    post([this, ref] {
        // A destroyed form is no longer in forms_, so its click is dropped. A click on a control
        // that no longer exists is also dropped.
        if (std::find(forms_.begin(), forms_.end(), ref.form) == forms_.end()) return;
        if (Control* ctl = ref.form->findById(ref.id)) deliverClick(*ctl, false);
    });
}

void Ui::postDblClick(Control& c) {
    ControlRef ref{&c.form(), c.id()};
    post([this, ref] {
        if (std::find(forms_.begin(), forms_.end(), ref.form) == forms_.end()) return;
        if (Control* ctl = ref.form->findById(ref.id)) deliverClick(*ctl, true);
    });
}

// ---- delivery

namespace {
// Returns the first visible, enabled default (or cancel) button in creation order.
Button* formButton(const Form& f, bool wantDefault) {
    for (const auto& c : f.controls()) {
        if (c->kind() != Kind::Button || !c->visible() || !c->enabled()) continue;
        auto& b = static_cast<Button&>(*c);
        if (wantDefault ? b.isDefault : b.isCancel) return &b;
    }
    return nullptr;
}

// The button whose caption marks `keyCode`'s letter with "&" ("&Fechar Aplicação": F).
Button* accessKeyButton(const Form& f, int keyCode) {
    if (keyCode < 'A' || keyCode > 'Z') return nullptr;
    for (const auto& c : f.controls()) {
        if (c->kind() != Kind::Button || !c->visible() || !c->enabled()) continue;
        const std::string& t = c->text();
        // "&&" is a literal ampersand and is skipped two characters at a time. The first single
        // '&' decides, so a caption whose marked letter differs stops the search for that button.
        // "Sa&ve" matches 'V'.
        for (size_t i = t.find('&'); i != std::string::npos && i + 1 < t.size(); i = t.find('&', i + 2)) {
            if (t[i + 1] == '&') continue;
            if (std::toupper(static_cast<unsigned char>(t[i + 1])) == keyCode) return static_cast<Button*>(c.get());
            break;
        }
    }
    return nullptr;
}
}  // namespace

// Routes a key four ways: Tab moves the focus, plain Enter or Esc presses the default or cancel
// button, Alt with a letter presses a button by access key, and any other key goes to KeyDown and
// KeyPress. The release is sent afterwards.
void Ui::deliverKey(const KeyStroke& k) {
    Form* f = activeForm();
    // Keys with no active form are dropped.
    if (!f) return;
    auto alive = [&](Form* form) { return std::find(forms_.begin(), forms_.end(), form) != forms_.end(); };
    Control* c = f->focused();

    // Ctrl+Tab and Alt+Tab take the ordinary key path. Enter on a focused button is not rerouted
    // to the default button.
    if (k.keyCode == vk::Tab && !(k.shift & (mod::Ctrl | mod::Alt))) {
        // The dialog manager takes Tab: the focus moves; only the release reaches a control.
        if (Control* next = f->nextTabStop(c, k.shift & mod::Shift)) f->setFocusTo(next);
    } else if ((k.keyCode == vk::Return || k.keyCode == vk::Escape) && k.shift == 0 &&
               formButton(*f, k.keyCode == vk::Return) &&
               !(k.keyCode == vk::Return && c && c->kind() == Kind::Button)) {
        // The button is clicked where it is: the focus stays in place.
        Button* b = formButton(*f, k.keyCode == vk::Return);
        // Only onClick runs here. The key gives no KeyDown or KeyPress, but its release is still
        // sent below.
        if (b->onClick) b->onClick();
    } else if ((k.shift & mod::Alt) && !(k.shift & mod::Ctrl) && accessKeyButton(*f, k.keyCode)) {
        // Alt and the letter a button's caption marks press that button.
        deliverClick(*accessKeyButton(*f, k.keyCode), false);
    } else {
        // A copy the handlers may set to 0 to stop the key. The order is form preview, then the
        // control's handler, then its default action. alive and loaded are checked again after
        // each call, because a handler may destroy or unload the form.
        int code = k.keyCode;
        if (code != 0) {
            if (f->keyPreview) f->onKeyDown(code, k.shift);
            if (code != 0 && c && alive(f) && c->onKeyDown) c->onKeyDown(code, k.shift);
            if (code != 0 && c && alive(f) && f->loaded()) c->defaultKeyDown(code, k.shift);
        }
        // KeyPress also runs for strokes with key code 0, such as accented characters.
        if (k.ch != 0 && alive(f) && f->loaded()) {
            int ascii = static_cast<int>(k.ch);
            if (f->keyPreview) f->onKeyPress(ascii);
            if (ascii != 0 && c && alive(f) && c->onKeyPress) c->onKeyPress(ascii);
            if (ascii != 0 && c && alive(f) && f->loaded()) c->defaultKeyPress(static_cast<char32_t>(ascii));
        }
    }
    // The release goes to the form that got the press, to whatever has the focus there by then.
    // When the press closed that form (a dialog answered or left with this key), the release is
    // dropped: it never acts on the form beneath.
    int up = k.keyCode;
    if (up == 0 || !alive(f) || !f->visible()) return;
    // Read again, because the press may have moved the focus. KeyUp has no default action.
    Control* c2 = f->focused();
    if (f->keyPreview) f->onKeyUp(up, k.shift);
    if (up != 0 && c2 && alive(f) && f->visible() && c2->onKeyUp) c2->onKeyUp(up, k.shift);
}

void Ui::deliverClick(Control& c, bool dbl) {
    // Hidden or disabled controls ignore clicks.
    if (!c.visible() || !c.enabled()) return;
    // The focus moves first, so LostFocus and GotFocus fire before Click.
    if (c.tabStop() && c.canFocus() && !c.hasFocus()) c.form().setFocusTo(&c);
    if (dbl) {
        if (c.onDblClick) c.onDblClick();
    } else if (c.onClick) {
        c.onClick();
    }
}

// ---- forms

Form* Ui::activeForm() const { return active_; }

void Ui::unregisterForm(Form& f) {
    std::erase(forms_, &f);
    std::erase(shown_, &f);
    // The last shown form becomes active directly, without onActivate.
    if (active_ == &f) active_ = shown_.empty() ? nullptr : shown_.back();
}

void Ui::activate(Form* f) {
    // Activating the form that is already active does not repeat onActivate.
    if (f == active_) return;
    active_ = f;
    if (f) f->onActivate();
}

void Ui::formShown(Form& f) {
    const bool wasShown = std::find(shown_.begin(), shown_.end(), &f) != shown_.end();
    std::erase(shown_, &f);
    shown_.push_back(&f);
    // Showing a form that is already shown moves it to the top and activates it, without notifying
    // the frontend or onNotice again.
    if (!wasShown) {
        if (frontend_) frontend_->formShown(f);
        if (onNotice) onNotice("FORM " + f.name() + " shown");
    }
    activate(&f);
}

void Ui::formHidden(Form& f) {
    std::erase(shown_, &f);
    if (frontend_) frontend_->formHidden(f);
    if (onNotice) onNotice("FORM " + f.name() + " hidden");
    if (active_ == &f) {
        active_ = nullptr;
        // The most recently shown remaining form becomes active and gets onActivate.
        activate(shown_.empty() ? nullptr : shown_.back());
    }
}

void Ui::controlChanged(Control& c) {
    if (frontend_) frontend_->controlChanged(c);
}

void Ui::formChanged(Form& f) {
    if (frontend_) frontend_->formChanged(f);
}

// ---- timers

void Ui::restartTimer(Timer& t) { t.due = clock_.ticksMs() + t.interval(); }

// Earliest due tick among enabled timers of loaded forms, or -1 when there is none. A timer whose
// handler is running is skipped.
int64_t Ui::nextTimerDue() const {
    int64_t next = -1;
    for (Form* f : forms_) {
        if (!f->loaded()) continue;
        for (const auto& c : f->controls()) {
            if (c->kind() != Kind::Timer) continue;
            auto& t = static_cast<Timer&>(*c);
            if (!t.timerEnabled() || t.running) continue;
            if (next < 0 || t.due < next) next = t.due;
        }
    }
    return next;
}

bool Ui::fireDueTimers() {
    const int64_t now = clock_.ticksMs();
    // Due timers are collected first and fired afterwards, so handlers that change forms_ do not
    // disturb the scan.
    std::vector<std::pair<Form*, Timer*>> due;
    for (Form* f : forms_) {
        if (!f->loaded()) continue;
        for (const auto& c : f->controls()) {
            if (c->kind() != Kind::Timer) continue;
            auto& t = static_cast<Timer&>(*c);
            if (t.timerEnabled() && !t.running && t.due <= now) due.emplace_back(f, &t);
        }
    }
    // Fires in due order. Ties keep form order, then control order.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.second->due < b.second->due; });
    bool fired = false;
    for (auto [f, t] : due) {
        // An earlier handler may have stopped it, or unloaded or destroyed its form.
        if (std::find(forms_.begin(), forms_.end(), f) == forms_.end() || !f->loaded()) continue;
        if (!t->timerEnabled() || t->running || t->due > now) continue;
        // The next due time counts from the firing moment, not from the old due time, so a late
        // timer fires once rather than catching up.
        t->due = clock_.ticksMs() + t->interval();
        fired = true;
        // Counts as fired even with no handler, so step() still reports progress.
        if (!t->onTimer) continue;
        // While its handler runs, for example inside a modal form's nested loop, the same timer is
        // neither fired again nor counted as due.
        t->running = true;
        try {
            t->onTimer();
        } catch (...) {
            t->running = false;
            throw;
        }
        t->running = false;
    }
    return fired;
}

// ---- loops

bool Ui::step() {
    // Queued events come before timers. Timers fire only when the queue is empty.
    if (!queue_.empty()) {
        auto ev = std::move(queue_.front());
        queue_.pop_front();
        // The event is moved out and popped before it runs, so it can post more events or start
        // nested loops.
        ev();
        return true;
    }
    return fireDueTimers();
}

void Ui::runPending() {
    // Stops when there are no events and no due timers.
    while (step()) {
    }
}

void Ui::takeWaitingInput() {
    // Only queued events run here, even ones posted by these events. Timers do not fire.
    if (frontend_) frontend_->pollKeys();
    while (!queue_.empty()) {
        auto ev = std::move(queue_.front());
        queue_.pop_front();
        ev();
    }
}

void Ui::run() {
    for (;;) {
        runPending();
        // Returns when no form is shown, when there is no frontend, or when the frontend reports
        // that input has ended.
        if (shown_.empty() || !frontend_) return;
        if (!frontend_->pump(nextTimerDue())) return;
    }
}

void Ui::runModal(Form& form) {
    while (form.visible()) {
        if (step()) continue;
        // A step with no work waits on the frontend until input arrives or the next timer is due.
        if (!frontend_ || !frontend_->pump(nextTimerDue()))
            throw InputExhausted("no more input while the form " + form.name() + " waits");
    }
}

void Ui::advance(int64_t ms) {
    // A negative ms counts as 0.
    const int64_t target = clock_.ticksMs() + std::max<int64_t>(0, ms);
    for (;;) {
        runPending();
        const int64_t now = clock_.ticksMs();
        if (now >= target) return;
        const int64_t next = nextTimerDue();
        // From now = 1000 with ms = 500 and a timer due at 1200, it sleeps 200 ms, runPending
        // fires the timer, then it sleeps the rest up to 1500.
        if (next >= 0 && next <= target) {
            if (next > now) clock_.sleepMs(next - now);
        } else {
            clock_.sleepMs(target - now);
        }
    }
}

}  // namespace ui
