#pragma once
// Keys as the forms see them: Windows virtual-key codes (the codes of the key map) and the
// character a key types, if any.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding.h"

namespace ui {

namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36, Left = 37,
              Up = 38, Right = 39, Down = 40, Snapshot = 44, Insert = 45, Delete = 46,
              Multiply = 106, Add = 107, Subtract = 109, Decimal = 110, Divide = 111,
              F1 = 112, F12 = 123, OemComma = 188, OemMinus = 189, OemPeriod = 190, OemPlus = 187,
              Oem2 = 191;  // "/"
}  // namespace vk

// Shift masks of the key events (as in the original: 1 Shift, 2 Ctrl, 4 Alt).
namespace mod {
constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

struct KeyStroke {
    int keyCode = 0;     // virtual-key code for KeyDown/KeyUp
    int shift = 0;       // mod:: mask
    char32_t ch = 0;     // character for KeyPress, 0 when the key types none
    bool operator==(const KeyStroke&) const = default;
};

// The stroke that types one character (letters and digits give their own codes).
KeyStroke keyForChar(char32_t c);
// A key by name: ENTER ESC TAB BACKSPACE F1..F12 PGUP PGDN HOME END INS DEL PAUSE PRTSC UP DOWN
// LEFT RIGHT SPACE, a single character, optionally prefixed by CTRL+, ALT+, SHIFT+ (combinable).
std::optional<KeyStroke> keyByName(std::string_view name);
// Strokes of a SendKeys text: plain characters, "~" (Enter), "{ENTER}", "{TAB}", "{PGDN}",
// "{F5}", "{ESC}", ..., with "+", "^", "%" for Shift, Ctrl, Alt on the next key. Unknown
// names in braces are skipped.
std::vector<KeyStroke> parseSendKeys(std::string_view keys);

// UTF-8 decoding of one text into code points, and back.
using plat::codePoints;
using plat::toUtf8;

}  // namespace ui
