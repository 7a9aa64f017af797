#include "sale/price_check_index.h"

#include "sale/price_check.h"
#include "sale/product_record.h"

namespace till {

namespace files = plat::files;

bool PriceCheckIndex::current(std::string_view path) const {
    if (!version_ || path != path_) return false;
    // The version alone could miss a rewrite in place of the same size within one clock tick;
    // the first line (a short read) catches a new base's stamp.
    return files::version(path) == version_ && files::textUpTo(path, "\n").value_or("") == stamp_;
}

void PriceCheckIndex::rebuild(std::string_view path) {
    path_ = std::string(path);
    byKey_.clear();
    version_ = files::version(path);
    stamp_ = files::textUpTo(path, "\n").value_or("");
    auto bytes = files::readBytes(path);
    if (!bytes) {
        version_.reset();
        bytes_.clear();
        return;
    }
    ++builds_;
    bytes_ = std::move(*bytes);
    forEachLine(bytes_, [&](std::string_view line, size_t) { byKey_[line.substr(0, 13)].push_back(line); });
}

std::vector<PriceCheckMatch> PriceCheckIndex::matches(std::string_view path, const std::string& key) {
    if (!current(path)) rebuild(path);
    std::vector<PriceCheckMatch> out;
    const auto found = byKey_.find(key);
    if (found == byKey_.end()) return out;
    for (const std::string_view line : found->second) {
        const ProductRecord record(line);
        out.push_back({record.description(), record.priceCents()});
    }
    return out;
}

PriceCheckIndex& sharedPriceCheckIndex() {
    static PriceCheckIndex index;
    return index;
}

}  // namespace till
