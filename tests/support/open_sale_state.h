#pragma once
// Puts the open sale of the sale screen in a given state for a test, through the sale's own
// operations (as a recovery copy read back would leave it).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/amount.h"
#include "sale/open_sale.h"

namespace test_support {

// A sale of `items` numbered items and `total`, whose receipt shows `lines`.
inline void putSale(till::OpenSale& sale, plat::Amount total, int64_t items, std::vector<std::string> lines = {}) {
    sale.restore({std::move(lines), items, total, plat::Amount{}});
}

// The same sale with another total.
inline void setTotal(till::OpenSale& sale, plat::Amount total) {
    till::RecoveryCopy copy = sale.recoveryCopy();
    copy.TOTAL_DA_VENDA = total;
    sale.restore(copy);
}

}  // namespace test_support
