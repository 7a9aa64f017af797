#pragma once
// What the input interpreter of the sale screen (sale/input_interpreter.h) keeps between two
// key events of the input box Text1(0): nothing here outlives a key for long, and none of it is
// read by other parts of the till (the flags they share are members of ABERTO).
#include <optional>
#include <string>

namespace till {

struct InputInterpreterState {
    // Alternative keyboard (SETUP2[54] "S"): the keypad key whose KeyDown was marked for the
    // KeyPress that follows it; 0 when none.
    int keypadMark = 0;
    // The character of the key just handled is not typed into the box (the key opened a form).
    bool swallowKeyPress = false;
    // The hidden series-99 toggle is on (training series, no NFC-e).
    bool seriesToggleOn = false;
    // The text of the box when it was selected: while the box still holds it, the next
    // character typed replaces it.
    std::optional<std::string> selectedText;
};

}  // namespace till
