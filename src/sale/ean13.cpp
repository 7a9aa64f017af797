/*
 * Computes the EAN-13 check digit: an all-digit code is padded to 12 digits, then summed with
 * alternating weights.
 */
#include "sale/ean13.h"

#include "platform/text.h"

namespace till {

std::string DIGITOVERIFICADOR(std::string_view code) {
    std::string text = plat::Trim(code);
    if (text.empty()) return "";
    if (text.find_first_not_of("0123456789") == std::string::npos && text.size() < 12)
        text.insert(0, 12 - text.size(), '0');
    int sum = 0;
    for (size_t i = 0; i < 12 && i < text.size(); ++i) {
        const int d = text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : 0;
        sum += i % 2 == 1 ? 3 * d : d;
    }
    // Example: a sum of 89 gives (10 - 9) % 10 = 1; a sum of 90 gives 0 through the outer modulo.
    return std::to_string((10 - sum % 10) % 10);
}

}  // namespace till
