// Keys reaching a form: the events, their order and codes, and handlers that swallow or
// change them.
#include "form_fixture.h"

namespace {

// `input` is split by its prefix in the test body; `events` is the exact log expected from the
// focused text box.
struct KeyCase {
    const char* input;  // "type X" or "key NAME"
    std::vector<std::string> events;
};

// KeyDown/KeyUp log the key code and a shift mask (Shift 1, Ctrl 2, Alt 4, so Ctrl+Shift is 3),
// and KeyPress logs the character: 'a' is key 65 but char 97, ',' is key 188 but char 44, and
// Ctrl+A gives char 1. Function and navigation keys, Ctrl+F4 and Alt+X have no KeyPress, and ç has
// no key code, so only its KeyPress is logged.
const KeyCase kKeyCases[] = {
    {"type a", {"KeyDown Text1(0) 65 0", "KeyPress Text1(0) 97", "KeyUp Text1(0) 65 0"}},
    {"type A", {"KeyDown Text1(0) 65 1", "KeyPress Text1(0) 65", "KeyUp Text1(0) 65 1"}},
    {"type 7", {"KeyDown Text1(0) 55 0", "KeyPress Text1(0) 55", "KeyUp Text1(0) 55 0"}},
    {"type ,", {"KeyDown Text1(0) 188 0", "KeyPress Text1(0) 44", "KeyUp Text1(0) 188 0"}},
    {"type *", {"KeyDown Text1(0) 106 0", "KeyPress Text1(0) 42", "KeyUp Text1(0) 106 0"}},
    {"type ç", {"KeyPress Text1(0) 231"}},  // typed through its character only
    {"key ENTER", {"KeyDown Text1(0) 13 0", "KeyPress Text1(0) 13", "KeyUp Text1(0) 13 0"}},
    {"key ESC", {"KeyDown Text1(0) 27 0", "KeyPress Text1(0) 27", "KeyUp Text1(0) 27 0"}},
    {"key BACKSPACE", {"KeyDown Text1(0) 8 0", "KeyPress Text1(0) 8", "KeyUp Text1(0) 8 0"}},
    {"key F1", {"KeyDown Text1(0) 112 0", "KeyUp Text1(0) 112 0"}},
    {"key F12", {"KeyDown Text1(0) 123 0", "KeyUp Text1(0) 123 0"}},
    {"key SHIFT+F12", {"KeyDown Text1(0) 123 1", "KeyUp Text1(0) 123 1"}},
    {"key PGDN", {"KeyDown Text1(0) 34 0", "KeyUp Text1(0) 34 0"}},
    {"key DEL", {"KeyDown Text1(0) 46 0", "KeyUp Text1(0) 46 0"}},
    {"key CTRL+A", {"KeyDown Text1(0) 65 2", "KeyPress Text1(0) 1", "KeyUp Text1(0) 65 2"}},
    {"key CTRL+a", {"KeyDown Text1(0) 65 2", "KeyPress Text1(0) 1", "KeyUp Text1(0) 65 2"}},
    {"key CTRL+SHIFT+B", {"KeyDown Text1(0) 66 3", "KeyPress Text1(0) 2", "KeyUp Text1(0) 66 3"}},
    {"key CTRL+F4", {"KeyDown Text1(0) 115 2", "KeyUp Text1(0) 115 2"}},
    {"key ALT+X", {"KeyDown Text1(0) 88 4", "KeyUp Text1(0) 88 4"}},
};

// Lets gtest name a failing parameter by its input string instead of its raw bytes; it must live
// in the same namespace as KeyCase to be found.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.input; }

class KeyEvents : public ToyFormTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyEvents, ReachTheFocusedControlInOrder) {
    form.show();
    form.log.clear();
    const std::string input = GetParam().input;
    // substr(5) drops "type " and substr(4) drops "key ".
    if (input.starts_with("type ")) type(input.substr(5));
    else press(input.substr(4));
    EXPECT_EQ(form.log, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyEvents, ::testing::ValuesIn(kKeyCases));

// Trace: "abc" with the caret at 3; Backspace gives "ab" at 2; Left moves to 1; X gives "aXb" at
// 2; Home moves to 0; Del leaves "Xb".
TEST_F(ToyFormTest, TypedKeysEditTheTextAtTheCaret) {
    form.show();
    type("abc");
    press("BACKSPACE");
    press("LEFT");
    type("X");
    press("HOME");
    press("DEL");
    EXPECT_EQ(form.text(0).text(), "Xb");
}

// A selected text: typing, Backspace or Delete replace it; a caret key or a new text drops the
// selection and keeps the text.
TEST_F(ToyFormTest, TypingReplacesTheSelectedText) {
    struct Case {
        const char* keys;  // "type X" or "key NAME", ';'-separated
        const char* text;
    };
    const Case cases[] = {
        {"type 7", "7"},
        {"key BACKSPACE", ""},
        {"key DEL", ""},
        {"key END;type 7", "TROCO: 1.127"},
        {"key HOME;type 7", "7TROCO: 1.12"},
    };
    form.show();
    auto& box = form.text(0);
    for (const auto& c : cases) {
        // The text is reset each round because the previous case changed it; 11 is the length of
        // "TROCO: 1.12".
        box.setText("TROCO: 1.12");
        box.selectAll();
        EXPECT_EQ(box.selStart(), 0);
        EXPECT_EQ(box.selLength(), 11);
        std::string_view keys = c.keys;
        while (!keys.empty()) {
            // When there is no ';' left, `find` gives npos and `substr` takes the whole rest as
            // the last step.
            const auto step = keys.substr(0, keys.find(';'));
            if (step.starts_with("type ")) type(step.substr(5));
            else press(step.substr(4));
            // `min` keeps the last step, which has no ';' after it, from removing past the end of
            // `keys`.
            keys.remove_prefix(std::min(keys.size(), step.size() + 1));
        }
        EXPECT_EQ(box.text(), c.text) << c.keys;
        EXPECT_EQ(box.selLength(), 0) << c.keys;
    }
    // Setting a new text drops a selection made just before.
    box.selectAll();
    box.setText("RECEBIDO ");
    EXPECT_EQ(box.selLength(), 0);
}

// The '&' marks F as the access letter; Alt+X, a plain f and Ctrl+F must not click, and a disabled
// button ignores Alt+F.
TEST_F(ToyFormTest, AltAndTheMarkedLetterPressAButton) {
    auto& ok = form.button("cmdOk");
    ok.setText("&Fechar Aplicação");
    form.show();
    form.label("Label1").setText("");
    for (const char* other : {"ALT+X", "F", "CTRL+F"}) {
        if (std::string_view(other) == "F") type("f");
        else press(other);
        EXPECT_EQ(form.caption1(), "") << other;
    }
    press("ALT+F");
    EXPECT_EQ(form.caption1(), "ok");
    form.label("Label1").setText("");
    ok.setEnabled(false);
    press("ALT+F");
    EXPECT_EQ(form.caption1(), "");
}

TEST_F(ToyFormTest, KeyPressHandlersSwallowOrChangeCharacters) {
    auto& text = form.text(0);
    // The handler gets the character by reference: setting it to 0 swallows it, and a changed
    // value is inserted instead, e.g. 'a' - 32 = 'A'.
    text.onKeyPress = [](int& a) {
        if (a >= '0' && a <= '9') a = 0;         // digits swallowed
        else if (a >= 'a' && a <= 'z') a -= 32;  // letters upper-cased
    };
    form.show();
    type("a1b2");
    EXPECT_EQ(text.text(), "AB");
}

// With `keyPreview` the form gets KeyDown and KeyPress before the control; the swallowed Delete
// never reaches the text box's KeyDown or its delete action, yet KeyUp still goes only to the text
// box.
TEST_F(ToyFormTest, FormWithKeyPreviewSeesKeysFirstAndCanSwallowThem) {
    form.keyPreview = true;
    form.swallowKey = ui::vk::Delete;
    form.show();
    type("ab");
    press("HOME");
    form.log.clear();
    press("DEL");
    EXPECT_EQ(form.text(0).text(), "ab");  // no default action either
    EXPECT_EQ(form.log, (toy::Log{"KeyDown Toy 46 0", "KeyUp Text1(0) 46 0"}));

    form.log.clear();
    type("c");
    EXPECT_EQ(form.log,
              (toy::Log{"KeyDown Toy 67 0", "KeyDown Text1(0) 67 0", "KeyPress Toy 99", "KeyPress Text1(0) 99",
                        "KeyUp Text1(0) 67 0"}));
}

// With a default button, Enter clicks it, and the text box sees only the release of key 13.
TEST_F(ToyFormTest, EnterAndEscClickTheDefaultAndCancelButtons) {
    auto& ok = form.button("cmdOk");
    ok.isDefault = true;
    form.show();
    form.log.clear();
    press("ENTER");
    EXPECT_EQ(form.caption1(), "ok");
    EXPECT_EQ(form.log, (toy::Log{"KeyUp Text1(0) 13 0"}));  // the text box sees only the release

    form.label("Label1").setText("");
    press("ESC");  // no cancel button: Esc is an ordinary key
    EXPECT_EQ(form.caption1(), "");
}

}  // namespace
