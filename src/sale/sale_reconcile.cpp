// The recovery copy reconciled with the day's journal at a restart.
#include "sale/sale_reconcile.h"

#include <algorithm>

#include "journal/journal_file.h"
#include "journal/journal_paths.h"
#include "journal/journal_records.h"
#include "journal/sale_journal.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/recovery_copy.h"
#include "sale/sale_screen_files.h"
#include "core/setup_index.h"

namespace till {

using plat::Amount;
namespace files = plat::files;

namespace {

// The text of a tagged field: from after `tag` to the next "#" (or the end).
std::string field(const std::string& record, std::string_view tag) {
    const size_t at = record.find(tag);
    if (at == std::string::npos) return {};
    const size_t from = at + tag.size();
    return record.substr(from, record.find('#', from) - from);
}

// A closing record's amount and tender: "011#01<amount>#02..#03..#MP<tender>#OPERADOR:..".
void addClosingRecord(const std::string& r, journal::SalePayment& p) {
    const Amount amount = plat::ValAmount(field(r, "#01"));
    if (r.starts_with("099#")) {
        p.total = amount;
        return;
    }
    const std::string tender = field(r, "#MP");
    if (tender == "TROCO") p.change = amount;
    else if (tender == journal::kCash) p.cash += amount;
    else if (tender == journal::kCard) p.card += amount;
    else if (tender == journal::kCheque) p.cheque += amount;
    else if (tender == journal::kTicket) p.ticket += amount;
    else {
        p.other += amount;
        p.modalities.push_back({tender, amount});
    }
}

// "NUM_CUPOM=<n>" of an item record.
int64_t couponOf(const std::string& r) {
    const size_t at = r.find("NUM_CUPOM=");
    if (at == std::string::npos) return 0;
    return plat::ValInt(r.substr(at + 10, r.find('#', at) - at - 10));
}

std::string totalsFileOf(const ABERTO& sale, const plat::DateTime& now) {
    return sale.runningTotalsFile.empty() ? journal::runningTotalsFile(now) : sale.runningTotalsFile;
}
std::string customers(const std::string& totalsFile) {
    return plat::Trim(journal::RunningTotals(totalsFile).text(journal::totals::CLIENTES, journal::totals::CLIENTES));
}

// The figures noted by markClosingStart for this sale; nullopt when the mark is of another.
struct ClosingMark {
    Amount cash;
    std::string customers;
};
std::optional<ClosingMark> closingMark(int64_t coupon) {
    const auto lines = files::readLines(kClosingMark);
    if (!lines || lines->size() < 3 || plat::ValInt((*lines)[0]) != coupon) return std::nullopt;
    return ClosingMark{plat::ValAmount((*lines)[1]), (*lines)[2]};
}

// A sale whose closing is in the journal: the closing's day figures not yet written are, the
// copy goes aside, the operator is told.
void finishClosedSale(Context& ctx, ABERTO& sale, const JournalSale& last) {
    const auto now = ctx.clock.now();
    const std::string totalsFile = totalsFileOf(sale, now);
    // Without a mark of this sale the closing stopped before writing either figure.
    const auto mark = closingMark(last.coupon);
    if (ctx.SETUP1.is(S1::CASH_OF_THE_DAY) && (!mark || cashOfTheDay(now) == mark->cash))
        (void)addToCashOfTheDay(now, last.payment.cash);  // failure logged and shown
    const bool printed = !plat::Trim(ctx.SETUP2.text(S2::PRINTER_MODE)).empty();
    if (printed && (!mark || customers(totalsFile) == mark->customers))
        (void)journal::RunningTotals(totalsFile).recordSale(last.payment);  // failure logged; an X reading recounts the journal
    (void)moveCopyAside(kRecoveryCopy, now, "TEMP_FECHADA_");  // a failure is logged; the journal keeps the sale closed
    (void)files::remove(kSalespersonFile);                     // absent is the usual case
    (void)files::remove(kClosingMark);                         // as above
    ctx.ui.msgBox(reconcile_text::VENDA_FECHADA, "Quelmar Sistemas");
}

}  // namespace

void markClosingStart(int64_t coupon, const std::string& runningTotalsFile, const plat::DateTime& today) {
    // Not flushed: see kClosingMark. A failure is logged; a restart then writes both figures.
    (void)files::writeLines(kClosingMark,
                            {std::to_string(coupon), plat::Format(cashOfTheDay(today).value_or(Amount{}), "0.00"), customers(runningTotalsFile)},
                            files::Flush::None);
}

std::optional<JournalSale> lastJournalSale(const std::vector<std::string>& records) {
    size_t opening = records.size();
    for (size_t i = records.size(); i-- > 0;)
        if (records[i].starts_with("MAQ ")) {
            opening = i;
            break;
        }
    if (opening == records.size()) return std::nullopt;
    JournalSale s;
    for (size_t i = opening + 1; i < records.size(); ++i) {
        const std::string& r = records[i];
        s.records.push_back(r);
        if (r.starts_with("062,")) {
            if (s.itemRecords.empty()) {
                s.coupon = couponOf(r);
                const std::string time = field(r, "#04"), date = field(r, "#05");
                if (!time.empty() && !date.empty()) s.start = date + " " + time + ":00";
            }
            s.itemRecords.push_back(r);
        } else if (r.starts_with("017,")) {
            ++s.itemsTakenOff;
        } else if (r.starts_with("011#") || r.starts_with("099#")) {
            addClosingRecord(r, s.payment);
            if (r.starts_with("099#")) s.closed = true;
        } else if (r.starts_with("CLIENTE")) {
            s.closed = true;
        }
    }
    return s;
}

Reconciled reconcileRecoveryCopy(Context& ctx, ABERTO& sale) {
    const bool hasCopy = files::isFile(kRecoveryCopy);
    const auto read = journal::readJournal(todaysJournal(ctx));
    if (!read) return Reconciled::Nothing;
    const auto last = lastJournalSale(read->records);
    if (!last) return Reconciled::Nothing;
    if (last->closed) {
        if (!hasCopy) return Reconciled::Nothing;
        finishClosedSale(ctx, sale, *last);
        return Reconciled::ClosedSaleSetAside;
    }
    // Without a copy (killed before the first item's copy was written) no item is continued.
    int64_t inCopy = 0;
    if (hasCopy) {
        const auto lines = files::readLines(kRecoveryCopy);
        const auto copy = lines ? parseRecoveryCopy(*lines) : std::nullopt;
        if (!copy) return Reconciled::Nothing;  // the damaged copy is handled where it is read back
        // The sale continued: the start and number its journal records carry.
        if (!last->start.empty()) sale.openSale.takeMissing(last->coupon, last->start);
        inCopy = copy->QTD_ITENS;
    }
    // Items registered in the journal after the copy's last rewrite: taken off again.
    const int64_t inJournal = int64_t(last->itemRecords.size());
    if (inJournal <= inCopy) return Reconciled::Nothing;
    std::vector<std::string> offs;
    for (int64_t i = inCopy; i < inJournal; ++i) {
        const std::string& item = last->itemRecords[size_t(i)];
        const std::string off = journal::reversalOf(item, journal::Reversal{});
        // Taken off by an earlier restart already: after the item, its reversal.
        const auto at = std::find(last->records.begin(), last->records.end(), item);
        if (std::find(at, last->records.end(), off) == last->records.end()) offs.push_back(off);
    }
    if (offs.empty()) return Reconciled::Nothing;
    JournalWrite w = GRAVA_VENDAS(ctx);
    if (w) w = writeToJournal(ctx, offs);
    if (!w) sale.showStatus(w.warning);
    return Reconciled::ItemsTakenOff;
}

}  // namespace till
