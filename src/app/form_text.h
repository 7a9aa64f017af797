#pragma once
// The form model as text, the way the headless driver prints and reads it: the `show` listing
// of a form, and controls (or one item of a list, one cell of a grid) named by reference.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {
class Form;
}

namespace app {

// A text on one output line: each line break (CR LF, LF or CR) becomes the two characters "\n".
std::string oneLine(std::string_view text);

// "FORM <name>", then one line per visible control in the order the form created them:
// "Name: text" ("Name(i): text" for a member of a control array; text boxes show what the
// screen shows, so password boxes stay masked), a list box as "Name[k]: item" per item (k from 0),
// a grid as "Name[row,col]: text" per non-empty cell. Timers are never listed.
std::vector<std::string> describeForm(const ui::Form& form);

// A control named in a script: "Label5", "Text1(0)", and for reading only, one item of a list
// ("List1[2]") or one cell of a grid ("Grid1[1,3]" = row 1, column 3).
struct ControlRef {
    std::string id;  // "Label5" or "Text1(0)"
    int item = -1;   // list item, -1 for none
    int row = -1;    // grid cell, -1 for none
    int col = -1;
    bool whole() const { return item < 0 && row < 0; }
};
// nullopt when the text is not a reference of that shape.
std::optional<ControlRef> parseControlRef(std::string_view text);

// What a reference reads on `form`: the control's text (a text box's real text, a list's
// selected item, a grid's active cell), or the named list item or grid cell ("" when out of
// range). nullopt when the form has no such control, or an item/cell of a control without them.
std::optional<std::string> readControl(const ui::Form& form, const ControlRef& ref);

}  // namespace app
