/*
 * Holds a window's controls, finds them by name and control-array index, and runs the form's
 * lifecycle and focus. Construction registers the form with its Ui, and destruction reports it
 * hidden and unregisters it, so the Ui's lists never hold a destroyed form. Property setters store
 * the value and then call formChanged so a frontend can redraw. show() calls load() first, then
 * marks the form visible and lets the Ui activate it. unload() asks onUnload for consent, then
 * hides the form and clears its loaded state and focus.
 */
#include "ui/form.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ui/ui.h"

namespace ui {

// caption_ can copy name_ because name_ is declared before caption_ in the class, so it is already
// set.
Form::Form(Ui& ui, std::string name) : ui_(ui), name_(std::move(name)), caption_(name_) {
    ui_.registerForm(*this);
}

Form::~Form() {
    // Hiding first lets the Ui drop the form from its shown list and activate another form while
    // the pointer is still valid.
    if (visible_) ui_.formHidden(*this);
    ui_.unregisterForm(*this);
}

// Linear scan that returns the first match. Single controls carry index -1, so find("X") never
// matches a member of an array named X.
Control* Form::find(std::string_view name, int index) const {
    for (const auto& c : controls_)
        if (c->name() == name && c->index() == index) return c.get();
    return nullptr;
}

Control* Form::findById(std::string_view id) const {
    // "Label1(3)" gives open = 6, reads the digit 3 and calls find("Label1", 3). An id with no '('
    // or no closing ')' is looked up whole as a single control.
    auto open = id.find('(');
    if (open == std::string_view::npos || id.back() != ')') return find(id, -1);
    int index = 0;
    // Reads only the characters between the parentheses. Any non-digit gives nullptr, and empty
    // parentheses leave the index at 0.
    for (size_t i = open + 1; i + 1 < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9') return nullptr;
        index = index * 10 + (id[i] - '0');
    }
    return find(id.substr(0, open), index);
}

namespace {
// string_view is not null-terminated, so the name is printed with an explicit length.
[[noreturn]] void missing(const Form& f, std::string_view name, int index, const char* kind) {
    std::fprintf(stderr, "internal error: form %s has no %s %.*s(%d)\n", f.name().c_str(), kind,
                 static_cast<int>(name.size()), name.data(), index);
    std::abort();
}
template <class T>
T& typed(const Form& f, std::string_view name, int index, Kind kind) {
    Control* c = f.find(name, index);
    // A control of the wrong kind aborts the same way as a missing one, so the static_cast below
    // only runs on a matching kind.
    if (!c || c->kind() != kind) missing(f, name, index, kindName(kind));
    return static_cast<T&>(*c);
}
}  // namespace

Control& Form::at(std::string_view name, int index) const {
    Control* c = find(name, index);
    if (!c) missing(*this, name, index, "control");
    return *c;
}
Label& Form::label(std::string_view n, int i) const { return typed<Label>(*this, n, i, Kind::Label); }
TextBox& Form::textBox(std::string_view n, int i) const { return typed<TextBox>(*this, n, i, Kind::TextBox); }
ListBox& Form::listBox(std::string_view n, int i) const { return typed<ListBox>(*this, n, i, Kind::ListBox); }
Grid& Form::grid(std::string_view n, int i) const { return typed<Grid>(*this, n, i, Kind::Grid); }
Picture& Form::picture(std::string_view n, int i) const { return typed<Picture>(*this, n, i, Kind::Picture); }
Button& Form::button(std::string_view n, int i) const { return typed<Button>(*this, n, i, Kind::Button); }
Timer& Form::timer(std::string_view n, int i) const { return typed<Timer>(*this, n, i, Kind::Timer); }

void Form::setCaption(std::string c) {
    caption_ = std::move(c);
    ui_.formChanged(*this);
}
void Form::setBackColor(Color c) {
    backColor_ = c;
    ui_.formChanged(*this);
}
void Form::setPicture(std::string p) {
    picture_ = std::move(p);
    ui_.formChanged(*this);
}
void Form::move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    // A negative width or height keeps the current size, so move(left, top) only repositions the
    // form.
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    ui_.formChanged(*this);
}

// Timers restart before onLoad, so their first interval counts from the moment of loading.
void Form::load() {
    if (loaded_) return;
    loaded_ = true;
    for (const auto& c : controls_)
        if (c->kind() == Kind::Timer) ui_.restartTimer(static_cast<Timer&>(*c));
    onLoad();
}

void Form::show() {
    load();
    // onLoad may call unload(), which clears loaded_.
    if (!loaded_) return;  // the Load event unloaded it again
    if (!visible_) {
        visible_ = true;
        // formShown activates the form and runs onActivate. Afterwards the first tab stop takes
        // the focus only if the form is still visible and has no usable focused control.
        ui_.formShown(*this);
        // After Activate, which may have put the focus somewhere itself.
        if (visible_ && (!focused_ || !focused_->canFocus())) setFocusTo(nextTabStop(nullptr));
    }
}

void Form::showModal() {
    modal_ = true;
    show();
    // When the form did not become visible (Load unloaded it), no nested loop runs.
    if (visible_) {
        try {
            ui_.runModal(*this);
        } catch (...) {
            // modal_ is cleared even when a handler throws, such as ProgramEnd.
            modal_ = false;
            throw;
        }
    }
    modal_ = false;
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    ui_.formHidden(*this);
}

bool Form::unload() {
    // Unloading a form that is not loaded succeeds with no event. A nonzero cancel keeps it loaded
    // and visible.
    if (!loaded_) return true;
    int cancel = 0;
    onUnload(cancel);
    if (cancel) return false;
    hide();
    loaded_ = false;
    focused_ = nullptr;
    return true;
}

void Form::setFocusTo(Control* c) {
    if (c == focused_) return;
    Control* old = focused_;
    focused_ = c;
    if (old && old->onLostFocus) old->onLostFocus();
    // A LostFocus handler may move the focus itself. GotFocus then fires only if c still holds the
    // focus.
    if (focused_ == c && c && c->onGotFocus) c->onGotFocus();
}

Control* Form::nextTabStop(Control* from, bool backwards) const {
    std::vector<Control*> stops;
    for (const auto& c : controls_)
        if (c->tabStop() && c->canFocus()) stops.push_back(c.get());
    if (stops.empty()) return nullptr;
    // Stable sort keeps creation order among controls with equal tabIndex.
    std::stable_sort(stops.begin(), stops.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    auto it = std::find(stops.begin(), stops.end(), from);
    // A from that is null or not a stop starts at the first stop, or at the last stop when moving
    // backwards.
    if (it == stops.end()) return backwards ? stops.back() : stops.front();
    auto pos = it - stops.begin();
    auto n = static_cast<long>(stops.size());
    // Wraps in both directions: with 3 stops and from at position 0 going backwards, ((0 - 1) % 3
    // + 3) % 3 = 2, the last stop.
    return stops[static_cast<size_t>(((pos + (backwards ? -1 : 1)) % n + n) % n)];
}

void Form::controlChanged(Control& c) {
    // Changing any timer property restarts its countdown from now.
    if (c.kind() == Kind::Timer) ui_.restartTimer(static_cast<Timer&>(c));
    ui_.controlChanged(c);
}

}  // namespace ui
