/*
 * Turns key names and SendKeys text into KeyStrokes, each holding a virtual-key code, a
 * Shift/Ctrl/Alt mask and the character the key types. keyForChar maps one character to its key.
 * plainKey resolves a name through the table, an F-key number or a single character. withShift
 * applies the modifier mask and adjusts the typed character. keyByName strips CTRL+, ALT+ and
 * SHIFT+ prefixes before calling plainKey. parseSendKeys walks the text's code points and applies
 * any collected modifier marks to the next key only.
 */
#include "ui/keys.h"

#include <cctype>
#include <utility>

namespace ui {

namespace {

// A key name with its code and the character it types, or 0 when it types none.
struct Named {
    const char* name;
    int code;
    char32_t ch;
};

// Several names share a code, such as BS and BACKSPACE. Lookup needs an exact match on the
// upper-cased name.
constexpr Named kNamed[] = {
    {"ENTER", vk::Return, U'\r'}, {"ESC", vk::Escape, 27},       {"TAB", vk::Tab, U'\t'},
    {"BACKSPACE", vk::Back, 8},   {"BS", vk::Back, 8},           {"PGUP", vk::Prior, 0},
    {"PGDN", vk::Next, 0},        {"HOME", vk::Home, 0},         {"END", vk::End, 0},
    {"INS", vk::Insert, 0},       {"INSERT", vk::Insert, 0},     {"DEL", vk::Delete, 0},
    {"DELETE", vk::Delete, 0},    {"PAUSE", vk::Pause, 0},       {"BREAK", vk::Pause, 0},
    {"PRTSC", vk::Snapshot, 0},   {"UP", vk::Up, 0},             {"DOWN", vk::Down, 0},
    {"LEFT", vk::Left, 0},        {"RIGHT", vk::Right, 0},       {"SPACE", vk::Space, U' '},
    {"ESCAPE", vk::Escape, 27},   {"RETURN", vk::Return, U'\r'},
};

std::string upper(std::string_view s) {
    std::string r(s);
    // The unsigned char cast keeps non-ASCII bytes out of toupper's undefined range. Those bytes
    // pass through unchanged.
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::optional<KeyStroke> plainKey(std::string_view name) {
    const std::string u = upper(name);
    for (const auto& n : kNamed)
        if (u == n.name) return KeyStroke{n.code, 0, n.ch};
    // "F5" gives vk::F1 + 4 = 116. "F0", "F13" and "FX" give nullopt. A lone "F" has size 1 and
    // falls through to the single-character path.
    if (u.size() >= 2 && u[0] == 'F') {
        int n = 0;
        for (size_t i = 1; i < u.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(u[i]))) return std::nullopt;
            n = n * 10 + (u[i] - '0');
        }
        if (n >= 1 && n <= 12) return KeyStroke{vk::F1 + n - 1, 0, 0};
        return std::nullopt;
    }
    // Uses the name as given, not upper-cased, so case is kept: "a" gives code 65 with no shift,
    // and "A" adds Shift.
    auto cps = codePoints(name);
    if (cps.size() == 1) return keyForChar(cps[0]);
    return std::nullopt;
}

// Applies modifiers: Ctrl turns letters into control characters, Alt types nothing.
KeyStroke withShift(KeyStroke k, int shift) {
    // Modifiers add to any Shift the stroke already carries.
    k.shift |= shift;
    if (shift & mod::Alt) {
        k.ch = 0;
    } else if (shift & mod::Ctrl) {
        // Ctrl with a letter types its control character: Ctrl+C gives 3. Enter, Backspace and Esc
        // keep their characters, and any other character is cleared.
        if (k.keyCode >= 'A' && k.keyCode <= 'Z') k.ch = static_cast<char32_t>(k.keyCode - 'A' + 1);
        else if (k.ch != U'\r' && k.ch != 8 && k.ch != 27) k.ch = 0;
    } else if ((shift & mod::Shift) && k.ch >= U'a' && k.ch <= U'z') {
        // Shift upper-cases a lowercase letter, so "+a" types 'A'.
        k.ch = k.ch - U'a' + U'A';
    }
    return k;
}

}  // namespace

KeyStroke keyForChar(char32_t c) {
    KeyStroke k{0, 0, c};
    // 'q' gives {81, 0, 'q'} and 'Q' gives {81, Shift, 'Q'}. Letter codes are always the uppercase
    // ones.
    if (c >= U'a' && c <= U'z') k.keyCode = static_cast<int>(c - U'a' + 'A');
    else if (c >= U'A' && c <= U'Z') { k.keyCode = static_cast<int>(c); k.shift = mod::Shift; }
    else if (c >= U'0' && c <= U'9') k.keyCode = static_cast<int>(c);
    else {
        switch (c) {
        case U' ': k.keyCode = vk::Space; break;
        // '\n' becomes a Return stroke typing '\r', the same as '\r'.
        case U'\r': case U'\n': k = {vk::Return, 0, U'\r'}; break;
        case U'\t': k.keyCode = vk::Tab; break;
        case U'*': k.keyCode = vk::Multiply; break;
        case U'+': k.keyCode = vk::Add; break;
        case U'-': k.keyCode = vk::Subtract; break;
        case U'/': k.keyCode = vk::Divide; break;
        case U',': k.keyCode = vk::OemComma; break;
        case U'.': k.keyCode = vk::OemPeriod; break;
        case U'=': k.keyCode = vk::OemPlus; break;
        default: k.keyCode = 0; break;  // typed through a character only (accents, symbols)
        }
    }
    return k;
}

std::optional<KeyStroke> keyByName(std::string_view name) {
    int shift = 0;
    for (;;) {
        // Only the first six characters are upper-cased, which is enough to test the longest
        // prefix. The size checks keep a bare "CTRL+" as a key name rather than an empty key.
        const std::string u = upper(name.substr(0, 6));
        if (u.rfind("CTRL+", 0) == 0 && name.size() > 5) { shift |= mod::Ctrl; name.remove_prefix(5); }
        else if (u.rfind("ALT+", 0) == 0 && name.size() > 4) { shift |= mod::Alt; name.remove_prefix(4); }
        else if (u.rfind("SHIFT+", 0) == 0 && name.size() > 6) { shift |= mod::Shift; name.remove_prefix(6); }
        else break;
    }
    auto k = plainKey(name);
    if (!k) return std::nullopt;
    // After a modifier a letter names its key whatever its case: CTRL+A is Ctrl with A.
    if (shift != 0 && k->keyCode >= 'A' && k->keyCode <= 'Z') *k = keyForChar(char32_t(k->keyCode - 'A' + 'a'));
    return withShift(*k, shift);
}

std::vector<KeyStroke> parseSendKeys(std::string_view keys) {
    std::vector<KeyStroke> out;
    int shift = 0;
    auto cps = codePoints(keys);
    for (size_t i = 0; i < cps.size(); ++i) {
        char32_t c = cps[i];
        // Modifier marks add up until the next key: "^+x" gives Ctrl and Shift with x.
        if (c == U'+') { shift |= mod::Shift; continue; }
        if (c == U'^') { shift |= mod::Ctrl; continue; }
        if (c == U'%') { shift |= mod::Alt; continue; }
        std::optional<KeyStroke> k;
        if (c == U'~') {
            k = KeyStroke{vk::Return, 0, U'\r'};
        } else if (c == U'{') {
            // j ends on the closing brace. Without one, the rest of the text becomes the name.
            size_t j = i + 1;
            // "{}}" names the brace itself.
            if (j < cps.size() && cps[j] == U'}') ++j;
            while (j < cps.size() && cps[j] != U'}') ++j;
            std::string inner;
            for (size_t p = i + 1; p < j && p < cps.size(); ++p) inner += toUtf8(cps[p]);
            // The loop's ++i then steps past the closing brace.
            i = j;
            if (inner == "PGDN") k = plainKey("PGDN");
            else if (inner == "PGUP") k = plainKey("PGUP");
            else if (inner == "ESC") k = plainKey("ESC");
            else k = plainKey(inner);
        } else {
            // Any character with no key code still gets a stroke, carrying only its character for
            // KeyPress.
            k = keyForChar(c);
        }
        // An unknown name adds no stroke, but it still uses up the pending modifiers.
        if (k) out.push_back(withShift(*k, shift));
        shift = 0;
    }
    return out;
}

}  // namespace ui
