#include "payment/last_sale_copy.h"

#include "platform/files.h"
#include "platform/text.h"
#include "sale/open_sale.h"
#include "sale/recovery_copy.h"
#include "sale/sale_screen_files.h"

namespace till {

bool keepLastSaleForCancellation(const OpenSale& sale) {
    const RecoveryCopy copy = sale.recoveryCopy();
    // Not flushed: the journal (flushed) holds the sale; after a power cut a copy found damaged
    // only stops the cancellation of this receipt, with its message.
    return plat::files::writeLines(kLastToCancelFile,
                                   recoveryCopyLines(copy.itemLines, copy.QTD_ITENS, copy.TOTAL_DA_VENDA,
                                                     copy.saleTaxAccumulator),
                                   plat::files::Flush::None);
}

int64_t couponOfReceipt(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        const size_t at = line.find("COO:");
        if (at == std::string::npos) continue;
        const std::string number = plat::Trim(line.substr(at + 4));
        if (!number.empty() && plat::IsNumeric(number)) return plat::ValInt(number);
    }
    return 0;
}

std::optional<LastSale> readLastSale() {
    const auto lines = plat::files::readLines(kLastToCancelFile);
    if (!lines) return std::nullopt;
    LastSale last;
    if (const auto copy = parseRecoveryCopy(*lines)) {
        last.lines = copy->itemLines;
        last.total = copy->TOTAL_DA_VENDA;
    } else {
        last.lines = *lines;
    }
    last.coupon = couponOfReceipt(last.lines);
    return last;
}

}  // namespace till
