#pragma once
// The key map C:\VARELO\DADOS\TECLADO.TXT: one key a line, characters 1-3 the virtual-key
// code, 4-16 the label shown to the operator, 17 on the action name.
#include <string>
#include <vector>

#include "core/context.h"

namespace till {

inline constexpr const char* kKeyMapFile = "C:\\VARELO\\DADOS\\TECLADO.TXT";

struct KeyBinding {
    int code = 0;        // virtual-key code
    std::string label;   // "F1", "PAGE DOWN"
    std::string action;  // "AJUDA", "DINHEIRO"; "INDEFINIDO" for a key without a function
};

// The 21 lines of the default map, in file order.
const std::vector<std::string>& defaultKeyMapLines();
// One line of the file from a binding (code "000", label padded to 13).
std::string keyMapLine(const KeyBinding& b);
// Rewrites the map with the default when SETUP2[50] is "N"; otherwise leaves the file alone.
void writeDefaultKeyMap(const Context& ctx);
// The key table of the sale screen: at most 50 lines of the map (empty when it is missing).
std::vector<KeyBinding> readKeyMap();
// Parses one line (code as a number, label trimmed, action trimmed).
KeyBinding parseKeyMapLine(const std::string& line);

}  // namespace till
