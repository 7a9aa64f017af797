/*
 * Implements the control classes of the form model: each setter compares the new value with the
 * stored one and, on a real change, calls changed(), which hands the control to its form's
 * controlChanged. Keys that the event handlers let through reach the virtual defaultKeyDown and
 * defaultKeyPress overrides. These edit text boxes in code points, move list selections and grid
 * cursors, and fill masked grid cells. Focus lives in the form: hiding or disabling the focused
 * control clears it there. A grid keeps sparse maps keyed by row in the upper 32 bits and column
 * in the lower 32, so row inserts and deletes rebuild those maps.
 */
#include "ui/control.h"

#include <algorithm>

#include "ui/form.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace ui {

// A value outside the eight enumerators falls through the switch to "?".
const char* kindName(Kind k) {
    switch (k) {
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::ListBox: return "ListBox";
    case Kind::Grid: return "Grid";
    case Kind::Picture: return "Picture";
    case Kind::Frame: return "Frame";
    case Kind::Button: return "Button";
    case Kind::Timer: return "Timer";
    }
    return "?";
}

Control::Control(Form& form, Kind kind, std::string name, int index)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index) {}

// Any negative index gives the bare name: "Label5" with index -1, "Label1(0)" with index 0.
std::string Control::id() const {
    return index_ < 0 ? name_ : name_ + "(" + std::to_string(index_) + ")";
}

void Control::changed() { form_.controlChanged(*this); }

// An unchanged text neither notifies nor fires onChange, so a handler that sets the same text
// again does not re-enter itself.
void Control::setText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    changed();
    if (onChange) onChange();
}

// Each generated setter returns early on an equal value, so only a real change reaches the form.
#define VARELO_SETTER(fn, member, type) \
    void Control::fn(type v) {          \
        if (member == v) return;        \
        member = std::move(v);          \
        changed();                      \
    }
VARELO_SETTER(setForeColor, foreColor_, Color)
VARELO_SETTER(setBackColor, backColor_, Color)
VARELO_SETTER(setFontSize, fontSize_, int)
VARELO_SETTER(setFontBold, fontBold_, bool)
VARELO_SETTER(setFontName, fontName_, std::string)
VARELO_SETTER(setAlignment, alignment_, Align)
#undef VARELO_SETTER

void Control::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    // Hiding the focused control clears the form's focus, so a hidden control keeps no keys.
    if (!v && hasFocus()) form_.setFocusTo(nullptr);
    changed();
}

void Control::setEnabled(bool e) {
    // A timer restarts its count whenever it is enabled, even when it already was.
    if (enabled_ == e && kind_ != Kind::Timer) return;
    enabled_ = e;
    // Disabling the focused control clears the form's focus, as hiding does.
    if (!e && hasFocus()) form_.setFocusTo(nullptr);
    changed();
}

// A negative width or height keeps the current size, so move(l, t) only repositions; the form is
// notified even when nothing moved.
void Control::move(int left, int top, int width, int height) {
    left_ = left;
    top_ = top;
    if (width >= 0) width_ = width;
    if (height >= 0) height_ = height;
    changed();
}

void Control::setFocus() { form_.setFocusTo(this); }
bool Control::hasFocus() const { return form_.focused() == this; }
// Labels, frames and timers never take the focus, whatever their state.
bool Control::canFocus() const {
    return visible_ && enabled_ && kind_ != Kind::Timer && kind_ != Kind::Label && kind_ != Kind::Frame &&
           form_.loaded();
}

// ---- Label, Picture, Frame, Button

Label::Label(Form& f, std::string name, int index) : Control(f, Kind::Label, std::move(name), index) {
    // Labels, frames and buttons start on the button-face colour instead of the white default.
    setBackColor(colors::ButtonFace);
}
Picture::Picture(Form& f, std::string name, int index) : Control(f, Kind::Picture, std::move(name), index) {}
Frame::Frame(Form& f, std::string name, int index) : Control(f, Kind::Frame, std::move(name), index) {
    setBackColor(colors::ButtonFace);
}
Button::Button(Form& f, std::string name, int index) : Control(f, Kind::Button, std::move(name), index) {
    setBackColor(colors::ButtonFace);
    // Buttons, text boxes, lists and grids join the tab order; the other kinds stay out of it.
    setTabStop(true);
}

void Button::defaultKeyDown(int keyCode, int shift) {
    // Only an unshifted Enter or Space clicks; with Shift or Ctrl held nothing happens here.
    if ((keyCode == vk::Return || keyCode == vk::Space) && shift == 0) form().ui().deliverClick(*this, false);
}

// ---- TextBox

TextBox::TextBox(Form& f, std::string name, int index) : Control(f, Kind::TextBox, std::move(name), index) {
    setTabStop(true);
}

void TextBox::setText(std::string t) {
    // Compared before the move below, which empties t.
    const bool same = t == text();
    Control::setText(std::move(t));
    const int end = static_cast<int>(codePoints(text()).size());
    // The same text again still puts the caret at its end and drops the selection.
    if (same && (selStart_ != end || selLength_ != 0)) changed();
    selStart_ = end;
    selLength_ = 0;
}

void TextBox::setPasswordChar(char32_t c) {
    if (passwordChar_ == c) return;
    passwordChar_ = c;
    changed();
}

std::string TextBox::displayText() const {
    if (passwordChar_ == 0) return text();
    std::string r;
    // One password character per code point: "1234" with '*' shows "****".
    for (size_t n = codePoints(text()).size(); n > 0; --n) r += toUtf8(passwordChar_);
    return r;
}

void TextBox::setSelStart(int pos) {
    const int len = static_cast<int>(codePoints(text()).size());
    // Left at position 0 asks for -1, which clamps to 0; with no selection the early return then
    // sends nothing to the form.
    const int start = std::clamp(pos, 0, len);
    if (start == selStart_ && selLength_ == 0) return;
    selStart_ = start;
    selLength_ = 0;
    changed();
}

void TextBox::setSelLength(int n) {
    const int len = static_cast<int>(codePoints(text()).size());
    // The length is bounded by the text after the caret: 5 characters, caret at 3, a request for
    // 10 gives 2.
    const int length = std::clamp(n, 0, len - selStart_);
    if (length == selLength_) return;
    selLength_ = length;
    changed();
}

void TextBox::selectAll() {
    // The caret must be set first, because setSelStart drops any selection.
    setSelStart(0);
    setSelLength(static_cast<int>(codePoints(text()).size()));
}

void TextBox::replaceSelection(const std::u32string& with) {
    auto cps = codePoints(text());
    const int size = static_cast<int>(cps.size());
    const int start = std::clamp(selStart_, 0, size);
    const int end = std::clamp(start + selLength_, start, size);
    // The result length is checked before editing: with maxLength 5, "abcde" with 2 selected and 1
    // typed gives 4 and passes; a result over the limit leaves text and selection untouched.
    if (maxLength > 0 && size - (end - start) + static_cast<int>(with.size()) > maxLength) return;
    cps.erase(cps.begin() + start, cps.begin() + end);
    cps.insert(cps.begin() + start, with.begin(), with.end());
    std::string t;
    for (auto c : cps) t += toUtf8(c);
    Control::setText(t);
    selStart_ = start + static_cast<int>(with.size());
    selLength_ = 0;
    // Notifies even when the text came out equal (replacing "a" with "a"), since the caret moved.
    changed();
}

void TextBox::defaultKeyDown(int keyCode, int shift) {
    auto cps = codePoints(text());
    const int len = static_cast<int>(cps.size());
    // Caret keys work on a locked box; only the Delete branch checks locked.
    switch (keyCode) {
    case vk::Left: setSelStart(selStart_ - 1); break;
    case vk::Right: setSelStart(selStart_ + 1); break;
    case vk::Home: setSelStart(0); break;
    case vk::End: setSelStart(len); break;
    case vk::Delete:
        if (!locked && selLength_ > 0) {
            replaceSelection({});
        } else if (!locked && selStart_ < len) {
            int caret = selStart_;
            cps.erase(cps.begin() + caret);
            std::string t;
            for (auto c : cps) t += toUtf8(c);
            // setText puts the caret at the end, so the next line sets it back where the deleted
            // character was.
            setText(t);
            selStart_ = caret;
        }
        break;
    default: break;
    }
}

void TextBox::defaultKeyPress(char32_t ch) {
    if (locked) return;
    // Code 8 is Backspace; printable means 32 and above except 127. Either one replaces a
    // selection: Backspace with nothing, a character with itself.
    if (selLength_ > 0 && (ch == 8 || (ch >= 32 && ch != 127))) {
        replaceSelection(ch == 8 ? std::u32string{} : std::u32string(1, ch));
        return;
    }
    auto cps = codePoints(text());
    int caret = std::clamp(selStart_, 0, static_cast<int>(cps.size()));
    if (ch == 8) {
        if (caret == 0) return;
        cps.erase(cps.begin() + caret - 1);
        --caret;
    } else if (ch >= 32 && ch != 127) {
        if (maxLength > 0 && static_cast<int>(cps.size()) >= maxLength) return;
        cps.insert(cps.begin() + caret, ch);
        ++caret;
    } else {
        return;
    }
    std::string t;
    for (auto c : cps) t += toUtf8(c);
    // The base setText is used so the caret is not pushed to the end; it is then placed after the
    // edit.
    Control::setText(t);
    selStart_ = caret;
}

// ---- ListBox

ListBox::ListBox(Form& f, std::string name, int index) : Control(f, Kind::ListBox, std::move(name), index) {
    setTabStop(true);
}

std::string ListBox::text() const { return item(listIndex_); }

void ListBox::setText(std::string t) {
    auto it = std::find(items_.begin(), items_.end(), t);
    // An item not in the list leaves the selection as it was; a match goes through setListIndex
    // and so fires Click.
    if (it != items_.end()) setListIndex(static_cast<int>(it - items_.begin()));
}

const std::string& ListBox::item(int i) const {
    // A static empty string lets an out-of-range index still return a reference.
    static const std::string empty;
    return (i >= 0 && i < listCount()) ? items_[i] : empty;
}

void ListBox::setItem(int i, std::string t) {
    if (i < 0 || i >= listCount()) return;
    items_[i] = std::move(t);
    changed();
}

void ListBox::addItem(std::string t, int at) {
    if (at < 0 || at > listCount()) items_.push_back(std::move(t));
    else {
        items_.insert(items_.begin() + at, std::move(t));
        // Inserting at or before the selected item shifts the index so the same item stays
        // selected: selected 2, insert at 1, selected becomes 3.
        if (listIndex_ >= at) ++listIndex_;
    }
    changed();
}

void ListBox::removeItem(int i) {
    if (i < 0 || i >= listCount()) return;
    items_.erase(items_.begin() + i);
    // Removing the selected item clears the selection; removing an earlier one shifts the index
    // down by one.
    if (listIndex_ == i) listIndex_ = -1;
    else if (listIndex_ > i) --listIndex_;
    changed();
}

void ListBox::clear() {
    items_.clear();
    listIndex_ = -1;
    // The scroll position is reset along with the items.
    topIndex = 0;
    changed();
}

void ListBox::setListIndex(int i) {
    // -1 is accepted and clears the selection; any other out-of-range index is ignored.
    if (i < -1 || i >= listCount()) return;
    const bool moved = i != listIndex_;
    listIndex_ = i;
    if (moved) changed();
    // Click fires for every selection of an item, even one already selected, but never for -1.
    if (i >= 0 && onClick) onClick();
}

void ListBox::defaultKeyDown(int keyCode, int shift) {
    if (listCount() == 0) return;
    switch (keyCode) {
    // With no selection (-1) Up does nothing and Down selects item 0; Home and End fire Click even
    // when already there.
    case vk::Up: if (listIndex_ > 0) setListIndex(listIndex_ - 1); break;
    case vk::Down: if (listIndex_ < listCount() - 1) setListIndex(listIndex_ + 1); break;
    case vk::Home: setListIndex(0); break;
    case vk::End: setListIndex(listCount() - 1); break;
    default: break;
    }
}

// ---- Grid

Grid::Grid(Form& f, std::string name, int index) : Control(f, Kind::Grid, std::move(name), index) {
    setTabStop(true);
}

void Grid::setMaxRows(int n) {
    maxRows_ = std::max(0, n);
    // Drops cells and styles below the new last row; the row 0 headers always survive, so
    // setMaxRows(0) keeps only them.
    std::erase_if(cells_, [&](const auto& kv) { return int(kv.first >> 32) > maxRows_; });
    std::erase_if(styles_, [&](const auto& kv) { return int(kv.first >> 32) > maxRows_; });
    changed();
}

void Grid::setMaxCols(int n) {
    maxCols_ = std::max(0, n);
    // Drops cells right of the new last column; the column is the lower 32 bits of the key.
    std::erase_if(cells_, [&](const auto& kv) { return int(uint32_t(kv.first)) > maxCols_; });
    changed();
}

std::string Grid::cell(int row, int col) const {
    auto it = cells_.find(key(row, col));
    return it == cells_.end() ? std::string() : it->second;
}

void Grid::setCell(int row, int col, std::string text) {
    if (row < 0 || col < 0) return;
    if (row > maxRows_) maxRows_ = row;
    if (col > maxCols_) maxCols_ = col;
    // An empty text erases the entry, so the map holds only non-empty cells and cell() returns ""
    // for the rest.
    if (text.empty()) cells_.erase(key(row, col));
    else cells_[key(row, col)] = std::move(text);
    changed();
}

// No bound check and no LeaveCell: the grid's code places the cursor freely here.
void Grid::setActiveCell(int col, int row) {
    activeCol_ = col;
    activeRow_ = row;
    changed();
}

bool Grid::moveTo(int col, int row) {
    // Header row and column 0 and cells past the bounds are refused, and staying on the same cell
    // is no move and fires nothing.
    if (row < 1 || col < 1 || row > maxRows_ || col > maxCols_) return false;
    if (row == activeRow_ && col == activeCol_) return false;
    bool cancel = false;
    // The handler gets the old column and row, then the new ones, and sets cancel to keep the
    // cursor where it is.
    if (onLeaveCell) onLeaveCell(activeCol_, activeRow_, col, row, cancel);
    if (cancel) return false;
    setActiveCell(col, row);
    return true;
}

std::string Grid::text() const { return cell(activeRow_, activeCol_); }
void Grid::setText(std::string t) { setCell(activeRow_, activeCol_, std::move(t)); }

Color Grid::cellBackColor(int row, int col) const {
    auto it = styles_.find(key(row, col));
    // A cell with no style entry follows the grid's own colours; one with an entry keeps its
    // stored colours when the grid's change.
    return it == styles_.end() ? backColor() : it->second.back;
}
Color Grid::cellForeColor(int row, int col) const {
    auto it = styles_.find(key(row, col));
    return it == styles_.end() ? foreColor() : it->second.fore;
}
void Grid::setCellColors(int row, int col, Color back, Color fore) {
    auto& s = styles_[key(row, col)];
    s.back = back;
    s.fore = fore;
    changed();
}
void Grid::setRowColors(int row, Color back, Color fore) {
    // Starts at column 0, so the row header is coloured too.
    for (int c = 0; c <= maxCols_; ++c) {
        auto& s = styles_[key(row, c)];
        s.back = back;
        s.fore = fore;
    }
    changed();
}
bool Grid::cellLocked(int row, int col) const {
    auto it = styles_.find(key(row, col));
    return it != styles_.end() && it->second.locked;
}
void Grid::setCellLocked(int row, int col, bool locked) {
    auto it = styles_.find(key(row, col));
    if (it == styles_.end()) {
        // A new entry copies the grid's current colours, so locking a cell also stops its colours
        // following later grid colour changes.
        CellStyle s{backColor(), foreColor(), locked};
        styles_.emplace(key(row, col), s);
    } else {
        it->second.locked = locked;
    }
}
double Grid::colWidth(int col) const {
    auto it = colWidths_.find(col);
    // A column without its own width is 8 characters wide; a row without its own height below is
    // 12 points high.
    return it == colWidths_.end() ? 8.0 : it->second;
}
void Grid::setColWidth(int col, double w) { colWidths_[col] = w; changed(); }
double Grid::rowHeight(int row) const {
    auto it = rowHeights_.find(row);
    return it == rowHeights_.end() ? 12.0 : it->second;
}
void Grid::setRowHeight(int row, double h) { rowHeights_[row] = h; changed(); }

void Grid::clear() {
    cells_.clear();
    styles_.clear();
    changed();
}

namespace {
// Keys cannot be edited in place, so the map is rebuilt: rows at or after `from` move by delta,
// columns stay, a row pushed below 0 is dropped. Row 3 column 2 with from 2 and delta 1 becomes
// row 4 column 2.
template <class Map>
Map shiftRows(const Map& m, int from, int delta) {
    Map out;
    for (const auto& [k, v] : m) {
        int row = int(k >> 32);
        uint32_t col = uint32_t(k);
        if (row >= from) row += delta;
        if (row >= 0) out.emplace((uint64_t(uint32_t(row)) << 32) | col, v);
    }
    return out;
}
}  // namespace

void Grid::insertRow(int before) {
    // Clamped to 1 so the header row 0 never shifts.
    if (before < 1) before = 1;
    cells_ = shiftRows(cells_, before, 1);
    styles_ = shiftRows(styles_, before, 1);
    ++maxRows_;
    changed();
}

void Grid::deleteRow(int row) {
    if (row < 1 || row > maxRows_) return;
    // The row's own entries go first, so the shift below cannot make them collide with the row
    // above.
    std::erase_if(cells_, [&](const auto& kv) { return int(kv.first >> 32) == row; });
    std::erase_if(styles_, [&](const auto& kv) { return int(kv.first >> 32) == row; });
    cells_ = shiftRows(cells_, row + 1, -1);
    styles_ = shiftRows(styles_, row + 1, -1);
    --maxRows_;
    // Pulls the cursor back into range, at least row 1: maxRows 5, cursor on 5, deleting row 2
    // leaves maxRows 4 and the cursor on 4.
    if (activeRow_ > maxRows_) activeRow_ = std::max(1, maxRows_);
    changed();
}

void Grid::defaultKeyDown(int keyCode, int shift) {
    switch (keyCode) {
    // Moves go through moveTo, so LeaveCell can cancel them and moves past an edge are ignored.
    case vk::Up: moveTo(activeCol_, activeRow_ - 1); break;
    case vk::Down: moveTo(activeCol_, activeRow_ + 1); break;
    case vk::Left: moveTo(activeCol_ - 1, activeRow_); break;
    case vk::Right: moveTo(activeCol_ + 1, activeRow_); break;
    case vk::Return:
        if (enterAction == EnterAction::Down) moveTo(activeCol_, activeRow_ + 1);
        else if (enterAction == EnterAction::Right) moveTo(activeCol_ + 1, activeRow_);
        break;
    case vk::Delete:
        // Delete empties the active cell only in an editable grid and an unlocked cell.
        if (editable && !cellLocked(activeRow_, activeCol_)) setText("");
        break;
    default: break;
    }
}

void Grid::setCellMask(int row, int col, std::string mask) { masks_[key(row, col)] = std::move(mask); }

std::string Grid::cellMask(int row, int col) const {
    auto it = masks_.find(key(row, col));
    return it == masks_.end() ? "" : it->second;
}

std::string Grid::emptyMask(std::string_view mask) {
    std::string t(mask);
    // "99/99" becomes "  /  ".
    std::replace(t.begin(), t.end(), '9', ' ');
    return t;
}

void Grid::defaultKeyPress(char32_t ch) {
    if (!editable || cellLocked(activeRow_, activeCol_)) return;
    if (const std::string mask = cellMask(activeRow_, activeCol_); !mask.empty()) {
        std::string digits;
        const std::string current = text();
        // The typed digits are read back from the cell's digit places: mask "99/99" with text "12/
        // " gives "12".
        for (size_t i = 0; i < current.size() && i < mask.size(); ++i)
            if (mask[i] == '9' && current[i] >= '0' && current[i] <= '9') digits += current[i];
        if (ch == 8 && !digits.empty()) digits.pop_back();
        else if (ch >= '0' && ch <= '9' && digits.size() < size_t(std::count(mask.begin(), mask.end(), '9')))
            digits += char(ch);
        else return;
        std::string t = mask;
        size_t next = 0;
        for (char& c : t)
            if (c == '9') c = next < digits.size() ? digits[next++] : ' ';
        setText(t);
        return;
    }
    // Without a mask, typing only appends and Backspace removes the last code point; there is no
    // caret inside a cell.
    auto cps = codePoints(text());
    if (ch == 8) {
        if (cps.empty()) return;
        cps.pop_back();
    } else if (ch >= 32 && ch != 127) {
        cps.push_back(ch);
    } else {
        return;
    }
    std::string t;
    for (auto c : cps) t += toUtf8(c);
    setText(t);
}

// ---- Timer

Timer::Timer(Form& f, std::string name, int index) : Control(f, Kind::Timer, std::move(name), index) {
    // A timer is never shown; it only counts while enabled with an interval above 0.
    setVisible(false);
}

void Timer::setInterval(int ms) {
    // A negative interval becomes 0, which stops the timer through timerEnabled().
    interval_ = std::max(0, ms);
    changed();
}

}  // namespace ui
