#pragma once
// The headless driver's scripts: one command a line, blank lines and lines starting with "#"
// ignored. A script is parsed whole before anything runs, so a bad line stops it at once.
//
//   type TEXT                key presses for each character of TEXT
//   key NAME                 one key (ui::keyByName: ENTER, F5, CTRL+A, ...)
//   answer TEXT              reply for a message box (OK CANCEL YES NO ABORT RETRY IGNORE) or an
//                            input box (its text; CANCEL presses the box's Cancel button)
//   wait SECONDS             advance the virtual clock (decimals allowed: 0.5)
//   click CONTROL            click a control of the active form ("Label19", "Text1(0)")
//   dblclick CONTROL         double-click it (Click, then DblClick)
//   show                     print the active form
//   expect CONTROL = TEXT    compare a control's text ("List1[0]", "Grid1[1,2]" read one item/cell)
//   peer monitor MODE        the monitor stand-in answers with MODE from now on
//   peer card MODE           the card client stand-in answers with MODE from now on
//   peer scale MODE [GRAMS]  the scale stand-in (on the port the till's scale uses) answers with
//                            MODE (stable, unstable, settling, overweight, negative, noisy,
//                            silent) and, when given, that weight in grams (0 to 99999)
//
// While the till waits on its clock for a scale, the key and type lines that come next are fed at
// once (only Esc acts during a reading); put a `wait` before keys meant for after it.
//
// Arguments are taken after the command word with the blanks around them removed (use
// `key SPACE` for a leading or trailing blank).
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "ui/keys.h"

namespace app {

enum class Op { Type, Key, Answer, Wait, Click, DblClick, Show, Expect, PeerMonitor, PeerCard, PeerScale };

struct Command {
    int line = 0;      // in the script file, from 1
    Op op = Op::Show;
    std::string text;  // type, answer: the text; click, dblclick, expect: the control; peer: the mode
    std::string expected;  // expect: the text expected
    ui::KeyStroke key;     // key
    int64_t ms = 0;        // wait
    int64_t grams = -1;    // peer scale: the weight; -1 keeps the scale's
};

struct ScriptError {
    int line = 0;
    std::string message;
};
// "script line N: message"
std::string describe(const ScriptError& e);

struct Script {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;  // one per bad line; the script must not run when any
};

Script parseScript(std::istream& in);

// The modes of the monitor stand-in a script may choose.
bool isMonitorMode(const std::string& mode);
// The modes of the card client stand-in.
bool isCardMode(const std::string& mode);
bool isScaleMode(const std::string& mode);

}  // namespace app
