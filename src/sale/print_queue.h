#pragma once
// The item print queue: item registration appends each item it sells, as the printed line
// holds it (layout in sale/item_lines.h), and VENDER hands the oldest item to the output of
// the till's mode. Non-fiscal mode prints the item on the receipt printer at once;
// NFC-e mode prints nothing (the note is issued at the end) but numbers the item in the counter
// file and adds it to the sale tax accumulator all the same. VENDER runs right after each
// registration and at each tick of Timer5, one line a call, so the closing can wait for an
// empty queue.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/amount.h"
#include "sale/item_lines.h"
#include "core/context.h"

namespace till {

class ABERTO;

// The number of the last item sent: one line, "0" when a non-fiscal receipt is opened.
inline constexpr const char* kItemCounterFile = "C:\\VARELO\\DADOS\\CONTADOR.TXT";
// The stop signal of a scale reading, deleted after every item.
inline constexpr const char* kScaleStopFile = "C:\\VARELO\\DADOS\\BAL_OK.TXT";

// Prints lines on the receipt printer of the non-fiscal mode (the printer path of the sale
// screen). A printer takes each job after the last, so a file standing for the printer keeps
// them one after another; a path that cannot be written loses the printout. A path "COMn" is
// that serial port's device (platform/serial.h), at the speed the port map gives it (abre_serial
// sets SETUP2[37]; else 9600).
void printOnPrinter(const std::string& printerPath, const std::vector<std::string>& lines);

// An item waiting for the printer: its print-queue line and the fields as that line holds them
// (code in 13, description in 20, tax code in 2, ...), the item total after its discount, and
// the item discount to print (the registration's, when the item was queued).
struct QueuedItem {
    std::string line;
    PrintQueueItem fields;
    plat::Amount total, discount;
};

class PrintQueue {
public:
    PrintQueue(Context& ctx, ABERTO& screen);

    // Queues an item by its print-queue line, with the item total of its registration (after
    // the item discount) and the registration's pending item discount.
    void add(const std::string& line, plat::Amount itemTotal);
    // The items waiting, oldest first.
    const std::deque<QueuedItem>& items() const { return items_; }
    bool empty() const { return items_.empty(); }
    // Drops the oldest item unsent.
    void dropOldest();
    // Calls `vender` (the VENDER hook) until the queue is empty, or a call takes nothing.
    void drainThrough(const std::function<void()>& vender);
    // Takes the oldest item to the mode's output (first letter of SETUP2[26] "S": NFC-e; else,
    // not blank: non-fiscal; blank: dropped), then deletes BAL_OK.TXT.
    void VENDER();
    void VENDA_DE_UM_ITEM_LPT1();
    void VENDA_DE_UM_ITEM_NAO_FISCAL();

    // The number in the item counter file (0 when missing or unreadable).
    static int64_t itemCounter();
    // Rewrites the item counter file with `n` (in place, not flushed: a lost counter only numbers
    // the printed items again from 1). A non-fiscal receipt opening sets it to 0.
    static void writeItemCounter(int64_t n);

    // The printer check found no paper: the total line shows "SEM PAPEL" and no item is
    // registered until the total is shown again (the refused item does that).
    void setOutOfPaper(bool out);
    bool outOfPaper() const { return outOfPaper_; }

private:
    struct Sent {
        int64_t number = 0;
        std::string code, description, taxCode, unit;
        plat::Amount unitPrice, quantity, discount;
    };
    // The common steps: numbers the oldest item, adds it to the sale tax accumulator and
    // rewrites the counter file. False when the queue is empty.
    bool numberOldest(Sent& sent);

    Context& ctx_;
    ABERTO& screen_;
    std::deque<QueuedItem> items_;
    bool outOfPaper_ = false;
};

}  // namespace till
