/*
 * The shared identification dialog. It lays out the title, prompt, password box, "ERRADO" label
 * and OK button, and routes Enter, Tab-up, lost focus and OK to `check`. `check` blocks re-entry
 * and calls the derived form's `sai`. `selected_` records whether the box's text counts as
 * selected, so the next printable key or Backspace clears it first.
 */
#include "shifts/identification_form.h"

#include "ui/keys.h"

namespace till {

IdentificationForm::IdentificationForm(Context& ctx, std::string name, std::string title)
    : ui::Form(ctx.ui, std::move(name)), ctx_(ctx) {
    setCaption(title);
    controlBox = false;
    fixedBorder = true;
    move(3000, 2700, 5400, 2760);

    auto& heading = add<ui::Label>("Label1");
    heading.setText(title);
    heading.setFontSize(12);
    heading.setFontBold(true);
    heading.setAlignment(ui::Align::Center);
    heading.move(120, 120, 5160, 360);

    auto& prompt = add<ui::Label>("Label3");
    prompt.setAlignment(ui::Align::Center);
    prompt.move(120, 960, 5160, 285);

    auto& input = add<ui::TextBox>("Text1");
    input.setPasswordChar(U'*');
    input.setFontSize(14);
    input.setAlignment(ui::Align::Center);
    input.move(1500, 1320, 2400, 450);
    input.onKeyDown = [this](int& keyCode, int shift) {
        // Only an unmodified Enter checks; a shifted Enter goes on to `boxKeyDown`.
        if (keyCode == ui::vk::Return && shift == 0) {
            check();
            return;
        }
        // Caret keys end the selected state, so the next character is added to the text instead of
        // replacing it.
        if (keyCode == ui::vk::Left || keyCode == ui::vk::Right || keyCode == ui::vk::Home || keyCode == ui::vk::End)
            selected_ = false;
        boxKeyDown(keyCode, shift);
    };
    input.onKeyPress = [this](int& keyAscii) {
        // The KeyPress of the same Enter is swallowed, so it is not handled a second time.
        if (keyAscii == ui::vk::Return) {
            keyAscii = 0;  // the check ran on the key's KeyDown
        } else if (selected_ && (keyAscii >= 32 || keyAscii == ui::vk::Back)) {
            box().setText("");
            selected_ = false;
            if (keyAscii == ui::vk::Back) keyAscii = 0;
        }
    };
    input.onKeyUp = [this](int& keyCode, int shift) {
        if (keyCode == ui::vk::Tab) {
            check();
            return;
        }
        boxKeyUp(keyCode, shift);
    };
    // Losing the focus also checks. When `sai` moves the focus or unloads mid-check, the
    // `checking_` flag stops a second run.
    input.onLostFocus = [this] { check(); };

    auto& wrong = add<ui::Label>("Label4");
    wrong.setText("ERRADO");
    wrong.setFontSize(12);
    wrong.setFontBold(true);
    wrong.setForeColor(ui::colors::Red);
    wrong.setAlignment(ui::Align::Center);
    wrong.setVisible(false);
    wrong.move(120, 1860, 5160, 330);

    auto& ok = add<ui::Button>("Command1");
    ok.setText("OK");
    ok.setTabStop(false);  // a click leaves the focus in the box
    ok.move(2100, 2220, 1200, 390);
    ok.onClick = [this] { check(); };
}

void IdentificationForm::check() {
    // A check also does nothing once the form is no longer loaded, for example on a lost focus
    // that comes during the unload.
    if (checking_ || !loaded()) return;
    // The guard clears `checking_` on every way out of `check`, an exception from `sai` included.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{checking_};
    checking_ = true;
    // The selection is cleared before `sai`, so a `sai` that calls `selectBoxText` leaves it set.
    selected_ = false;
    sai();
}

void IdentificationForm::resetBox(const std::string& text) {
    box().setText(text);
    // Only a nonempty text starts out selected.
    selected_ = !text.empty();
    showWrong(false);
    box().setFocus();
}

void IdentificationForm::showWrong(bool shown) { label("Label4").setVisible(shown); }

void IdentificationForm::setPrompt(const std::string& text) { label("Label3").setText(text); }

}  // namespace till
