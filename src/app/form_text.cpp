/*
 * Renders a form as the text lines of the headless `show` listing and resolves the control
 * references that scripts name. describeForm walks the visible controls and hands each to
 * describeControl, which picks a shape by control kind. parseControlRef checks only the syntax of
 * a reference. readControl then looks it up on a form and reads the whole control, one list item
 * or one grid cell.
 */
#include "app/form_text.h"

#include <cctype>

#include "ui/control.h"
#include "ui/form.h"

namespace app {

std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A CR directly followed by LF is one break, so "a\r\nb" becomes "a", backslash, "n",
            // "b", while LF then CR gives two breaks.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += "\\n";
        } else if (text[i] == '\n') {
            out += "\\n";
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

std::string entry(const std::string& name, const std::string& text) {
    const std::string shown = oneLine(text);
    // An empty text yields "Name:" with no trailing space.
    return shown.empty() ? name + ":" : name + ": " + shown;
}

void describeControl(const ui::Control& c, std::vector<std::string>& lines) {
    switch (c.kind()) {
    case ui::Kind::Timer:
        return;
    case ui::Kind::TextBox:
        // The casts are chosen by kind(), so each kind must belong to the matching class.
        lines.push_back(entry(c.id(), static_cast<const ui::TextBox&>(c).displayText()));
        return;
    case ui::Kind::ListBox: {
        const auto& items = static_cast<const ui::ListBox&>(c).items();
        for (size_t k = 0; k < items.size(); ++k)
            lines.push_back(entry(c.id() + "[" + std::to_string(k) + "]", items[k]));
        return;
    }
    case ui::Kind::Grid: {
        const auto& g = static_cast<const ui::Grid&>(c);
        // Both bounds are inclusive, and empty cells print nothing.
        for (int r = 0; r <= g.maxRows(); ++r)
            for (int col = 0; col <= g.maxCols(); ++col)
                if (std::string t = g.cell(r, col); !t.empty())
                    lines.push_back(entry(c.id() + "[" + std::to_string(r) + "," + std::to_string(col) + "]", t));
        return;
    }
    default:
        lines.push_back(entry(c.id(), c.text()));
        return;
    }
}

// Reads a run of digits at `pos` into `n`; false when there is none.
bool readNumber(std::string_view s, size_t& pos, int& n) {
    const size_t start = pos;
    n = 0;
    // At most nine digits are read, which keeps n within int; a tenth digit is left in place and
    // makes the caller's next check fail.
    while (pos < s.size() && std::isdigit(static_cast<unsigned char>(s[pos])) && pos - start < 9)
        n = n * 10 + (s[pos++] - '0');
    return pos > start;
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

std::vector<std::string> describeForm(const ui::Form& form) {
    std::vector<std::string> lines{"FORM " + form.name()};
    for (const auto& c : form.controls())
        if (c->visible()) describeControl(*c, lines);
    return lines;
}

std::optional<ControlRef> parseControlRef(std::string_view s) {
    size_t pos = 0;
    while (pos < s.size() && isNameChar(s[pos])) ++pos;
    // The name must start with a letter or underscore; a digit-led or empty name is refused.
    if (pos == 0 || std::isdigit(static_cast<unsigned char>(s[0]))) return std::nullopt;
    ControlRef ref;
    int n = 0;
    if (pos < s.size() && s[pos] == '(') {
        ++pos;
        if (!readNumber(s, pos, n) || pos >= s.size() || s[pos] != ')') return std::nullopt;
        ++pos;
    }
    // The id keeps any "(n)" suffix, so "Text1(0)[2]" gives id "Text1(0)" and item 2.
    ref.id = std::string(s.substr(0, pos));
    if (pos < s.size() && s[pos] == '[') {
        ++pos;
        if (!readNumber(s, pos, n)) return std::nullopt;
        if (pos < s.size() && s[pos] == ',') {
            ++pos;
            // With a comma the first number is the row: "Grid1[1,3]" gives row 1 and col 3, and
            // item stays -1.
            ref.row = n;
            if (!readNumber(s, pos, ref.col)) return std::nullopt;
        } else {
            ref.item = n;
        }
        if (pos >= s.size() || s[pos] != ']') return std::nullopt;
        ++pos;
    }
    if (pos != s.size()) return std::nullopt;
    return ref;
}

std::optional<std::string> readControl(const ui::Form& form, const ControlRef& ref) {
    const ui::Control* c = form.findById(ref.id);
    if (!c) return std::nullopt;
    // An item reference is tried before a cell one; parseControlRef never sets both.
    if (ref.item >= 0) {
        if (c->kind() != ui::Kind::ListBox) return std::nullopt;
        return static_cast<const ui::ListBox&>(*c).item(ref.item);
    }
    if (ref.row >= 0) {
        if (c->kind() != ui::Kind::Grid) return std::nullopt;
        return static_cast<const ui::Grid&>(*c).cell(ref.row, ref.col);
    }
    return c->text();
}

}  // namespace app
