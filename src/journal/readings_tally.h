#pragma once
// The figures of an X or Z reading, recounted from the day's sale journal and kept in the day's
// running totals.
//
// Two tallies. The classic one (fixed payment grid) sums the tenders DINHEIRO, CARTAO, TICKET,
// CHEQUE and OUTROS; the modality one sums one total per tender row of the modality grid (the
// modalities of SETUP_M.CFG and DINHEIRO), and may count only the current operator's records.
// Both count the change, the withdrawals, the supplies, the cancelled sales and the customers.
//
// A line the tally cannot read (cut short, garbled, a number out of all reason) adds nothing;
// the torn last line of a power cut is never read (journal_file.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "journal/running_totals.h"
#include "platform/amount.h"

namespace till::journal {

struct ReadingFigures {
    // Per tender, in the order the reading prints them: Dinheiro, Cheque, Cartao, Ticket, Outros
    // in the classic tally; the grid's rows in the modality tally.
    std::vector<std::pair<std::string, plat::Amount>> tenders;
    plat::Amount change, withdrawals, supplies, cancelled;
    int64_t customers = 0;
    bool modalities = false;

    plat::Amount tender(std::string_view name) const;  // 0 when there is no such tender
    // Sum of the tenders (every one in the classic tally; only those above 0 with modalities).
    plat::Amount tendered() const;
};

// What a tally needs besides the journal.
struct TallyRules {
    std::string today;                     // "dd/mm/yyyy": customer lines of this day count
    std::vector<std::string> tenderRows;   // modality tally: the grid's rows; empty: classic
    std::optional<int64_t> onlyOperator;   // modality tally: the operator filter
};

// The tally over the journal's complete records.
ReadingFigures tally(const std::vector<std::string>& records, const TallyRules& rules);

// The tally over a journal file: nullopt when the journal is missing or cannot be read. The
// journal is read where it stands; a working copy `workingCopy` (yymmdd00.BAK) left by an older
// tally is deleted.
std::optional<ReadingFigures> tallyJournal(const std::string& journal, const std::string& workingCopy,
                                           const TallyRules& rules);

// The changes that store the figures in the running totals: the tenders (the classic keys
// `Cheque`, `Cartao`, `Ticket`, `Outros` ... `Dinheiro` last; a modality under its row's name),
// `Troco`, `Sangria`, `Suprimento`, `Cancelados` ("0.00"), and `Clientes` ("000").
std::vector<RunningTotals::Change> tallyChanges(const ReadingFigures& figures);

// The figures as the running totals hold them (the file read once; a missing or unreadable file
// reads as zeros). `tenderRows` as in TallyRules.
ReadingFigures readFigures(const RunningTotals& totals, const std::vector<std::string>& tenderRows);

}  // namespace till::journal
