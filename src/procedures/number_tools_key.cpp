// The access key of the number tools and its check digit.
#include "procedures/number_tools.h"

#include "core/setup_index.h"
#include "fiscal/customer_document.h"
#include "platform/text.h"

namespace fiscal::numbers {

namespace {
bool allDigits(std::string_view s) { return !s.empty() && plat::DigitsOnly(s).size() == s.size(); }
}  // namespace

std::string DIGITO_DA_CHAVE(std::string_view text) {
    // Weights 9..2 from the right with the remainder as the digit are the same digit as weights
    // 2..9 with 11 - remainder.
    return allDigits(text) ? std::string(1, modulus11(text, 9)) : "";
}

std::string cnpjDigits(const till::Context& ctx) { return plat::DigitsOnly(ctx.SETUP0.text(till::S0::CNPJ)); }

std::string toolAccessKey(std::string_view aamm, std::string_view cnpj, int64_t series, int64_t number) {
    const std::string key = "33" + std::string(aamm) + std::string(cnpj) + kModel + plat::Format(series, "000") +
                            plat::Format(number, "000000000") + "1" + "00000012";
    return key + DIGITO_DA_CHAVE(key);
}

std::string seriesFromBox(std::string_view typed) {
    const std::string s = plat::Trim(typed);
    return s.size() <= 3 && allDigits(s) ? s : "";
}

bool keyNumberOf(std::string_view name, KeyNumber& out) {
    if (name.size() < 44 || !allDigits(name.substr(0, 44))) return false;
    out.model = std::string(name.substr(20, 2));
    out.series = plat::ValInt(name.substr(22, 3));
    out.number = plat::ValInt(name.substr(25, 9));
    return true;
}

}  // namespace fiscal::numbers
