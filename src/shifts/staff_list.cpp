#include "shifts/staff_list.h"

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
        list.push_back({plat::Trim(l[i]), plat::Trim(l[i + 1]), plat::Trim(l[i + 2]), l[i + 3], plat::Trim(l[i + 4])});
    }
    return list;
}

std::optional<std::string> unscramblePassword(std::string_view stored, int offset) {
    const std::string bytes = plat::utf8ToCp1252(stored);
    std::string clear;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        const int code = static_cast<unsigned char>(*it) - offset;
        if (code < 1 || code > 255) return std::nullopt;
        clear += static_cast<char>(code);
    }
    return plat::cp1252ToUtf8(clear);
}

std::string numericText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    std::string digits;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') digits += text[i++];
    return digits.empty() ? "0" : digits;
}

std::string dropReaderSuffix(std::string_view typed) {
    if (typed.find("009999") == std::string_view::npos) return std::string(typed);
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

bool sameCode(std::string_view stored, const std::string& code) {
    return !plat::Trim(stored).empty() && numericText(plat::Trim(stored)) == code;
}

std::optional<StaffRecord> identify(const std::vector<StaffRecord>& list, std::string_view type,
                                    const std::string& code, int mode, int offset) {
    if (mode == kPasswordOrCard || mode == kCardOnly)
        for (const auto& r : list)
            if (r.type == type && sameCode(r.card, code)) return r;
    if (mode == kPasswordOrCard || mode == kPasswordOnly)
        for (const auto& r : list) {
            if (r.type != type) continue;
            const auto clear = unscramblePassword(r.storedPassword, offset);
            if (clear && sameCode(*clear, code)) return r;
        }
    return std::nullopt;
}

std::string employeeEntry(std::string_view fileLine) {
    const std::string coded = plat::Mid(fileLine, 45);
    std::string password;
    for (size_t i = 0; i + 1 < coded.size(); i += 2) {
        const char a = coded[i], b = coded[i + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') break;
        plat::appendUtf8(password, static_cast<char32_t>((a - '0') * 10 + (b - '0')));
    }
    return plat::PadRight(plat::Mid(fileLine, 1, 5), 5) + plat::PadRight(plat::Mid(fileLine, 6, 39), 39) + password;
}

std::vector<std::string> readEmployeeList(std::string_view path) {
    std::vector<std::string> list;
    if (const auto lines = plat::files::readLines(path))
        for (const auto& line : *lines) list.push_back(employeeEntry(line));
    return list;
}

}  // namespace till
