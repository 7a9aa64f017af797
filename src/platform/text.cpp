/*
 * Basic-style text, number and date helpers on UTF-8 strings. Lengths and positions count
 * characters from 1, and a malformed byte counts as one character. Case and accent mapping covers
 * ASCII and U+00C0 to U+00FF plus œ, š, ž and ÿ. The lenient readers IsNumeric, Val, ValAmount and
 * ValInt all scan with leadingNumber; Format lays out amounts and integers by '0'/'#' patterns and
 * dates by runs of pattern letters with Portuguese day and month names.
 */
#include "platform/text.h"

#include <charconv>
#include <limits>

#include <fmt/format.h>

#include "platform/encoding.h"

namespace plat {

namespace {

// ---- UTF-8 -------------------------------------------------------------------------------

// Bytes of the character that starts at s[i]; a malformed byte counts as a character of its own.
size_t charLength(std::string_view s, size_t i) { return utf8At(s, i).size; }

// Code point of the character that starts at s[i] (a malformed byte reads as itself).
char32_t decode(std::string_view s, size_t i) {
    const Utf8Char ch = utf8At(s, i);
    return ch.valid ? ch.code : static_cast<unsigned char>(s[i]);
}

// Byte offset reached after skipping `chars` characters (the end of `s` at most).
size_t byteOffset(std::string_view s, long chars) {
    size_t i = 0;
    // "ação" with chars 2: "a" takes one byte and "ç" two, so the offset is 3.
    for (long k = 0; k < chars && i < s.size(); ++k) i += charLength(s, i);
    return i;
}

// Rewrites every well-formed character through `map`; malformed bytes are kept as they are.
template <typename Map>
std::string mapChars(std::string_view s, Map map) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        size_t n = charLength(s, i);
        // A one-byte character at 0x80 or above is malformed; it is copied unchanged instead of
        // being re-encoded as a code point.
        if (n == 1 && static_cast<unsigned char>(s[i]) >= 0x80) {
            out += s[i];
        } else {
            appendUtf8(out, map(decode(s, i)));
        }
        i += n;
    }
    return out;
}

// ---- Letters -----------------------------------------------------------------------------

char32_t upper(char32_t c) {
    if (c >= 'a' && c <= 'z') return c - 0x20;
    // Latin-1 lower case sits 0x20 above upper case: é U+00E9 gives É U+00C9; ß U+00DF lies
    // outside the range and stays.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // à..þ except ÷
    if (c == 0xFF) return 0x178;                                // ÿ
    // Their capitals sit one below: œ U+0153 gives Œ U+0152.
    if (c == 0x153 || c == 0x161 || c == 0x17E) return c - 1;   // œ š ž
    return c;
}

char32_t lower(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ except ×
    if (c == 0x178) return 0xFF;
    if (c == 0x152 || c == 0x160 || c == 0x17D) return c + 1;
    return c;
}

// Base letter of each character from U+00C0 to U+00FF; '*' keeps the character.
constexpr std::string_view kUnaccented =
    "AAAAAA*CEEEEIIII*NOOOOO*OUUUUY**"
    "aaaaaa*ceeeeiiii*nooooo*ouuuuy*y";

char32_t unaccented(char32_t c) {
    if (c < 0xC0 || c > 0xFF) return c;
    // ç U+00E7 indexes 39, the eighth character of the second row, 'c'; Æ U+00C6 hits '*' and is
    // kept.
    char base = kUnaccented[c - 0xC0];
    return base == '*' ? c : static_cast<char32_t>(base);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ---- Numbers -----------------------------------------------------------------------------

// The leading number of a text: blanks, an optional sign, digits, one optional "," or "."
// and more digits. Reading stops at the first character that does not fit.
struct LeadingNumber {
    bool negative = false;
    std::string_view whole;
    std::string_view fraction;
    size_t end = 0;  // where reading stopped
};

LeadingNumber leadingNumber(std::string_view s) {
    LeadingNumber n;
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) n.negative = s[i++] == '-';
    size_t start = i;
    while (i < s.size() && isDigit(s[i])) ++i;
    n.whole = s.substr(start, i - start);
    // Either separator is the decimal point, once: "1.234,5" reads whole 1, fraction 234, stopping
    // at ",".
    if (i < s.size() && (s[i] == ',' || s[i] == '.')) {
        start = ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
        n.fraction = s.substr(start, i - start);
    }
    n.end = i;
    return n;
}

// Number patterns: '0' and '#' digit places with one optional '.'.
struct NumberPattern {
    bool ok = false;
    int leadingZeros = 0;  // '0' places before the point: minimum whole digits
    int decimals = 0;
};

NumberPattern readNumberPattern(std::string_view pattern) {
    NumberPattern p;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) ++p.decimals;
            else if (c == '0') ++p.leadingZeros;
        } else {
            // Any other character, such as ',' in "#,##0", makes the pattern not a number pattern;
            // an empty pattern is not one either.
            return p;
        }
    }
    p.ok = !pattern.empty();
    return p;
}

// Lays out `negative`, whole digits and decimal digits as the pattern asks.
std::string layOut(bool negative, std::string whole, const std::string& decimals, const NumberPattern& p) {
    if (p.leadingZeros == 0 && whole == "0") whole.clear();  // "#.00" shows ".50"
    // '0' places set a minimum width: pattern "000" lays out 7 as "007".
    if (static_cast<int>(whole.size()) < p.leadingZeros)
        whole.insert(0, p.leadingZeros - whole.size(), '0');
    std::string out = negative ? "-" + whole : whole;
    if (!decimals.empty()) out += '.' + decimals;
    return out;
}

// ---- Dates -------------------------------------------------------------------------------

constexpr const char* kWeekdays[] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                     "quinta-feira", "sexta-feira", "sábado"};
constexpr const char* kWeekdaysShort[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
constexpr const char* kMonths[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                   "agosto", "setembro", "outubro", "novembro", "dezembro"};

// Single letter unpadded: "d" gives 5, "dd" gives 05.
std::string number(int v, size_t run) { return run >= 2 ? fmt::format("{:02}", v) : std::to_string(v); }

std::string monthText(const DateTime& t, size_t run) {
    if (run >= 4) return kMonths[t.month - 1];
    // "mmm" gives the first three bytes of the name, "mar" for março.
    if (run == 3) return std::string(kMonths[t.month - 1]).substr(0, 3);
    return number(t.month, run);
}

}  // namespace

// ---- Characters --------------------------------------------------------------------------

long Len(std::string_view s) {
    long n = 0;
    for (size_t i = 0; i < s.size(); i += charLength(s, i)) ++n;
    return n;
}

std::string Mid(std::string_view s, long start, long length) {
    // A start below 1 counts as 1, and a negative length takes the rest of the text.
    if (start < 1) start = 1;
    size_t from = byteOffset(s, start - 1);
    std::string_view rest = s.substr(from);
    if (length < 0) return std::string(rest);
    return std::string(rest.substr(0, byteOffset(rest, length)));
}

std::string Left(std::string_view s, long length) { return length <= 0 ? "" : Mid(s, 1, length); }

std::string Right(std::string_view s, long length) {
    if (length <= 0) return "";
    long len = Len(s);
    // Right("abcde", 2): length 5, so Mid from 4 gives "de"; a length at or past 5 gives all.
    return Mid(s, length >= len ? 1 : len - length + 1);
}

long InStr(std::string_view s, std::string_view what, long start) {
    if (start < 1) start = 1;
    // A start past the end finds nothing (0); an empty search text is found at the start.
    if (s.empty() || start > Len(s)) return 0;
    if (what.empty()) return start;
    size_t found = s.find(what, byteOffset(s, start - 1));
    // The byte offset found is turned back into a character position.
    return found == std::string_view::npos ? 0 : Len(s.substr(0, found)) + 1;
}

std::string LTrim(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    return std::string(s.substr(i));
}

std::string RTrim(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && isBlank(s[n - 1])) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) { return mapChars(s, upper); }
std::string LCase(std::string_view s) { return mapChars(s, lower); }
std::string StripAccents(std::string_view s) { return mapChars(s, unaccented); }

std::string Space(long n) { return n > 0 ? std::string(n, ' ') : ""; }

std::string Repeat(long n, std::string_view ch) {
    if (ch.empty() || n <= 0) return "";
    // Only the first character of ch is repeated: Repeat(3, "ab") gives "aaa".
    std::string_view one = ch.substr(0, charLength(ch, 0));
    std::string out;
    out.reserve(one.size() * n);
    for (long k = 0; k < n; ++k) out += one;
    return out;
}

std::string PadRight(std::string_view s, long width) {
    long len = Len(s);
    // Longer text is cut to width from the left end; PadLeft below keeps the right end instead.
    return len >= width ? Left(s, width) : std::string(s) + Space(width - len);
}

std::string PadLeft(std::string_view s, long width) {
    long len = Len(s);
    return len >= width ? Right(s, width) : Space(width - len) + std::string(s);
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(s);
    std::string out;
    size_t i = 0;
    // Matches are taken left to right without overlap and replacements are not searched again:
    // "aaa" with "aa" replaced gives one replacement.
    for (size_t found; (found = s.find(from, i)) != std::string_view::npos; i = found + from.size()) {
        out.append(s.substr(i, found - i));
        out.append(to);
    }
    out.append(s.substr(i));
    return out;
}

std::string DigitsOnly(std::string_view s) {
    std::string out;
    for (char c : s)
        if (isDigit(c)) out += c;
    return out;
}

bool IsNumeric(std::string_view s) {
    std::string t = Trim(s);
    LeadingNumber n = leadingNumber(t);
    // The whole trimmed text must be the number: "12,5" and ".5" pass, "-" and "1e3" do not.
    return !(n.whole.empty() && n.fraction.empty()) && n.end == t.size();
}

// ---- Lenient numbers ---------------------------------------------------------------------

double Val(std::string_view s) {
    LeadingNumber n = leadingNumber(s);
    // "-.5" has no whole digits, so the text becomes "0.5" and the result -0.5; a failed
    // conversion leaves 0.
    std::string text = n.whole.empty() ? "0" : std::string(n.whole);
    if (!n.fraction.empty()) text += '.' + std::string(n.fraction);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return n.negative ? -v : v;
}

Amount ValAmount(std::string_view s) {
    LeadingNumber n = leadingNumber(s);
    if (n.whole.empty() && n.fraction.empty()) return Amount{};
    std::string text = (n.negative ? "-" : "") + std::string(n.whole) + "." + std::string(n.fraction);
    if (auto a = Amount::parse(text)) return *a;
    // When Amount::parse refuses the text, the result is the largest raw amount, with the sign
    // read.
    auto limit = Amount::fromRaw(std::numeric_limits<int64_t>::max());  // too big: clamped
    return n.negative ? -limit : limit;
}

int64_t ValInt(std::string_view s) {
    LeadingNumber n = leadingNumber(s);
    constexpr uint64_t kMaxMagnitude = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;
    uint64_t magnitude = 0;
    // Only whole digits count: "12.9" gives 12, not 13.
    for (char c : n.whole) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(c - '0');
        if (magnitude >= kMaxMagnitude) {
            magnitude = kMaxMagnitude;
            break;
        }
    }
    // "-9223372036854775808" reaches kMaxMagnitude exactly, which only the minimum can hold.
    if (n.negative) return magnitude == kMaxMagnitude ? std::numeric_limits<int64_t>::min()
                                                      : -static_cast<int64_t>(magnitude);
    return magnitude >= kMaxMagnitude ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
}

// ---- Format ------------------------------------------------------------------------------

std::string Format(Amount v, std::string_view pattern) {
    NumberPattern p = readNumberPattern(pattern);
    if (!p.ok) {  // no number pattern: the plain value, without trailing zeros
        // Trailing zeros and then a bare point are cut: "12.5000" becomes "12.5", "3.0000" becomes
        // "3".
        std::string text = v.toString(4);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
    // More than four decimal places are laid out as four.
    if (p.decimals > 4) p.decimals = 4;
    std::string text = v.toString(p.decimals);
    // The sign goes to layOut apart, so zero padding lands after the "-".
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t point = text.find('.');
    std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    return layOut(negative, text.substr(0, point), decimals, p);
}

std::string Format(int64_t v, std::string_view pattern) {
    NumberPattern p = readNumberPattern(pattern);
    bool negative = v < 0;
    // The negation is done unsigned, so the int64 minimum gets its magnitude without overflow.
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    if (!p.ok) return std::to_string(v);
    // Integers have no fraction, so decimal places are zeros: Format(5, "0.00") gives "5.00".
    return layOut(negative, std::to_string(magnitude), std::string(p.decimals, '0'), p);
}

std::string Format(const DateTime& t, std::string_view pattern) {
    std::string out;
    // Separators pass afterHour on, so in "hh:mm" the "mm" is minutes, while in "dd/mm/yyyy" it is
    // the month.
    bool afterHour = false;  // the last date/time part was an hour: "m" means minutes
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        bool hour = false;
        switch (c) {
            case 'd':
                // "dddd" is the full weekday, "ddd" the short one, "d" and "dd" the day of the
                // month.
                out += run >= 4 ? kWeekdays[t.weekday()] : run == 3 ? kWeekdaysShort[t.weekday()] : number(t.day, run);
                break;
            case 'M':
                out += monthText(t, run);
                break;
            case 'm':
                out += afterHour ? number(t.minute, run) : monthText(t, run);
                break;
            case 'n':
                out += number(t.minute, run);
                break;
            case 'y':
                // "y" and "yy" give the last two digits of the year, three or more letters all
                // four.
                out += run >= 3 ? fmt::format("{:04}", t.year) : fmt::format("{:02}", t.year % 100);
                break;
            case 'h':
            case 'H':
                out += number(t.hour, run);
                hour = true;
                break;
            case 's':
                out += number(t.second, run);
                break;
            case '\\':  // the next character as it stands
                run = 1;
                // A final backslash with nothing after it adds nothing.
                if (i + 1 < pattern.size()) out += pattern[++i];
                hour = afterHour;
                break;
            default:  // separators and other characters as they stand
                out.append(pattern.substr(i, run));
                hour = afterHour;
                break;
        }
        afterHour = hour;
        i += run;
    }
    return out;
}

}  // namespace plat
