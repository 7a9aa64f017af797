/*
 * Reads and edits INI text held as lines: findSection finds a section's line range by case-folded
 * name, findKey finds a key inside it, and iniRead and iniWrite build on both. LER_INI reads one
 * value from a file; IniEdit loads a file once, applies set calls to lines_ in memory and writes
 * them back whole through save or saveUnflushed. GRAVAR_INI and GRAVAR_INI_SEM_FLUSH are one-key
 * IniEdit sessions.
 */
#include "platform/ini.h"

#include <optional>

#include "platform/encoding.h"
#include "platform/files.h"

namespace plat {

namespace {

// Values read are cut to this many characters, not bytes (see firstChars).
constexpr std::size_t kMaxValueChars = 255;

std::string_view trimBlanks(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// The name of a section header line "[name]".
std::optional<std::string_view> sectionOf(std::string_view line) {
    const auto t = trimBlanks(line);
    if (!t.starts_with('[')) return std::nullopt;
    // A header needs a ']'; text after the first one is ignored, so "[a] x" names section a.
    const auto close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return trimBlanks(t.substr(1, close - 1));
}

// The key of a "key=value" line; comments (";") and other lines have none.
std::optional<std::string_view> keyOf(std::string_view line) {
    const auto t = trimBlanks(line);
    // A line starting with '[' is never a key, even when it holds '='.
    if (t.starts_with(';') || t.starts_with('[')) return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return trimBlanks(t.substr(0, eq));
}

// Lines [begin, end) of the first section with this name.
struct Section {
    std::size_t begin, end;
};

std::optional<Section> findSection(const std::vector<std::string>& lines, std::string_view name) {
    const std::string wanted = foldCase(name);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto s = sectionOf(lines[i]);
        if (!s || foldCase(*s) != wanted) continue;
        // The section ends at the next header or the last line; a later section of the same name
        // is never reached.
        std::size_t end = i + 1;
        while (end < lines.size() && !sectionOf(lines[end])) ++end;
        return Section{i + 1, end};
    }
    return std::nullopt;
}

std::optional<std::size_t> findKey(const std::vector<std::string>& lines, Section s, std::string_view key) {
    const std::string wanted = foldCase(key);
    for (std::size_t i = s.begin; i < s.end; ++i) {
        const auto k = keyOf(lines[i]);
        if (k && foldCase(*k) == wanted) return i;
    }
    return std::nullopt;
}

// As Windows does, a value in matching quotes loses them.
std::string_view unquote(std::string_view v) {
    // Only a pair of the same quote goes: "x' stays as it is.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::string firstChars(std::string_view s, std::size_t count) {
    std::size_t pos = 0;
    // Steps by each character's UTF-8 length from utf8At, so the cut never splits a multi-byte
    // character.
    for (std::size_t n = 0; n < count && pos < s.size(); ++n) pos += utf8At(s, pos).size;
    return std::string(s.substr(0, pos));
}

}  // namespace

std::string iniRead(const std::vector<std::string>& lines, std::string_view section, std::string_view key) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (key.empty()) return {};
    const auto s = findSection(lines, section);
    if (!s) return {};
    const auto k = findKey(lines, *s, key);
    if (!k) return {};
    const std::string_view line = lines[*k];
    // The value is all after the first '=', so "a=b=c" reads "b=c"; trimming comes before
    // unquoting, so blanks inside quotes stay.
    const auto value = unquote(trimBlanks(line.substr(line.find('=') + 1)));
    return firstChars(value, kMaxValueChars);
}

void iniWrite(std::vector<std::string>& lines, std::string_view section, std::string_view key,
              std::string_view value) {
    section = trimBlanks(section);
    key = trimBlanks(key);
    if (key.empty()) return;
    const std::string entry = std::string(key) + "=" + std::string(value);
    const auto s = findSection(lines, section);
    if (!s) {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
        return;
    }
    if (const auto k = findKey(lines, *s, key)) {
        // Keep the line as written up to its value: indentation, the key's case, blanks after "=".
        std::string& line = lines[*k];
        // Keeps all before the old value's first non-blank, so "Key = old" becomes "Key = new"; a
        // blank old value is replaced from the line's end.
        auto valueStart = line.find_first_not_of(" \t", line.find('=') + 1);
        if (valueStart == std::string::npos) valueStart = line.size();
        line = line.substr(0, valueStart) + std::string(value);
        return;
    }
    std::size_t at = s->end;
    while (at > s->begin && trimBlanks(lines[at - 1]).empty()) --at;
    lines.insert(lines.begin() + std::ptrdiff_t(at), entry);
}

std::string LER_INI(std::string_view section, std::string_view key, std::string_view file) {
    // Any exception while reading or parsing reads as an empty value.
    try {
        const auto lines = files::readLines(file);
        return lines ? iniRead(*lines, section, key) : std::string();
    } catch (...) {
        return {};
    }
}

IniEdit::IniEdit(std::string_view file) : file_(file) {
    try {
        if (auto existing = files::readLines(file)) lines_ = std::move(*existing);
        else readable_ = !files::exists(file);  // missing: created on save; unreadable: left alone
    } catch (...) {
        readable_ = false;
    }
}

std::string IniEdit::get(std::string_view section, std::string_view key) const {
    return iniRead(lines_, section, key);
}

void IniEdit::set(std::string_view section, std::string_view key, std::string_view value) {
    // An exception from the edit is swallowed, so set never throws.
    try {
        iniWrite(lines_, section, key, value);
    } catch (...) {
    }
}

std::vector<std::string> IniEdit::keys(std::string_view section) const {
    std::vector<std::string> out;
    // Lines such as "=x" have an empty key and are skipped.
    if (const auto s = findSection(lines_, trimBlanks(section)))
        for (std::size_t i = s->begin; i < s->end; ++i)
            if (const auto k = keyOf(lines_[i]); k && !k->empty()) out.emplace_back(*k);
    return out;
}

// When the file existed but could not be read, nothing is written, so it is not replaced by the
// edited copy.
bool IniEdit::save() const { return readable_ && files::writeLinesAtomic(file_, lines_); }

bool GRAVAR_INI(std::string_view section, std::string_view key, std::string_view value,
                std::string_view file) {
    IniEdit ini(file);
    ini.set(section, key, value);
    return ini.save();
}

bool GRAVAR_INI_SEM_FLUSH(std::string_view section, std::string_view key, std::string_view value,
                          std::string_view file) {
    IniEdit ini(file);
    ini.set(section, key, value);
    return ini.saveUnflushed();
}

bool IniEdit::saveUnflushed() const { return readable_ && files::writeLines(file_, lines_, files::Flush::None); }

}  // namespace plat
