/*
 * Keeps sections in a vector in the order they were first set, and index_ maps each upper-cased
 * section name to its position there, so section lookups ignore case. Keys live in their section's
 * own vector and are found by a scan that also ignores case. set creates the section and the key
 * on first use and only overwrites the value after that. lines() renders that order as "[name]"
 * and "key=value", and write passes those lines to the atomic line writer. Pointers returned by
 * find stay valid only until a new section is added, because push_back may move the vector.
 */
#include "fiscal/request_ini.h"

#include <algorithm>

#include "platform/files.h"

namespace fiscal {

namespace {
std::string upper(std::string_view s) {
    std::string u(s);
    // Only ASCII letters are upper-cased; bytes of 128 and above pass unchanged, so accented
    // letters that differ in case stay different.
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char c) { return char(c >= 'a' && c <= 'z' ? c - 32 : c); });
    return u;
}
bool sameKey(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return (x >= 'a' && x <= 'z' ? x - 32 : x) == (y >= 'a' && y <= 'z' ? y - 32 : y);
           });
}
}  // namespace

RequestIni::Section* RequestIni::find(std::string_view section) {
    const auto it = index_.find(upper(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

const RequestIni::Section* RequestIni::find(std::string_view section) const {
    const auto it = index_.find(upper(section));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

void RequestIni::set(std::string_view section, std::string_view key, std::string_view value) {
    Section* s = find(section);
    if (!s) {
        // The index is recorded before push_back, so sections_.size() is the new section's
        // position.
        index_.emplace(upper(section), sections_.size());
        // The section keeps the name it was first given; later sets with other case reuse it
        // without renaming it.
        sections_.push_back({std::string(section), {}});
        s = &sections_.back();
    }
    for (auto& [k, v] : s->keys)
        if (sameKey(k, key)) {
            // An existing key keeps its position and first spelling; only its value changes.
            v = value;
            return;
        }
    s->keys.emplace_back(std::string(key), std::string(value));
}

std::string RequestIni::get(std::string_view section, std::string_view key) const {
    if (const Section* s = find(section))
        for (const auto& [k, v] : s->keys)
            if (sameKey(k, key)) return v;
    // An absent section and an absent key give the same empty result.
    return "";
}

bool RequestIni::has(std::string_view section) const { return find(section) != nullptr; }

std::vector<std::string> RequestIni::lines() const {
    std::vector<std::string> out;
    for (const auto& s : sections_) {
        out.push_back("[" + s.name + "]");
        for (const auto& [k, v] : s.keys) out.push_back(k + "=" + v);
    }
    return out;
}

bool RequestIni::write(std::string_view path) const { return plat::files::writeLinesAtomic(path, lines()); }

void RequestIni::clear() {
    sections_.clear();
    index_.clear();
}

}  // namespace fiscal
