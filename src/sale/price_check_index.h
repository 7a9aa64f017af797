#pragma once
// The price check's index of a product base file: records by their first 13 bytes, built when
// the file is first searched and again only when the file changes (its version or its first
// line), so a scan costs a look-up instead of a read of the whole base.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files.h"

namespace till {

struct PriceCheckMatch;

class PriceCheckIndex {
public:
    // The records of the base at `path` whose first 13 bytes (Windows-1252) equal `key`, in
    // file order; empty when the file cannot be read.
    std::vector<PriceCheckMatch> matches(std::string_view path, const std::string& key);
    // How many times a base was read and indexed (for tests and benchmarks).
    int builds() const { return builds_; }

private:
    bool current(std::string_view path) const;
    void rebuild(std::string_view path);

    std::string path_;
    std::optional<plat::files::Version> version_;
    std::string stamp_;
    std::string bytes_;  // the base as read; the index points into it
    std::unordered_map<std::string_view, std::vector<std::string_view>> byKey_;  // record lines by code
    int builds_ = 0;
};

// The one index the price-check screens share.
PriceCheckIndex& sharedPriceCheckIndex();

}  // namespace till
