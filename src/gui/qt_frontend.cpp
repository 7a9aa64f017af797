/*
 * Connects the model's ui::Ui to Qt windows. The model's notifications create a FormWindow per
 * form or mark forms and controls as changed; flush copies what is marked into the widgets, raises
 * a newly active form and brings the focus in line. Input reaches the model through InputFilter,
 * which calls post, postKey and postClick; they queue the event on ui_ and set posted_, which ends
 * the wait in pump. pump, waitTurn and pollKeys run Qt's event loop, and boxes go to Qt dialogs,
 * to the scripted input frontend, or to standard error when unattended.
 */
#include "gui/qt_frontend.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <algorithm>
#include <climits>
#include <iostream>

#include "gui/fonts.h"
#include "gui/form_window.h"
#include "gui/input_filter.h"
#include "gui/message_boxes.h"

namespace gui {

// previous_ keeps the frontend the Ui had before, for the destructor to give back.
QtFrontend::QtFrontend(ui::Ui& ui) : ui_(ui), previous_(ui.frontend()) {
    registerFontSubstitutes();
    // The boxes and dialogs in the family of the till's own forms.
    QApplication::setFont(tillFont("MS Sans Serif", 10, false));
    filter_ = std::make_unique<InputFilter>(*this);
    qApp->installEventFilter(filter_.get());
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    // filter_ is the connection's context object, so the connection ends when the filter is
    // destroyed. Once quitting_ is set, pump and the boxes return at once.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, filter_.get(), [this] { quitting_ = true; });
    ui_.setFrontend(this);
    // The clock calls waitTurn while the model sleeps, so the windows are repainted during the
    // wait.
    ui_.clock().setWaitTurn([this] { waitTurn(); });
}

// Everything the first constructor does, then input_, which pump and the boxes check before
// anything of their own.
QtFrontend::QtFrontend(ui::Ui& ui, ui::Frontend& input) : QtFrontend(ui) { input_ = &input; }

QtFrontend::~QtFrontend() {
    // The previous frontend is restored only while this one is still attached, so a frontend set
    // after it is left in place.
    if (ui_.frontend() == this) ui_.setFrontend(previous_);
    ui_.clock().setWaitTurn(nullptr);
    if (qApp) qApp->removeEventFilter(filter_.get());
    windows_.clear();
}

// ---- windows

FormWindow* QtFrontend::windowOf(const ui::Form& f) const {
    // Windows are keyed by the form's address, not by its identity.
    auto it = windows_.find(&f);
    return it == windows_.end() ? nullptr : it->second.get();
}

FormWindow* QtFrontend::visibleWindowOf(const ui::Form& f) const {
    FormWindow* w = windowOf(f);
    return w && w->isVisible() ? w : nullptr;
}

QWidget* QtFrontend::window(const ui::Form& f) const { return windowOf(f); }

QWidget* QtFrontend::widget(const ui::Control& c) const {
    FormWindow* w = windowOf(c.form());
    return w ? w->widgetFor(c) : nullptr;
}

void QtFrontend::formShown(ui::Form& f) {
    // The first show of a form makes an empty slot; windows stay after a hide and are reused when
    // the form shows again.
    auto& slot = windows_[&f];
    if (!slot) {
        slot = std::make_unique<FormWindow>(f);
        FormWindow* win = slot.get();
        // The window's close button does not close it: it posts an unload to the model, which runs
        // only if the form is still shown at that turn.
        win->onCloseRequest = [this, win] {
            // The form may refuse (its Unload event cancels).
            ui::Form* form = &win->form();
            post([this, form] {
                const auto& shown = ui_.shownForms();
                if (std::find(shown.begin(), shown.end(), form) != shown.end()) form->unload();
            });
        };
    } else if (!slot->builtFor(f)) {
        // Another form object at the same address as one seen before.
        slot->rebuild(f);
    }
    FormWindow& win = *slot;
    win.prepareToShow();
    // syncAll covers the whole form, so the changes already marked for it are dropped rather than
    // synced twice.
    win.syncAll();
    dirtyForms_.erase(&f);
    std::erase_if(dirtyControls_, [&](const ui::Control* c) { return &c->form() == &f; });
    // A maximised form covers the whole screen, with or without a window manager.
    if (f.maximized) win.showFullScreen();
    else win.showNormal();
    win.raise();
    win.activateWindow();
    // Recorded here so the next flush does not raise the same form again.
    raised_ = &f;
    win.syncFocus();
}

void QtFrontend::formHidden(ui::Form& f) {
    // The window is hidden, not destroyed, and its marks dropped; a later show brings it in line
    // with syncAll.
    if (FormWindow* w = windowOf(f)) w->hide();
    dirtyForms_.erase(&f);
    std::erase_if(dirtyControls_, [&](const ui::Control* c) { return &c->form() == &f; });
    // With raised_ cleared, the next flush raises whichever form is active then.
    if (raised_ == &f) raised_ = nullptr;
}

// Marks are sets, so any number of changes to one control before a flush sync it once.
void QtFrontend::controlChanged(ui::Control& c) {
    // Hidden forms are brought in line when they show again.
    if (visibleWindowOf(c.form())) dirtyControls_.insert(&c);
}

void QtFrontend::formChanged(ui::Form& f) {
    if (visibleWindowOf(f)) dirtyForms_.insert(&f);
}

// Form windows are synced before their controls; a form or control whose window is hidden by now
// is skipped.
void QtFrontend::flush() {
    for (const ui::Form* f : dirtyForms_)
        if (FormWindow* w = visibleWindowOf(*f)) w->syncWindow();
    dirtyForms_.clear();
    for (const ui::Control* c : dirtyControls_)
        if (FormWindow* w = visibleWindowOf(c->form())) w->syncControl(*c);
    dirtyControls_.clear();

    // The active form comes to the front when it changes (not at every wake, so the till does
    // not pull the focus from other programs all the time).
    ui::Form* active = ui_.activeForm();
    if (active != raised_) {
        raised_ = active;
        if (FormWindow* w = active ? visibleWindowOf(*active) : nullptr) {
            w->raise();
            w->activateWindow();
        }
    }
    // Every flush brings the focus of each shown form's window in line, not only the active one.
    for (ui::Form* f : ui_.shownForms())
        if (FormWindow* w = visibleWindowOf(*f)) w->syncFocus();
}

// ---- input

void QtFrontend::post(std::function<void()> event) {
    // Waking the dispatcher makes a WaitForMoreEvents wait in pump return, so the loop there sees
    // posted_.
    ui_.post(std::move(event));
    posted_ = true;
    if (auto* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void QtFrontend::postKey(const ui::KeyStroke& k) {
    ui_.postKey(k);
    posted_ = true;
}

void QtFrontend::postClick(ui::Control& c, bool dbl) {
    if (dbl) ui_.postDblClick(c);
    else ui_.postClick(c);
    posted_ = true;
}

void QtFrontend::postToControl(const ui::Control& c, std::function<void(ui::Control&)> fn) {
    ui::Form* form = &c.form();
    // The form pointer and control id are captured rather than the control, and the form must
    // still be shown when the event runs; a control no longer found by its id gets nothing.
    post([this, form, id = c.id(), fn = std::move(fn)] {
        const auto& shown = ui_.shownForms();
        if (std::find(shown.begin(), shown.end(), form) == shown.end()) return;
        if (ui::Control* ctl = form->findById(id)) fn(*ctl);
    });
}

// False once Qt is quitting; true when input was posted or untilTicks has passed. A negative
// untilTicks waits for input alone.
bool QtFrontend::pump(int64_t untilTicks) {
    if (quitting_) return false;
    // Scripted run: the windows are synced and repainted first, then the script answers the wait.
    if (input_) {
        waitTurn();
        return input_->pump(untilTicks);
    }
    flush();
    // Cleared after the flush, so only events posted from here on end the wait.
    posted_ = false;
    // Stops the wake timer on every return from the loop below.
    struct StopWake {
        QTimer& t;
        ~StopWake() { t.stop(); }
    } stopWake{wake_};
    // A first pass that does not wait, so input already queued ends pump at once.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    for (;;) {
        if (quitting_) return false;
        if (posted_) return true;
        if (untilTicks >= 0) {
            const int64_t left = untilTicks - ui_.clock().ticksMs();
            if (left <= 0) return true;
            // With untilTicks 1000 and the clock at 950 the timer fires in 50 ms; the wait is
            // clamped to INT_MAX because QTimer takes an int.
            wake_.start(static_cast<int>(std::min<int64_t>(left, INT_MAX)));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void QtFrontend::waitTurn() {
    if (quitting_) return;
    flush();
    // User input is excluded, so keys and clicks stay in Qt's queue and reach the model after the
    // wait.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtFrontend::pollKeys() {
    flush();
    // Lets pending key and mouse events through the input filter, which queues them on the model.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// ---- boxes

QWidget* QtFrontend::dialogParent() const {
    const ui::Form* f = ui_.activeForm();
    // The box sits over the active form's visible window, or has no parent when there is none.
    return f ? visibleWindowOf(*f) : nullptr;
}

ui::Answer QtFrontend::msgBox(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i) {
    return msgBoxDefault(text, title, b, i, ui::DefaultButton::First);
}

ui::Answer QtFrontend::msgBoxDefault(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i,
                                     ui::DefaultButton d) {
    // While Qt is quitting no box is shown; the default answer comes back at once.
    if (quitting_) return ui::defaultAnswer(b, d);
    // The windows are brought in line first, so what shows behind the box is current.
    flush();
    if (input_) return input_->msgBoxDefault(text, title, b, i, d);
    if (unattended_) {
        const ui::Answer a = ui::defaultAnswer(b, d);
        std::cerr << "varelo: MSGBOX " << title << ": " << text << " -> " << ui::answerName(a)
                  << " (no screen to show it on)\n";
        return a;
    }
    return showMessageBox(dialogParent(), text, title, b, i, d);
}

std::string QtFrontend::inputBox(const std::string& prompt, const std::string& title, const std::string& def) {
    if (quitting_) return {};
    flush();
    if (input_) return input_->inputBox(prompt, title, def);
    if (unattended_) {
        std::cerr << "varelo: INPUTBOX " << title << ": " << prompt << " -> \"" << def << "\" (no screen to show it on)\n";
        // Unattended, the input box answers with the default text it was given.
        return def;
    }
    return showInputBox(dialogParent(), prompt, title, def);
}

}  // namespace gui
