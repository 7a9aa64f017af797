#pragma once
// The till's screens in Qt windows. Attached to a ui::Ui for its lifetime: it shows each form
// the model shows, keeps the widgets in line with the model, turns keys and clicks in the
// windows into model events, asks message and input boxes with Qt dialogs, and runs Qt's
// event loop while the model waits for input or for its next timer.
// Needs a QApplication.
#include <QTimer>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "ui/form.h"
#include "ui/ui.h"

namespace gui {

class FormWindow;
class InputFilter;

class QtFrontend final : public ui::Frontend {
public:
    explicit QtFrontend(ui::Ui& ui);
    // Only shows the windows: keys, clicks and the answers of the boxes come from `input` (a
    // script), which pump() asks once the windows are in line and repainted.
    QtFrontend(ui::Ui& ui, ui::Frontend& input);
    ~QtFrontend() override;
    QtFrontend(const QtFrontend&) = delete;
    QtFrontend& operator=(const QtFrontend&) = delete;

    ui::Answer msgBox(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i) override;
    ui::Answer msgBoxDefault(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i,
                             ui::DefaultButton d) override;
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& def) override;
    bool pump(int64_t untilTicks) override;
    void pollKeys() override;
    void formShown(ui::Form& f) override;
    void formHidden(ui::Form& f) override;
    void controlChanged(ui::Control& c) override;
    void formChanged(ui::Form& f) override;

    // Brings the windows in line with the model now (pump does it before waiting).
    void flush();
    // A turn of the screen during a wait of the clock: the windows brought in line and
    // repainted; keys and clicks stay queued for after the wait.
    void waitTurn();
    // The window of a form and the widget of a control; nullptr when there is none.
    QWidget* window(const ui::Form& f) const;
    QWidget* widget(const ui::Control& c) const;
    // Whether Qt is shutting down (pump then returns false).
    bool quitting() const { return quitting_; }
    // On a platform nobody looks at (offscreen): boxes are not shown but take their default at
    // once, each noted on standard error, so an unattended run never waits on one.
    void setUnattended(bool on) { unattended_ = on; }

private:
    friend class InputFilter;
    FormWindow* windowOf(const ui::Form& f) const;
    FormWindow* visibleWindowOf(const ui::Form& f) const;
    QWidget* dialogParent() const;
    // Queues a model event and wakes the wait in pump().
    void post(std::function<void()> event);
    void postKey(const ui::KeyStroke& k);
    void postClick(ui::Control& c, bool dbl);
    // Runs `fn` on a control of a shown form when the event's turn comes, if it is still there.
    void postToControl(const ui::Control& c, std::function<void(ui::Control&)> fn);

    ui::Ui& ui_;
    ui::Frontend* previous_;
    ui::Frontend* input_ = nullptr;
    std::unordered_map<const ui::Form*, std::unique_ptr<FormWindow>> windows_;
    std::unordered_set<const ui::Control*> dirtyControls_;
    std::unordered_set<const ui::Form*> dirtyForms_;
    const ui::Form* raised_ = nullptr;  // the active form last brought to the front
    std::unique_ptr<InputFilter> filter_;
    QTimer wake_;
    bool posted_ = false;
    bool quitting_ = false;
    bool unattended_ = false;
};

}  // namespace gui
