#include "sale/print_queue.h"

#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/item_lines.h"
#include "startup/setup_index.h"

namespace till {

namespace files = plat::files;
using plat::Amount;

PrintQueue::PrintQueue(Context& ctx, ABERTO& screen) : ctx_(ctx), screen_(screen) {}

void PrintQueue::add(const std::string& line, Amount itemTotal) {
    screen_.listBox("List6").addItem(line);
    totals_.emplace_back(line, itemTotal);
}

void PrintQueue::VENDER() {
    screen_.timer("Timer5").setEnabled(true);
    auto& queue = screen_.listBox("List6");
    if (queue.listCount() > 0) {
        if (ctx_.SETUP2.startsWith(S2::PRINTER_MODE, "S")) VENDA_DE_UM_ITEM_LPT1();
        else if (!plat::Trim(ctx_.SETUP2.text(S2::PRINTER_MODE)).empty()) VENDA_DE_UM_ITEM_NAO_FISCAL();
        if (queue.listCount() > 0) {
            if (!totals_.empty() && totals_.front().first == queue.item(0)) totals_.pop_front();
            queue.removeItem(0);
        }
    }
    (void)files::remove(kScaleStopFile);  // absent is the usual case
}

int64_t PrintQueue::itemCounter() {
    const auto line = files::firstLine(kItemCounterFile);
    return line ? plat::ValInt(*line) : 0;
}

Amount PrintQueue::totalOf(const std::string& line) {
    // Lines that left List6 some other way (a cleared list) are dropped on the way.
    while (!totals_.empty() && totals_.front().first != line) totals_.pop_front();
    return totals_.empty() ? screen_.registration.lastItemTotal : totals_.front().second;
}

bool PrintQueue::numberOldest(Sent& sent) {
    auto& timer5 = screen_.timer("Timer5");
    timer5.setEnabled(false);
    auto& queue = screen_.listBox("List6");
    if (queue.listCount() == 0) {
        timer5.setEnabled(true);
        return false;
    }
    const std::string line = queue.item(0);
    const PrintQueueItem item = parsePrintQueueLine(line);
    sent.code = item.code;
    sent.description = item.description;
    sent.taxCode = item.taxCode;
    sent.unit = item.unit;
    sent.quantity = item.quantity;
    sent.unitPrice = item.unitPrice;
    sent.discount = screen_.registration.itemDiscount;
    if (sent.discount > Amount{}) sent.unitPrice = sent.unitPrice - sent.discount;
    // Only items whose tax code is a number above 0 count; each term is cut to two decimals.
    const Amount rate = plat::ValAmount(item.taxCode);
    if (rate > Amount{}) {
        const Amount term = (rate * totalOf(line) / Amount::fromInt(100)).truncated(2);
        screen_.saleTaxAccumulator += term;
    }
    sent.number = itemCounter() + 1;
    writeItemCounter(sent.number);
    return true;
}

void PrintQueue::writeItemCounter(int64_t n) { (void)files::overwriteLines(kItemCounterFile, {std::to_string(n)}); }  // a display counter: harmless if lost; failure logged

void printOnPrinter(const std::string& printerPath, const std::vector<std::string>& lines) {
    // Nothing is flushed: a printer keeps no copy either, and the journal holds the sale.
    (void)files::appendLines(printerPath, lines, files::Flush::None);  // the journal holds the sale; a lost printer line is logged
}

void PrintQueue::VENDA_DE_UM_ITEM_LPT1() {
    Sent sent;
    if (!numberOldest(sent)) return;
    screen_.registration.itemDiscount = Amount{};
    screen_.timer("Timer5").setEnabled(true);
}

void PrintQueue::VENDA_DE_UM_ITEM_NAO_FISCAL() {
    Sent sent;
    if (!numberOldest(sent)) return;
    const std::string amount = plat::PadLeft(plat::Format(sent.quantity * sent.unitPrice, "0.00"), 10);
    std::vector<std::string> lines = {
        plat::Format(sent.number, "000") + " " + sent.code + " " + sent.description,
        plat::PadLeft(plainNumber(sent.quantity), 10) + " " + plat::PadRight(sent.unit, 3) + " x " +
            plat::PadRight(plat::Trim(plat::Format(sent.unitPrice, "0.00")), 10) + plat::PadRight(sent.taxCode, 2) + " " +
            amount,
    };
    if (sent.discount > Amount{})
        lines.push_back("        DESCONTO DE:  " + plat::PadLeft(plat::Format(sent.discount, "0.00"), 7) + " " + amount);
    // An item whose printout was lost still counts as sent.
    printOnPrinter(screen_.printerPath, lines);
    screen_.registration.itemDiscount = Amount{};
    screen_.timer("Timer5").setEnabled(true);
}

}  // namespace till
