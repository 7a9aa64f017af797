// A writer killed in the middle of its work loses no complete record; a partial last line is
// skipped by the readers and never joins the next record.
#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "journal/journal_file.h"
#include "journal/journal_records.h"
#include "journal/sale_journal.h"
#include "journal_fixture.h"
#include "platform/files.h"

using namespace till;
using namespace till::journal;

namespace {

constexpr const char* kJournal = "C:\\VARELO\\LOG\\CAIXA001\\26030500.LOG";
constexpr const char* kDisk = "c/VARELO/LOG/CAIXA001/26030500.LOG";

std::string record(int i) {
    ItemSale item;
    item.code = std::to_string(i);
    item.unitPrice = plat::Amount::fromCents(199 + i);
    item.quantity = plat::Amount::fromInt(1);
    item.total = item.unitPrice;
    item.description = "PRODUTO " + std::to_string(i) + " AÇÚCAR";
    return itemSaleRecord(SaleRef{"05/03/2026 14:20:33", 1}, item);
}

}  // namespace

TEST_F(JournalTest, KilledWriterLeavesEveryCompleteRecord) {
    root.folder("c/VARELO/LOG/CAIXA001");
    constexpr int kRecords = 100000;  // far more than the writer gets through before the kill
    constexpr long kSeen = 40 * 120;  // about forty records on disk
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (int i = 0; i < kRecords; ++i)
            if (!appendRecords(kJournal, {record(i)})) ::_exit(2);
        ::_exit(0);
    }
    bool seen = false;
    for (long poll = 0; poll < 50'000'000 && !seen; ++poll) {
        seen = plat::files::size(kJournal).value_or(0) >= kSeen;
        if (!seen) ::sched_yield();
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(seen) << "the writer wrote nothing";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer finished before it was killed";

    const auto read = readJournal(kJournal);
    ASSERT_TRUE(read);
    ASSERT_GE(read->records.size(), 30u);
    for (size_t i = 0; i < read->records.size(); ++i) ASSERT_EQ(read->records[i], record(int(i))) << i;
    // At most the record being written when the writer died is partial: a beginning of it.
    EXPECT_EQ(record(int(read->records.size())).rfind(read->tornTail, 0), 0u) << read->tornTail;

    // The till starts again and writes on: the new record follows the last complete one.
    const size_t before = read->records.size();
    ASSERT_TRUE(appendRecords(kJournal, {"CLIENTE05/03/2026"}));
    const auto after = readJournal(kJournal);
    ASSERT_EQ(after->records.size(), before + 1);
    EXPECT_EQ(after->records.back(), "CLIENTE05/03/2026");
    EXPECT_EQ(after->tornTail, "");
}

TEST_F(JournalTest, PartialLastLineIsSkippedAndMovedAsideBeforeTheNextRecord) {
    const std::string complete = "MAQ 1#\r\n062,#010000000000789#024.99\r\n";
    root.put(kDisk, complete + "011#0137.4");  // the power went while this record was written
    auto read = readJournal(kJournal);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->records, (std::vector<std::string>{"MAQ 1#", "062,#010000000000789#024.99"}));
    EXPECT_EQ(read->tornTail, "011#0137.4");

    ASSERT_TRUE(writeToJournal(ctx, "MAQ 1#"));
    EXPECT_EQ(journalBytes("26030500.LOG"), complete + "MAQ 1#\r\n");
    EXPECT_EQ(journalBytes("26030500.PAR"), "011#0137.4\r\n");
    EXPECT_EQ(tornLinesFile(kJournal), "C:\\VARELO\\LOG\\CAIXA001\\26030500.PAR");

    // A cut between CR and LF, and a tail of blocks never filled: the same.
    root.put(kDisk, complete + "CLIENTE05/03/2026\r");
    ASSERT_TRUE(appendRecords(kJournal, {"A"}));
    root.put(kDisk, complete + std::string(300, '\0'));
    ASSERT_TRUE(appendRecords(kJournal, {"B"}));
    EXPECT_EQ(journalBytes("26030500.LOG"), complete + "B\r\n");
    EXPECT_EQ(journalBytes("26030500.PAR"), "011#0137.4\r\nCLIENTE05/03/2026\r\n");

    // A journal with no complete line at all.
    root.put(kDisk, "06");
    ASSERT_TRUE(appendRecords(kJournal, {"C"}));
    EXPECT_EQ(journalBytes("26030500.LOG"), "C\r\n");
}

TEST_F(JournalTest, ReaderAcceptsBareLineFeedsAndAMissingJournal) {
    root.put(kDisk, "MAQ 1#\nCLIENTE05/03/2026\r\n\r\nS\xC9RIE\r\n");
    const auto read = readJournal(kJournal);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->records, (std::vector<std::string>{"MAQ 1#", "CLIENTE05/03/2026", "", "SÉRIE"}));
    EXPECT_EQ(read->tornTail, "");
    EXPECT_FALSE(readJournal("C:\\VARELO\\LOG\\CAIXA001\\99999900.LOG"));
}
