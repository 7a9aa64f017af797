#include "platform/number_bounds.h"

#include "platform/problems_log.h"
#include "platform/text.h"

namespace plat::bounds {

std::optional<Amount> fileAmount(std::string_view text, Amount largest) {
    // Too many digits read as the ends of the range, which no limit reaches.
    const Amount v = ValAmount(text);
    if (v > largest || v < -largest) return std::nullopt;
    return v;
}

std::optional<int64_t> fileCount(std::string_view text, int64_t largest) {
    const int64_t v = ValInt(text);
    if (v < 0 || v > largest) return std::nullopt;
    return v;
}

std::string damagedValueText(std::string_view file, std::string_view what, std::string_view text) {
    return "VALOR DANIFICADO EM " + std::string(file) + " (" + std::string(what) + "): " + Trim(text);
}

std::string reportDamagedValue(std::string_view file, std::string_view what, std::string_view text) {
    std::string line = damagedValueText(file, what, text);
    (void)problems::note(line);  // a log that cannot be written is lost; the caller goes on
    return line;
}

}  // namespace plat::bounds
