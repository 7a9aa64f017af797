#pragma once
// The item print queue: item registration appends one line per item to the hidden list List6
// of the sale screen (layout in sale/item_lines.h), and VENDER hands the oldest line to the
// output of the till's mode. Non-fiscal mode prints the item on the receipt printer at once;
// NFC-e mode prints nothing (the note is issued at the end) but numbers the item in the counter
// file and adds it to the sale tax accumulator all the same. VENDER runs right after each
// registration and at each tick of Timer5, one line a call, so the closing can wait for an
// empty queue.
#include <deque>
#include <string>
#include <vector>

#include "platform/amount.h"
#include "startup/context.h"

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

class PrintQueue {
public:
    PrintQueue(Context& ctx, ABERTO& screen);

    // Appends a line to List6 with the item total of its registration (after the item discount).
    void add(const std::string& line, plat::Amount itemTotal);
    // Takes the oldest line to the mode's output (first letter of SETUP2[26] "S": NFC-e; else,
    // not blank: non-fiscal; blank: dropped), then deletes BAL_OK.TXT.
    void VENDER();
    void VENDA_DE_UM_ITEM_LPT1();
    void VENDA_DE_UM_ITEM_NAO_FISCAL();

    // The number in the item counter file (0 when missing or unreadable).
    static int64_t itemCounter();
    // Rewrites the item counter file with `n` (in place, not flushed: a lost counter only numbers
    // the printed items again from 1). A non-fiscal receipt opening sets it to 0.
    static void writeItemCounter(int64_t n);

private:
    struct Sent {
        int64_t number = 0;
        std::string code, description, taxCode, unit;
        plat::Amount unitPrice, quantity, discount;
    };
    // The common steps: numbers the oldest line, adds it to the sale tax accumulator and
    // rewrites the counter file. False when the queue is empty.
    bool numberOldest(Sent& sent);
    plat::Amount totalOf(const std::string& line);

    Context& ctx_;
    ABERTO& screen_;
    // The lines added and the item total of each, oldest first (List6 itself holds only text).
    std::deque<std::pair<std::string, plat::Amount>> totals_;
};

}  // namespace till
