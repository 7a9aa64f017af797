/*
 * Two entry points on the open sale. VAI_VER_DESCONTO only primes the input box and timers,
 * leaving the amount to whoever reads the box. DESCONTAR_A_CADA_5_PRODUTOS computes the bag
 * discount, writes it to the journal, and changes the open sale only after that write succeeds.
 */
#include "sale/sale_discounts.h"

#include "journal/sale_journal.h"
#include "core/setup_index.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"

namespace till {

using plat::Amount;

void VAI_VER_DESCONTO(Context& ctx, ABERTO& sale) {
    sale.discountGranted = true;
    sale.timer("Timer5").setEnabled(false);
    sale.timer("Timer3").setEnabled(true);
    const bool percent = ctx.SETUP1.is(S1::DISCOUNT_IN_PERCENT, "P");
    sale.showStatus(percent ? input_text::DIGITE_PERC_DESCONTO : input_text::DIGITE_O_DESCONTO);
    auto& box = sale.textBox("Text1", 0);
    box.setText(percent ? "%" : "");
    selectInputText(sale);
    box.setFocus();
}

void DESCONTAR_A_CADA_5_PRODUTOS(Context& ctx, ABERTO& sale) {
    OpenSale& open = sale.openSale;
    const Amount total = open.total();
    // Integer division counts whole groups of five live items, e.g. 12 items and SETUP1 0.50 give
    // 2 x 0.50 = 1.00, truncated to cents.
    Amount discount = (Amount::fromInt(open.liveCount() / 5) * ctx.SETUP1.amount(S1::BAG_DISCOUNT)).truncated(2);
    const Amount cent = Amount::fromRaw(Amount::kScale / 100);
    // Capped one cent under the total: total 3.00 with discount 4.00 gives 2.99; a total of 0.00
    // gives a negative discount, which the next line rejects.
    if (discount >= total) discount = total - cent;
    if (discount <= Amount{}) return;
    JournalWrite written = GRAVA_VENDAS(ctx);
    if (written) written = writeToJournal(ctx, journal::bagDiscountRecord(discount, open.coupon()));
    // The channel is closed whether or not the write succeeded.
    closeJournalChannel(ctx);
    if (!written) {
        sale.showStatus(written.warning);
        return;
    }
    auto amount = [](Amount a) { return plat::PadLeft(plat::Format(a, "0.00"), 10); };
    open.applyTotalDiscount(discount, {"   -------------------------------------",
                                       "   Total da venda:            " + amount(total),
                                       "   Desconto sacola do Cliente:" + amount(discount)});
    auto& items = sale.listBox("List1");
    // Moves the list selection to its last line.
    items.setListIndex(items.listCount() - 1);
    sale.showTotal();
    sale.discountGranted = true;
}

}  // namespace till
