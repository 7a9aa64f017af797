#pragma once
// What the small identification dialogs share (OP_FECH, OPERAD, FUNC, VEND_GARC, superv): a
// title Label1, a prompt Label3, the password box Text1 (shown as "*"), the "ERRADO" label
// Label4 and the OK button Command1. The form's check (`sai`) runs when Enter is pressed in the
// box, when Tab is released in it, when the box loses the focus, or when OK is clicked; a
// check that is already running is not started again.
#include <string>

#include "core/context.h"
#include "ui/form.h"

namespace till {

class IdentificationForm : public ui::Form {
public:
    IdentificationForm(Context& ctx, std::string name, std::string title);

protected:
    virtual void sai() = 0;
    // Keys of the box besides Enter and Tab (the supervisor form's F5 and Esc).
    virtual void boxKeyDown(int& keyCode, int shift) {}
    virtual void boxKeyUp(int& keyCode, int shift) {}

    ui::TextBox& box() const { return textBox("Text1"); }
    // A fresh box: `text` in it (selected, like a text the form puts there), "ERRADO" hidden,
    // the focus in the box.
    void resetBox(const std::string& text = "");
    // The text stays, selected: the next character typed replaces it.
    void selectBoxText() { selected_ = true; }
    void showWrong(bool shown);
    void setPrompt(const std::string& text);

    // Runs the check unless one is running already.
    void check();

    Context& ctx_;

private:
    bool checking_ = false;
    bool selected_ = false;
};

}  // namespace till
