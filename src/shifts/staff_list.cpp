/*
 * Loads the operator list and the employee list and holds the rules for comparing a typed entry
 * with stored passwords and card codes. identify walks the operator records and unscrambles each
 * stored password with the caller's offset. codeMatches and numericText give every identification
 * form one comparison, and typedCode and dropReaderSuffix prepare the typed text for it.
 */
#include "shifts/staff_list.h"

#include <algorithm>

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/text.h"

namespace till {

std::vector<StaffRecord> readOperatorList(std::string_view path) {
    std::vector<StaffRecord> list;
    const auto lines = plat::files::readLines(path);
    if (!lines) return list;
    for (size_t i = 1; i + 4 < lines->size(); i += 5) {
        const auto& l = *lines;
        // The stored password is kept untrimmed because all of its characters, blanks included, go
        // through unscramblePassword.
        list.push_back({plat::Trim(l[i]), plat::Trim(l[i + 1]), plat::Trim(l[i + 2]), l[i + 3], plat::Trim(l[i + 4])});
    }
    return list;
}

std::optional<std::string> unscramblePassword(std::string_view stored, int offset) {
    const std::string bytes = plat::utf8ToCp1252(stored);
    std::string clear;
    // The loop walks the bytes from last to first, which undoes the reversal. With offset 3, the
    // stored bytes "654" are read as '4','5','6' and lowered to '1','2','3', giving "123".
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        const int code = static_cast<unsigned char>(*it) - offset;
        // A negative offset could push a code above 255. readServiceSettings only accepts offsets
        // from 0 to 255.
        if (code < 1 || code > 255) return std::nullopt;
        clear += static_cast<char>(code);
    }
    return plat::cp1252ToUtf8(clear);
}

std::string numericText(std::string_view text) {
    // Leading blanks and zeros are skipped, then digits are copied up to the first non-digit. So "
    // 0070x" gives "70", and "000" gives "0".
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    std::string digits;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
    return digits.empty() ? "0" : digits;
}

std::string dropReaderSuffix(std::string_view typed) {
    if (typed.find("009999") == std::string_view::npos) return std::string(typed);
    // Only the last character is dropped, wherever "009999" appears in the text.
    return plat::Left(typed, plat::Len(typed) - 1);
}

std::string typedCode(std::string_view typed) { return numericText(dropReaderSuffix(typed)); }

std::string identificationPrompt(int mode) {
    switch (mode) {
    case kPasswordOrCard: return "DIGITE A SENHA OU USE O CARTÃO";
    case kPasswordOnly: return "DIGITE A SENHA";
    case kCardOnly: return "USE O CARTÃO";
    default: return "";
    }
}

namespace {
bool readsAsNumber(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
bool hasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

bool codeMatches(std::string_view stored, std::string_view typed) {
    const std::string s = plat::Trim(stored), t = plat::Trim(typed);
    // An entry with no digit never matches, even when it equals a non-numeric stored text.
    if (s.empty() || !hasDigit(t)) return false;
    if (!readsAsNumber(s)) return s == t;
    // Both sides must be all digits. With stored "0123" and typed "123", both reduce to "123" and
    // match. Stored "000" reduces to "0" and matches nothing.
    return readsAsNumber(t) && numericText(s) != "0" && numericText(s) == numericText(t);
}

std::optional<StaffRecord> identify(const std::vector<StaffRecord>& list, std::string_view type,
                                    std::string_view typed, int mode, int offset) {
    // All card codes of the wanted type are tried before any password. A card match on a later
    // record therefore wins over a password match on an earlier one.
    if (mode == kPasswordOrCard || mode == kCardOnly)
        for (const auto& r : list)
            if (r.type == type && codeMatches(r.card, typed)) return r;
    if (mode == kPasswordOrCard || mode == kPasswordOnly)
        for (const auto& r : list) {
            if (r.type != type) continue;
            const auto clear = unscramblePassword(r.storedPassword, offset);
            // A stored password that cannot be unscrambled is skipped, and the search goes on with
            // the next record.
            if (clear && codeMatches(*clear, typed)) return r;
        }
    return std::nullopt;
}

std::string employeeEntry(std::string_view fileLine) {
    const std::string coded = plat::Mid(fileLine, 45);
    std::string password;
    // Decoding starts at character 45 and reads pairs of digits. "6566" gives code points 65 and
    // 66. A trailing odd digit or a non-digit pair ends the password.
    for (size_t i = 0; i + 1 < coded.size(); i += 2) {
        const char a = coded[i], b = coded[i + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') break;
        plat::appendUtf8(password, static_cast<char32_t>((a - '0') * 10 + (b - '0')));
    }
    // The number and name are padded to 5 and 39 characters, so the password always starts at
    // position 45 of the entry.
    return plat::PadRight(plat::Mid(fileLine, 1, 5), 5) + plat::PadRight(plat::Mid(fileLine, 6, 39), 39) + password;
}

std::vector<std::string> readEmployeeList(std::string_view path) {
    std::vector<std::string> list;
    if (const auto lines = plat::files::readLines(path))
        for (const auto& line : *lines) list.push_back(employeeEntry(line));
    return list;
}

}  // namespace till
