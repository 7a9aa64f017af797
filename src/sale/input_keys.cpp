// The input interpreter's key tables: the alternative keyboard's remapping (SETUP2[54] "S") and
// the look-up of a key in the key table read from TECLADO.TXT.
#include "sale/input_interpreter.h"
#include "ui/keys.h"

namespace till {

namespace k = input_key;

// Translates a KeyDown of the alternative keyboard. keypadMark is cleared on every call and set
// only by the six keypad keys handled here, so the KeyPress that follows can tell which keypad key
// sent its character. Numpad4, 6, 2 and 8 keep their own code, while the keypad decimal and
// Numpad3 turn into F9 and F11.
int alternativeKeyDown(int keyCode, int& keypadMark) {
    keypadMark = 0;
    switch (keyCode) {
    case 'F': return k::F5;
    case k::F9: return k::F4;
    case ui::vk::Space: return ui::vk::Next;
    case k::Numpad4:
    case k::Numpad6:
    case k::Numpad2:
    case k::Numpad8:
        keypadMark = keyCode;
        return keyCode;
    case k::KeypadDecimal:
        keypadMark = keyCode;
        return k::F9;
    case k::Numpad3:
        keypadMark = keyCode;
        return k::F11;
    default: return keyCode;
    }
}

// Reads the mark left by alternativeKeyDown, and a result of 0 drops the character. Example:
// Numpad4 marks itself on KeyDown and becomes '*' here. Lower-case f, r and a are dropped whatever
// the mark.
int alternativeKeyPress(int keyAscii, int keypadMark) {
    if (keyAscii == 'f' || keyAscii == 'r' || keyAscii == 'a') return 0;
    switch (keypadMark) {
    case k::Numpad4: return '*';
    case k::Numpad6: return '+';
    case k::Numpad2:
    case k::Numpad8:
    case k::Numpad3:
    case k::KeypadDecimal: return 0;
    default: return keyAscii;
    }
}

// Only F6 touches paymentShortcut, and only to set it true, so the caller must clear it before the
// call.
int alternativeKeyUp(int keyCode, bool& paymentShortcut) {
    switch (keyCode) {
    case k::F9: return k::F4;
    case ui::vk::Space: return ui::vk::Next;
    case 'A': return k::F6;
    case k::F10: return k::F2;
    case 'F': return k::F5;
    case 'R': return k::F3;
    case k::Numpad8: return k::F8;
    case k::F8: return ui::vk::Pause;
    case ui::vk::Multiply: return k::F10;
    case k::Numpad2: return ui::vk::Delete;
    case 'Y': return ui::vk::Prior;
    case k::KeypadDecimal: return k::F9;
    case k::F5: return ui::vk::Insert;
    case k::Numpad3: return k::F11;
    case k::F6:
        paymentShortcut = true;
        return ui::vk::Insert;
    default: return keyCode;
    }
}

// The scan stops at the first row whose code is 0, so rows after it are never searched. With
// duplicate codes the first row wins. A key not found gives an empty action.
std::string actionOfKey(const std::vector<KeyBinding>& keyTable, int keyCode) {
    for (const auto& row : keyTable) {
        if (row.code == 0) break;
        if (row.code == keyCode) return row.action;
    }
    return "";
}

}  // namespace till
