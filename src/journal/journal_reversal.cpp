/*
 * Reverses the sale that starts at a given record of the journal. It reads every complete record,
 * refuses when a reversed total already follows the sale's start, and keeps any partial last line
 * aside. It then writes the whole journal again: the old records followed by one reversalOf line
 * for each of the sale's records.
 */
#include "journal/journal_reversal.h"

#include "journal/journal_file.h"
#include "platform/files.h"

namespace till::journal {

namespace {

// The reversed total of a cancelled sale ("099#01-...#100 SUPERVISOR:").
bool isReversedTotal(const std::string& record) {
    return record.starts_with("099#01-") && record.find("#100 SUPERVISOR:") != std::string::npos;
}

}  // namespace

ReversalResult reverseSaleInJournal(std::string_view path, int64_t saleStart, const Reversal& reversal) {
    const auto journal = readJournal(path);
    // saleStart may equal the record count. Then there is nothing to reverse, and the journal is
    // rewritten with its own records.
    if (!journal || saleStart < 0 || saleStart > static_cast<int64_t>(journal->records.size()))
        return ReversalResult::Unreadable;
    const auto first = journal->records.begin() + saleStart;
    // The scan covers only the sale's records, so a reversed total of an earlier sale does not
    // block this one.
    for (auto it = first; it != journal->records.end(); ++it)
        if (isReversedTotal(*it)) return ReversalResult::AlreadyReversed;
    // The new journal is built from complete records only, so a partial last line would be lost if
    // it were not first appended to the .PAR file. A failure here stops before the journal is
    // touched.
    if (!journal->tornTail.empty() && !plat::files::appendLines(tornLinesFile(path), {journal->tornTail}))
        return ReversalResult::NotWritten;
    std::vector<std::string> lines = journal->records;
    lines.reserve(lines.size() * 2 - static_cast<size_t>(saleStart));
    for (auto it = journal->records.begin() + saleStart; it != journal->records.end(); ++it)
        lines.push_back(reversalOf(*it, reversal));
    // Reversed is returned only when the whole set of lines was written.
    return plat::files::writeLines(path, lines) ? ReversalResult::Reversed : ReversalResult::NotWritten;
}

}  // namespace till::journal
