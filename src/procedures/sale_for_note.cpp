/*
 * Turns the recovery copy's lines into a SaleForNote. readSaleForNote walks the lines up to the
 * end marker. It takes each item line together with the quantity line after it, and also a
 * discount or club line when there is one. The sale total is read two lines after the marker. Any
 * unreadable part sets fault instead of throwing.
 */
#include "procedures/sale_for_note.h"

#include "platform/files.h"
#include "platform/text.h"
#include "sale/recovery_copy.h"

namespace fiscal {

using plat::Amount;
using plat::Mid;

namespace {

// An item line has four digits forming a number above 0, a space in column 5 and "-" in column 18,
// between the code and its check digit.
bool isItemLine(const std::string& line) {
    const std::string number = plat::Left(line, 4);
    return plat::Len(number) == 4 && plat::DigitsOnly(number) == number && plat::ValInt(number) > 0 &&
           Mid(line, 5, 1) == " " && Mid(line, 18, 1) == "-";
}

std::optional<Amount> number(const std::string& line, long from, long length) {
    return Amount::parse(plat::Trim(Mid(line, from, length)));
}

}  // namespace

SaleForNote readSaleForNote(const std::optional<std::vector<std::string>>& lines) {
    SaleForNote sale;
    if (!lines) {
        sale.fault = kNoSaleCopy;
        return sale;
    }
    const auto& l = *lines;
    bool ended = false;
    for (size_t i = 0; i < l.size(); ++i) {
        if (plat::Left(l[i], 3) == till::kRecoveryCopyEnd) {
            // A total that is missing or does not parse breaks the loop with ended false, which
            // reports kSaleCopyCut.
            const auto total = i + 2 < l.size() ? Amount::parse(plat::Trim(l[i + 2])) : std::nullopt;
            if (!total) break;
            sale.total = *total;
            ended = true;
            break;
        }
        if (!isItemLine(l[i])) continue;
        const std::string mark = Mid(l[i], 43, 4);
        // The removed item's quantity line then fails isItemLine and is passed over.
        if (mark == "EXCL") continue;
        NoteItem item;
        item.code12 = plat::Trim(Mid(l[i], 6, 12));
        item.code = item.code12 + Mid(l[i], 19, 1);
        item.discounted = mark == "DESC";
        const std::string qtyLine = i + 1 < l.size() ? l[i + 1] : "";
        const auto quantity = number(qtyLine, 1, 12);
        const auto unit = number(qtyLine, 16, 9);
        const auto total = number(qtyLine, 32, 9);
        std::optional<Amount> after = total;
        const std::string next = i + 2 < l.size() ? l[i + 2] : "";
        // The discount line's last 10 characters: with a length of 40, this is columns 31-40.
        if (item.discounted) after = number(next, plat::Len(next) - 9, 10);
        else if (plat::Right(plat::RTrim(next), 9) == "TDESCONTO") after = number(next, 29, 12);
        // A quantity above zero also keeps the division in the unit price below from dividing by
        // zero.
        if (!quantity || *quantity <= Amount() || !unit || !total || !after) {
            sale.fault = kGarbledItem + item.code;
            return sale;
        }
        item.quantity = *quantity;
        item.total = *after;
        // When the discount changed the total, the unit price is derived from it: an
        // after-discount total of 9.00 over quantity 2 gives 4.50.
        item.unitPrice = after == total ? *unit : *after / *quantity;
        sale.items.push_back(item);
        // Only the quantity line is skipped; a discount or club line is then passed over by
        // isItemLine.
        ++i;  // the quantity line
    }
    // A missing end takes precedence over an empty item list.
    if (!ended) sale.fault = kSaleCopyCut;
    else if (sale.items.empty()) sale.fault = kNoItems;
    return sale;
}

SaleForNote readSaleForNote() { return readSaleForNote(plat::files::readLines(till::kRecoveryCopy)); }

}  // namespace fiscal
