#pragma once
// The copy of the last closed sale that a receipt cancellation works on,
// C:\VARELO\DADOS\ULTIMO_PARA_CANCELAR.TXT: the sale's on-screen receipt (header with its "COO:"
// row, items, closing lines), then "FIM", the item count, the total and the tax accumulator, in
// the form of the recovery copy TEMP.TXT (sale/recovery_copy.h). The NFC-e emission copies
// TEMP.TXT there; a non-fiscal closing writes it from the open sale.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/amount.h"

namespace till {

class OpenSale;

// Writes the copy of a closed sale (whole, under a temporary name). False when it could not be
// written (in the problems log; the sale then cannot be cancelled).
bool keepLastSaleForCancellation(const OpenSale& sale);

struct LastSale {
    std::vector<std::string> lines;  // the receipt lines (those before "FIM"; all of them without one)
    int64_t coupon = 0;              // the number of the "COO:" row; 0 when there is none
    std::optional<plat::Amount> total;  // after "FIM"; nullopt when the copy has no such part
};
// The copy read back; nullopt when it is missing or cannot be read.
std::optional<LastSale> readLastSale();
// The receipt number of a "COO:" row among `lines`; 0 when none holds a number.
int64_t couponOfReceipt(const std::vector<std::string>& lines);

}  // namespace till
