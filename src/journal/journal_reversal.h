#pragma once
// The reversal of the last sale in the day's journal: the negated copies of the sale's records
// (journal_records.h, reversalOf) added after them, the journal written anew whole.
#include <cstdint>
#include <string_view>

#include "journal/journal_records.h"

namespace till::journal {

enum class ReversalResult {
    Reversed,         // the journal now ends with the sale's negated copies
    AlreadyReversed,  // the sale's records are already followed by its reversed total: nothing written
    Unreadable,       // the journal could not be read, or holds fewer records than the sale's start
    NotWritten,       // the new journal could not be written: the old one is left whole
};

// Reverses the records after the first `saleStart` records of the journal at `path`. Every record
// is read; the new journal (the old records, then the reversed ones) is written under a temporary
// name, flushed and renamed over the old one, so a failure or a crash at any instant leaves the
// old journal or the new one, whole. A partial last line goes to the journal's .PAR file first.
ReversalResult reverseSaleInJournal(std::string_view path, int64_t saleStart, const Reversal& reversal);

}  // namespace till::journal
