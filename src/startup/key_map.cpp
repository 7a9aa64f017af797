/*
 * Defines the default key bindings and converts between bindings and fixed-width key map lines.
 * The line format is a three-digit code, a 13-character label, then the action. keyMapLine writes
 * lines that parseKeyMapLine reads back. writeDefaultKeyMap puts the defaults into the key map
 * file when SETUP2 asks for it. readKeyMap and the help screen read the file.
 */
#include "startup/key_map.h"

#include "platform/files.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace till {

const std::vector<std::string>& defaultKeyMapLines() {
    static const std::vector<KeyBinding> bindings = {
        {19, "PAUSE", "CANC.ITEM."},          {69, "E", "ENTREGA EM DOMICÍLIO"},
        {33, "PAGE UP", "DESCONTO TOTAL"},    {34, "PAGE DOWN", "DINHEIRO"},
        {35, "END", "INDEFINIDO"},            {36, "HOME", "INDEFINIDO"},
        {44, "PRINT SCREEN", "CHAMA A GERÊNCIA"}, {45, "INS", "PAG.DIVERSOS"},
        {46, "DELETE", "DESCONTO ITEM"},      {112, "F1", "AJUDA"},
        {113, "F2", "SUPRIMENTO"},            {114, "F3", "DIVERSOS"},
        {115, "F4", "SANGRIA"},               {116, "F5", "GAVETA"},
        {117, "F6", "CANC.CUPOM"},            {118, "F7", "INDEFINIDO"},
        {119, "F8", "CLIENTE"},               {120, "F9", "CONSULTA"},
        {121, "F10", "LISTAGEM"},             {122, "F11", "CARREGA PLU"},
        {123, "F12", "BALANCA"},
    };
    // The lines are built once, on first call, and the same vector is returned afterwards.
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        for (const auto& b : bindings) out.push_back(keyMapLine(b));
        return out;
    }();
    return lines;
}

std::string keyMapLine(const KeyBinding& b) {
    // For code 19, label "PAUSE" and action "CANC.ITEM.", the line is "019", then "PAUSE" padded
    // to 13 characters, then the action, which starts at character 17.
    return plat::Format(static_cast<int64_t>(b.code), "000") + plat::PadRight(b.label, 13) + b.action;
}

void writeDefaultKeyMap(const Context& ctx) {
    // The file is rewritten only when the keep-key-map setting is "N". Any other value keeps the
    // file as it is.
    if (!ctx.SETUP2.is(S2::KEEP_KEY_MAP, "N")) return;
    (void)plat::files::writeLines(kKeyMapFile, defaultKeyMapLines());  // the defaults are in use anyway; failure logged
}

KeyBinding parseKeyMapLine(const std::string& line) {
    KeyBinding b;
    // The positions are 1-based and match keyMapLine: code in characters 1 to 3, label in 4 to 16,
    // action from 17 on.
    b.code = static_cast<int>(plat::ValInt(plat::Mid(line, 1, 3)));
    b.label = plat::Trim(plat::Mid(line, 4, 13));
    b.action = plat::Trim(plat::Mid(line, 17));
    return b;
}

std::vector<KeyBinding> readKeyMap() {
    std::vector<KeyBinding> table;
    auto lines = plat::files::readLines(kKeyMapFile);
    if (!lines) return table;
    for (const auto& line : *lines) {
        // At most 50 lines are read. Any lines after that are ignored.
        if (table.size() >= 50) break;
        table.push_back(parseKeyMapLine(line));
    }
    return table;
}

}  // namespace till
