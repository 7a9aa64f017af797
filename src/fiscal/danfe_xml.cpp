/*
 * Extracts the access key and the QR text from a note's XML by plain text search rather than a
 * parser. accessKeyFromXml tries each Id= attribute until one holds NFe plus 44 digits with a
 * correct check digit. qrTextFromXml takes the first qrCode element and strips any CDATA markers.
 * readDanfeXml reads the file and runs both.
 */
#include "fiscal/danfe_xml.h"

#include "platform/files.h"
#include "platform/text.h"

namespace fiscal {

namespace {

constexpr size_t kKeyLength = 44;

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // An empty text is not a digit string.
    return !s.empty();
}

}  // namespace

bool accessKeyValid(std::string_view key) {
    if (key.size() != kKeyLength || !allDigits(key)) return false;
    int sum = 0, weight = 2;
    // Runs from index 42 down to 0, so the 44th digit is left out and the weight 2 falls on the
    // 43rd.
    for (size_t i = kKeyLength - 1; i-- > 0;) {
        sum += (key[i] - '0') * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    // A remainder of 0 or 1 gives 11 or 10, and both map to 0; for example, a remainder of 1 gives
    // 10, which becomes 0.
    const int digit = 11 - sum % 11;
    return (digit >= 10 ? 0 : digit) == key.back() - '0';
}

std::string accessKeyFromXml(std::string_view xml) {
    for (size_t at = xml.find("Id="); at != std::string_view::npos; at = xml.find("Id=", at + 3)) {
        const size_t open = at + 3;
        // The quote that opens the value must also close it; an Id= at the very end of the text is
        // skipped.
        if (open >= xml.size() || (xml[open] != '"' && xml[open] != '\'')) continue;
        const std::string_view rest = xml.substr(open + 1);
        if (rest.substr(0, 3) != "NFe") continue;
        const std::string_view key = rest.substr(3, kKeyLength);
        // The key needs all 44 characters plus the same closing quote right after them, so 45
        // digits or a different quote fail and the search moves on.
        if (rest.size() > 3 + kKeyLength && rest[3 + kKeyLength] == xml[open] && accessKeyValid(key))
            return std::string(key);
    }
    return {};
}

std::string qrTextFromXml(std::string_view xml) {
    const size_t open = xml.find("<qrCode>");
    if (open == std::string_view::npos) return {};
    // 8 is the length of "<qrCode>".
    const size_t from = open + 8;
    const size_t close = xml.find("</qrCode>", from);
    if (close == std::string_view::npos) return {};
    std::string text = plat::Trim(xml.substr(from, close - from));
    constexpr std::string_view cdataOpen = "<![CDATA[", cdataClose = "]]>";
    // The markers are removed only when both are present, and the inner text is trimmed again.
    if (text.rfind(cdataOpen, 0) == 0 && text.size() >= cdataOpen.size() + cdataClose.size() &&
        text.compare(text.size() - cdataClose.size(), cdataClose.size(), cdataClose) == 0)
        text = plat::Trim(text.substr(cdataOpen.size(), text.size() - cdataOpen.size() - cdataClose.size()));
    return text;
}

std::string keyInGroups(std::string_view key) {
    std::string out;
    // The last group may be shorter; 44 digits give eleven groups of four.
    for (size_t i = 0; i < key.size(); i += 4) {
        if (!out.empty()) out += ' ';
        out += key.substr(i, 4);
    }
    return out;
}

DanfeXml readDanfeXml(const std::string& path) {
    // An empty path gives empty texts without any attempt to read a file.
    if (path.empty()) return {};
    const auto xml = plat::files::readText(path);
    if (!xml) return {};
    return {accessKeyFromXml(*xml), qrTextFromXml(*xml)};
}

}  // namespace fiscal
