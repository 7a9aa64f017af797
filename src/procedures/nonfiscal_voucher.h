#pragma once
// The non-fiscal voucher printed instead of an NFC-e (SETUP2[25] "S"): Na_marra_nao, and
// Na_marra_nao_58 for a 58 mm printer (40 columns). With SETUP2[25] "L" only the monthly log is
// written. The store rows, CNPJ row and first item come from the header the sale was opened
// with; the consumer block from the customer identification (its CNPJ, else its CPF; the name;
// the address row), which is cleared afterwards.
#include <string>
#include <vector>

#include "core/context.h"

namespace till {
class ABERTO;
}

namespace fiscal {

struct VoucherContext {
    std::vector<std::string> rows;  // the item list
    int width = 60;
    bool narrow = false;            // the 58 mm voucher
    bool withoutFiscalValue = false;  // SETUP2[25] "N": "***CUPOM SEM VALOR FISCAL***"
    bool zeraAfterItems = true;     // printer modes other than "PE" from the 2nd character
    std::string stateRegistration, street, district, city, state;
    int64_t number = 0;
    std::string tillNumber, now, screenNote;
    std::string document, name, address;
};
std::vector<std::string> voucherLines(const VoucherContext& c);

void Na_marra_nao(till::Context& ctx, till::ABERTO& sale, int64_t number);
void Na_marra_nao_58(till::Context& ctx, till::ABERTO& sale, int64_t number);

}  // namespace fiscal
