#pragma once
// An INI file built in memory and written whole once: sections in the order they were first
// set, keys in the order they were first set within their section. Sections and keys compare
// without case (as the monitor reads them), so "PRODUTO001" and "Produto001" are one section.
// The NFC-e request is built in one and written under a temporary name renamed into place: the
// monitor never reads a request half written.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fiscal {

class RequestIni {
public:
    // Sets a key (added at the end of its section, the section at the end of the file).
    void set(std::string_view section, std::string_view key, std::string_view value);
    // A key's value, "" when absent.
    std::string get(std::string_view section, std::string_view key) const;
    bool has(std::string_view section) const;
    // The lines of the file ("[Section]", "key=value").
    std::vector<std::string> lines() const;
    // Written whole (Windows-1252, CR LF) under a temporary name, then renamed (a till path).
    bool write(std::string_view path) const;
    void clear();

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };
    Section* find(std::string_view section);
    const Section* find(std::string_view section) const;
    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> index_;  // upper-cased name -> section
};

}  // namespace fiscal
