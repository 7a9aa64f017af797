/*
 * Converts text between Windows-1252 bytes and UTF-8, and lower-cases names for comparison. utf8At
 * decodes one character and serves as the step in every decoding loop. A malformed byte always
 * comes back with size 1, so each loop advances at least one byte and picks up again at the next
 * byte. A single table serves both directions: cp1252Char reads it and cp1252Byte searches it,
 * while appendUtf8 does all the encoding.
 */
#include "platform/encoding.h"

#include <array>

namespace plat {

namespace {

// Characters of the bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

char32_t cp1252Char(unsigned char b) {
    // Bytes outside 0x80..0x9F stand for the code point of the same number.
    return (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char32_t(b);
}

// The byte holding this character, or -1 when Windows-1252 has none.
int cp1252Byte(char32_t c) {
    // Below 0x80 and in 0xA0..0xFF the byte equals the code point (U+00E9 is byte 0xE9); only
    // other characters need the linear search over the 32 entries.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return int(0x80 + i);
    return -1;
}


char32_t lowerLatin(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 32;
    // Adding 32 maps 0xC0..0xDE onto 0xE0..0xFE (0xC7 to 0xE7); 0xD7 is excluded because 0xF7 is
    // not its lower-case form.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    switch (c) {
        case 0x0160: return 0x0161;  // Š
        case 0x0152: return 0x0153;  // Œ
        case 0x017D: return 0x017E;  // Ž
        // Every mapping here keeps the UTF-8 length, which is what lets foldCase return a copy of
        // the same byte length.
        case 0x0178: return 0x00FF;  // Ÿ
        default: return c;
    }
}

}  // namespace

Utf8Char utf8At(std::string_view text, std::size_t pos) {
    const Utf8Char bad{0xFFFD, 1, false};
    // Reads text[pos] before any check, so pos must be less than text.size().
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t size;
    char32_t code, min;
    // Leads 0xC0 and 0xC1 could only start overlong forms and leads above 0xF4 only code points
    // past U+10FFFF, so both fall through to bad.
    if (lead >= 0xC2 && lead <= 0xDF) { size = 2; code = lead & 0x1F; min = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { size = 3; code = lead & 0x0F; min = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { size = 4; code = lead & 0x07; min = 0x10000; }
    else return bad;
    // A sequence cut off by the end of the text is bad.
    if (pos + size > text.size()) return bad;
    for (std::size_t i = 1; i < size; ++i) {
        const auto b = static_cast<unsigned char>(text[pos + i]);
        if ((b & 0xC0) != 0x80) return bad;
        // Bytes C3 A9: code starts as 0x03, then (0x03 << 6) | 0x29 = 0xE9.
        code = (code << 6) | (b & 0x3F);
    }
    // min rejects overlong three- and four-byte forms; surrogate code points are never characters.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return bad;
    return {code, size, true};
}

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char b : bytes) appendUtf8(out, cp1252Char(static_cast<unsigned char>(b)));
    return out;
}

std::string utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const Utf8Char ch = utf8At(text, pos);
        const int b = ch.valid ? cp1252Byte(ch.code) : -1;
        // A bad byte has size 1, so each bad byte becomes its own '?'.
        out += b < 0 ? '?' : char(b);
        pos += ch.size;
    }
    return out;
}

std::string foldCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        // ASCII, by far the most of the names compared, without decoding.
        if (const auto b = static_cast<unsigned char>(text[pos]); b < 0x80) {
            out += char(b >= 'A' && b <= 'Z' ? b + 32 : b);
            ++pos;
            continue;
        }
        const Utf8Char ch = utf8At(text, pos);
        if (ch.valid) appendUtf8(out, lowerLatin(ch.code));
        else out += text[pos];
        pos += ch.size;
    }
    return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return foldCase(a) == foldCase(b);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        // 0xE9 gives 0xC3 0xA9.
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    // The byte count is an upper bound on the character count.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char ch = utf8At(text, i);
        out.push_back(ch.valid ? ch.code : U'?');
        i += ch.size;
    }
    return out;
}

std::string toUtf8(char32_t c) {
    std::string r;
    appendUtf8(r, c);
    return r;
}

}  // namespace plat
