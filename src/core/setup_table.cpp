/*
 * Loads a line-based setup file into a bounded table of 1-based text cells and reads typed values
 * back out of it. readSetupLines splits the file text on CR, LF or CRLF. load passes those lines
 * to loadLines, which can take the first line as a stamp and keeps at most kCapacity cells. Every
 * reader goes through raw, which returns a shared empty string for out-of-range indices, and then
 * trims, uppercases or parses the cell as the key asks.
 */
#include "core/setup_table.h"

#include <cassert>

#include "platform/files.h"
#include "platform/text.h"

namespace till {

std::optional<std::vector<std::string>> readSetupLines(std::string_view path) {
    const auto text = plat::files::readText(path);
    if (!text) return std::nullopt;
    const std::string_view t = *text;
    std::vector<std::string> lines;
    // A trailing line break adds no empty last line, because the loop stops once start reaches the
    // end.
    for (size_t start = 0; start < t.size();) {
        const size_t end = t.find_first_of("\r\n", start);
        lines.emplace_back(t.substr(start, end == std::string_view::npos ? t.size() - start : end - start));
        if (end == std::string_view::npos) break;
        // CRLF counts as one break, so "a\r\nb" gives two lines, while a lone CR or LF advances by
        // one.
        start = end + (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

std::string firstSetupLine(std::string_view path) {
    return plat::files::textUpTo(path, "\r\n").value_or("");
}

SetupTable::SetupTable(Table which, bool skipStamp) : which_(which), skipStamp_(skipStamp) {}

bool SetupTable::load(std::string_view path) {
    auto lines = readSetupLines(path);
    if (!lines) {
        clear();
        return false;
    }
    loadLines(*lines);
    return true;
}

void SetupTable::loadLines(const std::vector<std::string>& lines) {
    clear();
    size_t first = 0;
    if (skipStamp_) {
        if (!lines.empty()) stamp_ = lines[0];
        first = 1;
    }
    for (size_t i = first; i < lines.size() && cells_.size() < kCapacity; ++i) cells_.push_back(lines[i]);
}

void SetupTable::clear() {
    stamp_.clear();
    cells_.clear();
}

const std::string& SetupTable::raw(int index) const {
    static const std::string empty;
    if (index < 1 || index > static_cast<int>(cells_.size())) return empty;
    return cells_[static_cast<size_t>(index - 1)];
}

void SetupTable::set(int index, std::string value) {
    if (index < 1 || index > kCapacity) return;
    // Growing fills the gap with empty strings, so setting index 5 on a two-cell table also
    // creates empty cells 3 and 4.
    if (static_cast<int>(cells_.size()) < index) cells_.resize(static_cast<size_t>(index));
    cells_[static_cast<size_t>(index - 1)] = std::move(value);
}

std::string SetupTable::text(const SetupKey& k) const {
    assert(k.table == which_);
    const std::string& v = raw(k.index);
    switch (k.read) {
    case Read::Raw: return v;
    case Read::Trim: return plat::Trim(v);
    case Read::Upper: return plat::UCase(plat::Trim(v));
    // Number keys come back as trimmed text; number, integer and amount do the parsing.
    case Read::Number: return plat::Trim(v);
    }
    return v;
}

double SetupTable::number(const SetupKey& k) const { return plat::Val(plat::Trim(raw(k.index))); }
int64_t SetupTable::integer(const SetupKey& k) const { return plat::ValInt(plat::Trim(raw(k.index))); }
plat::Amount SetupTable::amount(const SetupKey& k) const { return plat::ValAmount(plat::Trim(raw(k.index))); }

bool SetupTable::is(const SetupKey& k, std::string_view value) const { return text(k) == value; }

bool SetupTable::startsWith(const SetupKey& k, std::string_view prefix) const {
    // rfind starting at position 0 can only match at the start, so this tests for the prefix
    // without scanning the rest.
    return text(k).rfind(prefix, 0) == 0;
}

}  // namespace till
