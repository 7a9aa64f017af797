// The journal's last sale as a restart reads it: open or closed, its items, start and number,
// and the payment of its closing records.
#include <gtest/gtest.h>

#include "platform/text.h"
#include "sale/sale_reconcile.h"

namespace {

using Lines = std::vector<std::string>;
// In this item record, fields 04 and 05 give the sale start, "04/03/2026 10:00:00", and
// NUM_CUPOM=12 gives the coupon number.
const std::string kItem = "062,#017891910588138#0227.90#031.000#0410:00#0504/03/2026#0627.90#07000012#08ARROZ##10#0.000##11#NUM_CUPOM=12##12#";

// "MAQ 1#" opens a sale. The MPDINHEIRO, MPTROCO and MPTOTAL_CUPOM records fill cash, change and
// total. In the last case, a second "MAQ 1#" after a closed sale gives an open sale with no items
// and zero figures.
TEST(LastJournalSale, OpenClosedAndItsFigures) {
    struct Case {
        const char* name;
        Lines records;
        bool found, closed;
        size_t items;
        const char* total;
        const char* cash;
        const char* change;
    };
    const std::vector<Case> cases = {
        {"no sale", {"SA:04/03/2026 09:00:00 CX:01 SANGRIA:      5.00#OPERADOR:1"}, false, false, 0, "0", "0", "0"},
        {"open", {"MAQ 1#", kItem}, true, false, 1, "0", "0", "0"},
        {"closed with change",
         {"MAQ 1#", kItem, "011#0127.90#0210:00#0304/03/2026#MPDINHEIRO#OPERADOR:1",
          "011#0122.10#0210:00#0304/03/2026#MPTROCO#OPERADOR:1", "099#0127.90#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:1",
          "CLIENTE04/03/2026"},
         true, true, 1, "27.90", "27.90", "22.10"},
        {"the last of two", {"MAQ 1#", kItem, "099#0127.90#02#03#MPTOTAL_CUPOM#OPERADOR:1", "CLIENTE04/03/2026", "MAQ 1#"},
         true, false, 0, "0", "0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = till::lastJournalSale(c.records);
        ASSERT_EQ(s.has_value(), c.found);
        if (!s) continue;
        EXPECT_EQ(s->closed, c.closed);
        EXPECT_EQ(s->itemRecords.size(), c.items);
        EXPECT_EQ(s->payment.total, plat::ValAmount(c.total));
        EXPECT_EQ(s->payment.cash, plat::ValAmount(c.cash));
        EXPECT_EQ(s->payment.change, plat::ValAmount(c.change));
        // Start and coupon come from the item records, so they are checked only when the sale has
        // any.
        if (c.items > 0) {
            EXPECT_EQ(s->start, "04/03/2026 10:00:00");
            EXPECT_EQ(s->coupon, 12);
        }
    }
}

}  // namespace
