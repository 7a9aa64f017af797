#pragma once
// Controls of the form model: what a form shows and what events it takes. Changing a
// property notifies the renderer (if any) through the form.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ui {

class Form;

using Color = uint32_t;  // 0xRRGGBB
namespace colors {
constexpr Color Black = 0x000000, White = 0xFFFFFF, Yellow = 0xFFFF00, Red = 0xFF0000,
                Green = 0x00C000, Blue = 0x0000FF, LightGreen = 0xC0FFC0, Gray = 0xC0C0C0,
                DarkBlue = 0x000080, ButtonFace = 0xF0F0F0;
}

enum class Kind { Label, TextBox, ListBox, Grid, Picture, Frame, Button, Timer };
enum class Align { Left, Center, Right };

const char* kindName(Kind k);

class Control {
public:
    Control(Form& form, Kind kind, std::string name, int index);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return form_; }
    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }  // -1 when not a member of a control array
    std::string id() const;               // "Label1(0)" or "Label5"

    // Caption of labels, buttons and frames; text of text boxes; the selected item of a list;
    // the active cell of a grid; the picture file of a picture.
    virtual std::string text() const { return text_; }
    virtual void setText(std::string t);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Laid over the form's other controls, as the controls of a panel shown over a screen (read
    // when the form's window is built: set it when the control is made).
    bool onTop = false;
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color c);
    Color backColor() const { return backColor_; }
    void setBackColor(Color c);
    int fontSize() const { return fontSize_; }
    void setFontSize(int pt);
    bool fontBold() const { return fontBold_; }
    void setFontBold(bool b);
    const std::string& fontName() const { return fontName_; }
    void setFontName(std::string n);
    Align alignment() const { return alignment_; }
    void setAlignment(Align a);
    // Position and size in twips (1/1440 inch; 15 twips to a pixel at 96 dpi).
    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void move(int left, int top, int width = -1, int height = -1);
    bool tabStop() const { return tabStop_; }
    void setTabStop(bool t) { tabStop_ = t; }
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }
    std::string tag;

    // Gives this control the focus (GotFocus/LostFocus fire).
    void setFocus();
    bool hasFocus() const;
    // Visible and enabled, and its form too.
    bool canFocus() const;

    // Events. Key handlers may change the code (0 swallows the key's default action).
    std::function<void(int& keyCode, int shift)> onKeyDown;
    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void(int& keyCode, int shift)> onKeyUp;
    std::function<void()> onClick;
    std::function<void()> onDblClick;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void()> onChange;

    // Default action of a key the handlers let through (caret moves, list and grid moves,
    // typing into a text box or a grid cell). Called by the form.
    virtual void defaultKeyDown(int keyCode, int shift) {}
    virtual void defaultKeyPress(char32_t ch) {}

protected:
    void changed();

private:
    Form& form_;
    Kind kind_;
    std::string name_;
    int index_;
    std::string text_;
    bool visible_ = true, enabled_ = true;
    Color foreColor_ = colors::Black, backColor_ = colors::White;
    int fontSize_ = 8;
    bool fontBold_ = false;
    std::string fontName_ = "MS Sans Serif";
    Align alignment_ = Align::Left;
    int left_ = 0, top_ = 0, width_ = 1200, height_ = 300;
    bool tabStop_ = false;
    int tabIndex_ = 0;
};

class Label : public Control {
public:
    Label(Form& f, std::string name, int index);
    bool autoSize = false;
};

class TextBox : public Control {
public:
    TextBox(Form& f, std::string name, int index);
    void setText(std::string t) override;
    // Character shown in place of each typed character ("*" for passwords); 0 = none.
    char32_t passwordChar() const { return passwordChar_; }
    void setPasswordChar(char32_t c);
    // What the screen shows: the text, or one password character per character.
    std::string displayText() const;
    int maxLength = 0;  // 0 = no limit
    bool locked = false;
    // Caret position, in characters from the start; setting it drops the selection.
    int selStart() const { return selStart_; }
    void setSelStart(int pos);
    // Characters selected from the caret on (typing replaces them); a new text drops it.
    int selLength() const { return selLength_; }
    void setSelLength(int n);
    // The whole text selected, the caret at its start.
    void selectAll();
    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(char32_t ch) override;

private:
    // Puts `with` in place of the selection, the caret after it.
    void replaceSelection(const std::u32string& with);
    char32_t passwordChar_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
};

class ListBox : public Control {
public:
    ListBox(Form& f, std::string name, int index);
    std::string text() const override;  // the selected item, "" for none
    void setText(std::string t) override;  // selects the first item equal to t
    int listCount() const { return static_cast<int>(items_.size()); }
    const std::string& item(int i) const;  // "" out of range
    void setItem(int i, std::string t);
    const std::vector<std::string>& items() const { return items_; }
    // Adds at the end, or before position `at`.
    void addItem(std::string t, int at = -1);
    void removeItem(int i);
    void clear();
    int listIndex() const { return listIndex_; }  // -1 for none
    // Selecting an item fires Click, as the original's list did.
    void setListIndex(int i);
    int topIndex = 0;
    void defaultKeyDown(int keyCode, int shift) override;

private:
    std::vector<std::string> items_;
    int listIndex_ = -1;
};

// A spreadsheet-like grid: rows 1..maxRows and columns 1..maxCols hold cells; row 0 holds
// the column headers and column 0 the row headers.
class Grid : public Control {
public:
    Grid(Form& f, std::string name, int index);
    int maxRows() const { return maxRows_; }
    int maxCols() const { return maxCols_; }
    void setMaxRows(int n);
    void setMaxCols(int n);
    std::string cell(int row, int col) const;
    void setCell(int row, int col, std::string text);
    // Active cell (the cursor).
    int activeRow() const { return activeRow_; }
    int activeCol() const { return activeCol_; }
    // Moves the cursor without events.
    void setActiveCell(int col, int row);
    // Moves the cursor as the operator would: fires LeaveCell, which may cancel the move.
    // Returns true when the cursor moved.
    bool moveTo(int col, int row);
    std::string text() const override;      // the active cell
    void setText(std::string t) override;   // the active cell
    Color cellBackColor(int row, int col) const;
    Color cellForeColor(int row, int col) const;
    void setCellColors(int row, int col, Color back, Color fore);
    void setRowColors(int row, Color back, Color fore);
    bool cellLocked(int row, int col) const;
    void setCellLocked(int row, int col, bool locked);
    double colWidth(int col) const;  // in characters of the grid's font
    void setColWidth(int col, double w);
    double rowHeight(int row) const;  // in points
    void setRowHeight(int row, double h);
    void clear();  // cells, colours and locks; keeps sizes
    void insertRow(int before);  // shifts rows down, maxRows grows
    void deleteRow(int row);     // shifts rows up, maxRows shrinks
    // Where Enter takes the cursor after typing into a cell.
    enum class EnterAction { None, Down, Right } enterAction = EnterAction::Down;
    bool editable = true;

    // LeaveCell(col, row, newCol, newRow, cancel).
    std::function<void(int col, int row, int newCol, int newRow, bool& cancel)> onLeaveCell;

    // Edit mask of a cell: "9" is a digit place, any other character is shown as it stands
    // ("999.999.999-99"). Typing fills the next digit place (other keys are refused) and
    // Backspace empties the last one; a masked cell being typed into holds the whole mask, with
    // blanks in the places not yet typed ("   .   .   -  " when none is).
    void setCellMask(int row, int col, std::string mask);
    std::string cellMask(int row, int col) const;
    // A mask with its digit places blank.
    static std::string emptyMask(std::string_view mask);
    // The confirm event: flag 0 when the confirmation is to run. confirm() fires it.
    std::function<void(int flag)> onConfirm;
    void confirm(int flag = 0) {
        if (onConfirm) onConfirm(flag);
    }

    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(char32_t ch) override;

private:
    struct CellStyle { Color back = colors::White, fore = colors::Black; bool locked = false; };
    static uint64_t key(int row, int col) { return (uint64_t(uint32_t(row)) << 32) | uint32_t(col); }
    std::map<uint64_t, std::string> cells_;
    std::map<uint64_t, CellStyle> styles_;
    std::map<int, double> colWidths_, rowHeights_;
    std::map<uint64_t, std::string> masks_;
    int maxRows_ = 0, maxCols_ = 0;
    int activeRow_ = 1, activeCol_ = 1;
};

class Picture : public Control {
public:
    Picture(Form& f, std::string name, int index);
    // text() is the picture file (a till path), "" for none.
    bool stretch = false;
};

class Frame : public Control {
public:
    Frame(Form& f, std::string name, int index);
};

class Button : public Control {
public:
    Button(Form& f, std::string name, int index);
    bool isDefault = false;  // Enter on the form clicks it
    bool isCancel = false;   // Esc on the form clicks it
    // Enter or the space bar clicks the button that has the focus.
    void defaultKeyDown(int keyCode, int shift) override;
};

// Fires every `interval` milliseconds while enabled, only between events.
class Timer : public Control {
public:
    Timer(Form& f, std::string name, int index);
    int interval() const { return interval_; }
    void setInterval(int ms);
    bool timerEnabled() const { return enabled() && interval_ > 0; }
    std::function<void()> onTimer;
    // When it is next due (clock ticks), managed by the event loop.
    int64_t due = 0;
    bool running = false;  // inside its own handler

private:
    int interval_ = 0;
};

}  // namespace ui
