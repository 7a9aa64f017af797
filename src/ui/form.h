#pragma once
// A form of the till: a window holding named controls, with its lifecycle events.
// Each screen derives from Form, creates its controls in its constructor and sets their
// event handlers; Load, Activate and Unload are virtual methods.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace ui {

class Ui;

class Form {
public:
    Form(Ui& ui, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Ui& ui() const { return ui_; }
    const std::string& name() const { return name_; }

    // Controls. add<T>("Label1", 0) creates a member of a control array; without an index a
    // single control. Names are unique per (name, index).
    template <class T>
    T& add(std::string name, int index = -1) {
        auto c = std::make_unique<T>(*this, std::move(name), index);
        T& ref = *c;
        controls_.push_back(std::move(c));
        return ref;
    }
    // nullptr when absent. `id` may be "Label1(0)" or "Label1".
    Control* find(std::string_view name, int index = -1) const;
    Control* findById(std::string_view id) const;
    // Typed lookups; a wrong name or kind is a programming error and aborts with a message.
    Control& at(std::string_view name, int index = -1) const;
    Label& label(std::string_view name, int index = -1) const;
    TextBox& textBox(std::string_view name, int index = -1) const;
    ListBox& listBox(std::string_view name, int index = -1) const;
    Grid& grid(std::string_view name, int index = -1) const;
    Picture& picture(std::string_view name, int index = -1) const;
    Button& button(std::string_view name, int index = -1) const;
    Timer& timer(std::string_view name, int index = -1) const;
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }

    // Window properties.
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    const std::string& picture() const { return picture_; }  // background picture (till path)
    void setPicture(std::string p);
    int width() const { return width_; }   // twips
    int height() const { return height_; }
    int left() const { return left_; }
    int top() const { return top_; }
    void move(int left, int top, int width = -1, int height = -1);
    bool maximized = false;
    bool keyPreview = false;  // the form sees keys before its controls
    bool controlBox = true;
    bool fixedBorder = false;

    // Lifecycle. show(): loads if needed (Load), shows and activates (Activate).
    // showModal(): the same, then runs events until the form hides or unloads.
    // hide(): hides, keeps it loaded. unload(): Unload event (may cancel), then hidden
    // and not loaded; showing it again runs Load again.
    void show();
    void showModal();
    void hide();
    bool unload();
    bool loaded() const { return loaded_; }
    bool visible() const { return visible_; }
    bool isModal() const { return modal_; }

    Control* focused() const { return focused_; }
    // Focus moves: GotFocus/LostFocus fire.
    void setFocusTo(Control* c);
    // Next control that can take the focus after `from` in tab order (wraps); nullptr for none.
    Control* nextTabStop(Control* from, bool backwards = false) const;

    // Events of the form itself.
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onUnload(int& cancel) {}
    // With keyPreview, the form sees keys first; setting the code to 0 stops them there.
    virtual void onKeyDown(int& keyCode, int shift) {}
    virtual void onKeyPress(int& keyAscii) {}
    virtual void onKeyUp(int& keyCode, int shift) {}

    // Called by controls when a property changed.
    void controlChanged(Control& c);

private:
    friend class Ui;
    void load();
    Ui& ui_;
    std::string name_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::string caption_;
    Color backColor_ = colors::ButtonFace;
    std::string picture_;
    int left_ = 0, top_ = 0, width_ = 9600, height_ = 7200;
    bool loaded_ = false, visible_ = false, modal_ = false;
    Control* focused_ = nullptr;
};

}  // namespace ui
