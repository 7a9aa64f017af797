#include "sale/print_queue.h"

#include "platform/number_bounds.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/serial.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/item_lines.h"
#include "sale/item_registration.h"
#include "core/setup_index.h"

namespace till {

namespace files = plat::files;
using plat::Amount;

PrintQueue::PrintQueue(Context& ctx, ABERTO& screen) : ctx_(ctx), screen_(screen) {}

void PrintQueue::add(const std::string& line, Amount itemTotal) {
    items_.push_back({line, parsePrintQueueLine(line), itemTotal, screen_.registration.itemDiscount});
}

void PrintQueue::dropOldest() {
    if (!items_.empty()) items_.pop_front();
}

void PrintQueue::drainThrough(const std::function<void()>& vender) {
    while (!items_.empty() && vender) {
        const size_t before = items_.size();
        vender();
        if (items_.size() >= before) break;  // a printer that takes nothing
    }
}

void PrintQueue::setOutOfPaper(bool out) {
    outOfPaper_ = out;
    if (out) screen_.label("Label3", 0).setText(item_text::SEM_PAPEL);
}

void PrintQueue::VENDER() {
    screen_.timer("Timer5").setEnabled(true);
    if (!items_.empty()) {
        if (ctx_.SETUP2.startsWith(S2::PRINTER_MODE, "S")) VENDA_DE_UM_ITEM_LPT1();
        else if (!plat::Trim(ctx_.SETUP2.text(S2::PRINTER_MODE)).empty()) VENDA_DE_UM_ITEM_NAO_FISCAL();
        dropOldest();
    }
    (void)files::remove(kScaleStopFile);  // absent is the usual case
}

int64_t PrintQueue::itemCounter() {
    const auto line = files::firstLine(kItemCounterFile);
    if (!line) return 0;
    const auto count = plat::bounds::fileCount(*line);
    // A damaged counter counts as an unreadable one: from 0.
    if (!count) plat::bounds::reportDamagedValue(kItemCounterFile, "contador de itens", *line);
    return count.value_or(0);
}

bool PrintQueue::numberOldest(Sent& sent) {
    auto& timer5 = screen_.timer("Timer5");
    timer5.setEnabled(false);
    if (items_.empty()) {
        timer5.setEnabled(true);
        return false;
    }
    const QueuedItem& queued = items_.front();
    const PrintQueueItem& item = queued.fields;
    sent.code = item.code;
    sent.description = item.description;
    sent.taxCode = item.taxCode;
    sent.unit = item.unit;
    sent.quantity = item.quantity;
    sent.unitPrice = item.unitPrice;
    sent.discount = queued.discount;
    if (sent.discount > Amount{}) sent.unitPrice = sent.unitPrice - sent.discount;
    // Only items whose tax code is a number above 0 count; each term is cut to two decimals.
    const Amount rate = plat::ValAmount(item.taxCode);
    if (rate > Amount{}) screen_.openSale.addTax((rate * queued.total / Amount::fromInt(100)).truncated(2));
    sent.number = itemCounter() + 1;
    writeItemCounter(sent.number);
    return true;
}

void PrintQueue::writeItemCounter(int64_t n) { (void)files::overwriteLines(kItemCounterFile, {std::to_string(n)}); }  // a display counter: harmless if lost; failure logged

void printOnPrinter(const std::string& printerPath, const std::vector<std::string>& lines) {
    // A serial printer (COMn): its port's device, at the speed the port map gives it.
    if (const auto port = plat::serialPortOfPath(printerPath)) {
        std::string status, bytes;
        const auto serial = plat::SerialPort::open(plat::serialDevice(*port), plat::serialSpeed(*port, 9600), status);
        for (const auto& line : lines) bytes += plat::utf8ToCp1252(line) + "\r\n";
        if (serial) serial->send(bytes);
        return;
    }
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
