#pragma once
// Windows-1252 on disk, UTF-8 inside.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Every byte maps to one character. The five bytes Windows-1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) map to the control characters of the same number, as Windows
// does, so a file read and written back keeps its bytes.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters Windows-1252 cannot hold, and malformed UTF-8, become "?" (one per bad byte).
std::string utf8ToCp1252(std::string_view text);

// One character of UTF-8 text starting at byte `pos` (pos < text.size()): its code point and
// its length in bytes. A malformed byte (bad lead, overlong form, surrogate, cut sequence)
// reads as a one-byte character with `valid` false and code U+FFFD.
struct Utf8Char {
    char32_t code;
    std::size_t size;
    bool valid;
};
Utf8Char utf8At(std::string_view text, std::size_t pos);
// Appends one character as UTF-8.
void appendUtf8(std::string& out, char32_t c);
// The characters of a UTF-8 text; a malformed byte reads as "?".
std::vector<char32_t> codePoints(std::string_view text);
std::string toUtf8(char32_t c);

// Lower-cased copy for comparing names the way Windows does: ASCII letters and the Latin
// letters of Windows-1252 ("Ç" = "ç", "Ã" = "ã", "Š" = "š"); other characters and malformed
// bytes are kept as they are. The copy has the same length in bytes as the text.
std::string foldCase(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace plat
