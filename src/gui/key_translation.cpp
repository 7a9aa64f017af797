/*
 * Turns Qt key events into the model's keystrokes: a key code, a shift mask and a typed character.
 * keyStrokeFor first tries keys whose code and character are fixed (namedKey), then letters,
 * digits, the key pad, space and other printable characters, and last sets the typed character
 * from the modifiers. keyStrokesForText turns text committed by an input method into strokes, one
 * per code point, through ui::keyForChar.
 */
#include "gui/key_translation.h"

#include <QKeyEvent>

namespace gui {

namespace {

// Only Shift, Ctrl and Alt reach the mask; other Qt modifiers such as Meta or Keypad are dropped.
// Shift+Ctrl gives mod::Shift | mod::Ctrl.
int shiftMask(Qt::KeyboardModifiers m) {
    int s = 0;
    if (m & Qt::ShiftModifier) s |= ui::mod::Shift;
    if (m & Qt::ControlModifier) s |= ui::mod::Ctrl;
    if (m & Qt::AltModifier) s |= ui::mod::Alt;
    return s;
}

// Keys with a fixed code and character, whatever the layout.
std::optional<ui::KeyStroke> namedKey(int key) {
    using K = ui::KeyStroke;
    namespace vk = ui::vk;
    switch (key) {
    case Qt::Key_Return: case Qt::Key_Enter: return K{vk::Return, 0, U'\r'};
    case Qt::Key_Escape: return K{vk::Escape, 0, 27};
    case Qt::Key_Backspace: return K{vk::Back, 0, 8};
    case Qt::Key_Tab: case Qt::Key_Backtab: return K{vk::Tab, 0, U'\t'};
    case Qt::Key_PageUp: return K{vk::Prior, 0, 0};
    case Qt::Key_PageDown: return K{vk::Next, 0, 0};
    case Qt::Key_End: return K{vk::End, 0, 0};
    case Qt::Key_Home: return K{vk::Home, 0, 0};
    case Qt::Key_Left: return K{vk::Left, 0, 0};
    case Qt::Key_Up: return K{vk::Up, 0, 0};
    case Qt::Key_Right: return K{vk::Right, 0, 0};
    case Qt::Key_Down: return K{vk::Down, 0, 0};
    case Qt::Key_Insert: return K{vk::Insert, 0, 0};
    case Qt::Key_Delete: return K{vk::Delete, 0, 0};
    case Qt::Key_Pause: return K{vk::Pause, 0, 0};
    case Qt::Key_Print: case Qt::Key_SysReq: return K{vk::Snapshot, 0, 0};
    case Qt::Key_Shift: return K{vk::Shift, 0, 0};
    case Qt::Key_Control: return K{vk::Control, 0, 0};
    case Qt::Key_Alt: return K{vk::Menu, 0, 0};
    default: break;
    }
    // F-keys are mapped by their distance from F1, so Qt::Key_F5 becomes vk::F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return K{vk::F1 + (key - Qt::Key_F1), 0, 0};
    return std::nullopt;
}

// The key pad's operators and decimal key have codes of their own.
int keypadCode(int key) {
    // 0 means the key is not a key pad operator, and the caller then falls back to the typed
    // character.
    switch (key) {
    case Qt::Key_Asterisk: return ui::vk::Multiply;
    case Qt::Key_Plus: return ui::vk::Add;
    case Qt::Key_Minus: return ui::vk::Subtract;
    case Qt::Key_Slash: return ui::vk::Divide;
    case Qt::Key_Period: case Qt::Key_Comma: return ui::vk::Decimal;
    default: return 0;
    }
}

// 0 stands for no character: empty text, or text with no code point.
char32_t firstCodePoint(const QString& text) {
    if (text.isEmpty()) return 0;
    const auto ucs = text.toUcs4();
    return ucs.isEmpty() ? 0 : static_cast<char32_t>(ucs.front());
}

}  // namespace

std::optional<ui::KeyStroke> keyStrokeFor(const QKeyEvent& e) {
    const int key = e.key();
    const Qt::KeyboardModifiers mods = e.modifiers();
    const int shift = shiftMask(mods);
    std::optional<ui::KeyStroke> k = namedKey(key);
    if (k) {
        k->shift = shift;
        // A named key with Alt types nothing, and Ctrl+Tab drops its tab; other Ctrl combinations
        // keep the character, so Ctrl+Return still carries '\r'.
        if (shift & ui::mod::Alt) k->ch = 0;
        else if ((shift & ui::mod::Ctrl) && k->keyCode == ui::vk::Tab) k->ch = 0;
        return k;
    }
    char32_t ch = firstCodePoint(e.text());
    if (ch < 32 || ch == 127) ch = 0;  // control characters are worked out below
    ui::KeyStroke s{0, shift, ch};
    // Letters and digits take the uppercase ASCII letter or digit as their code whatever the
    // layout types, so Shift+a and a both give code 'A'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        s.keyCode = 'A' + (key - Qt::Key_A);
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        s.keyCode = '0' + (key - Qt::Key_0);
    } else if (mods & Qt::KeypadModifier) {
        s.keyCode = keypadCode(key);
        if (s.keyCode == 0 && ch) s.keyCode = ui::keyForChar(ch).keyCode;
    } else if (key == Qt::Key_Space) {
        s.keyCode = ui::vk::Space;
        if (!ch) ch = U' ';
    } else if (ch) {
        s.keyCode = ui::keyForChar(ch).keyCode;
    } else if (key > 0 && key < 0x80) {
        // Ctrl or Alt with a symbol key: the code of the symbol itself.
        s.keyCode = ui::keyForChar(static_cast<char32_t>(key)).keyCode;
    }
    // A key with neither a code nor a character is not reported.
    if (s.keyCode == 0 && ch == 0) return std::nullopt;
    // Ctrl+C gives code 'C' and character 'C' - 'A' + 1 = 3; Ctrl+1 gives code '1' and no
    // character; Alt+x gives code 'X' and no character.
    if (shift & ui::mod::Alt) ch = 0;  // Alt types nothing
    else if ((shift & ui::mod::Ctrl) && s.keyCode >= 'A' && s.keyCode <= 'Z') ch = static_cast<char32_t>(s.keyCode - 'A' + 1);
    else if (shift & ui::mod::Ctrl) ch = 0;
    s.ch = ch;
    return s;
}

std::vector<ui::KeyStroke> keyStrokesForText(const QString& text) {
    std::vector<ui::KeyStroke> out;
    // Each code point gives a single stroke, with whatever code and shift ui::keyForChar finds for
    // it.
    for (auto c : text.toUcs4()) out.push_back(ui::keyForChar(static_cast<char32_t>(c)));
    return out;
}

}  // namespace gui
