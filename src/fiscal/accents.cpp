#include "fiscal/accents.h"

#include <utility>

namespace fiscal {

namespace {
// Code point (Latin-1 range, as in Windows-1252) -> replacement.
constexpr std::pair<char32_t, char> kTable[] = {
    {0xAA, 'a'}, {0xBA, 'o'}, {0xF3, 'o'}, {0xF4, 'o'}, {0xF5, 'o'}, {0xD3, 'O'}, {0xD4, 'O'}, {0xD5, 'O'},
    {0xE7, 'c'}, {0xC7, 'C'}, {0xE0, 'a'}, {0xE1, 'a'}, {0xE3, 'a'}, {0xC0, 'A'}, {0xC1, 'A'}, {0xC2, 'A'},
    {0xC3, 'A'}, {0xE9, 'e'}, {0xEA, 'e'}, {0xC9, 'E'}, {0xCA, 'E'}, {0xFA, 'u'}, {0xFC, 'u'}, {0xDA, 'U'},
    {0xDC, 'U'}, {0xED, 'i'}, {0xCD, 'I'},
};
}  // namespace

std::string REMOVER_ACENTOS(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Two-byte UTF-8 sequences C2 xx and C3 xx hold the code points 80 to FF.
        if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
            const char32_t cp = char32_t(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
            char replacement = 0;
            for (const auto& [from, to] : kTable)
                if (from == cp) replacement = to;
            if (replacement) {
                out += replacement;
                ++i;
                continue;
            }
        }
        out += static_cast<char>(c);
    }
    return out;
}

}  // namespace fiscal
