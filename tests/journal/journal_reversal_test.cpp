// The last sale reversed in the day's journal: every record read, the negated copies after the
// sale, once; a rewrite that fails at any step leaves the old journal whole.
#include <gtest/gtest.h>

#include "journal/journal_file.h"
#include "journal/journal_reversal.h"
#include "journal_fixture.h"
#include "platform/files.h"

using namespace till::journal;
namespace files = plat::files;

namespace {

// Windows-style path of till 1's journal for the 5th; the fixture's journalBytes("26030500.LOG")
// reads the same file under the root's "c/" folder.
constexpr const char* kJournal = "C:\\VARELO\\LOG\\CAIXA001\\26030500.LOG";

// The last sale as the journal holds it: one item line, the cash tender, the change, the total and
// the closing customer line. Written after 40,000 earlier lines, it starts at record 40000.
const std::vector<std::string> kSale = {
    "062,#010000007891910#0227.90#031.000#0414:20#0505/03/2026#0627.90#07000012#08ARROZ##10#0.000##11#NUM_CUPOM=12##12#",
    "011#0130.00#0214:20#0305/03/2026#MPDINHEIRO#OPERADOR:7",
    "011#012.10#0214:20#0305/03/2026#MPTROCO#OPERADOR:7",
    "099#0127.90#0214:20#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7",
    "CLIENTE05/03/2026",
};
// What a reversal appends: the item line's code turns to 017 and its amounts are negated (a zero
// field becomes -0.000), each tender and the total are negated, the total line also gains the
// supervisor's name and one more field, and the customer line is copied unchanged.
const std::vector<std::string> kReversed = {
    "017,#010000007891910#02-27.90#03-1.000#0414:20#0505/03/2026#0627.90#07000012#08ARROZ##10#-0.000##11#NUM_CUPOM=12##12#",
    "011#01-30.00#0214:20#0305/03/2026#MPDINHEIRO#OPERADOR:7",
    "011#01-2.10#0214:20#0305/03/2026#MPTROCO#OPERADOR:7",
    "099#01-27.90#0214:20#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7#100 SUPERVISOR:CARLOS#10100000012",
    "CLIENTE05/03/2026",
};

class JournalReversal : public JournalTest {
protected:
    // Each test starts from 40,000 customer lines followed by kSale; `before` keeps those bytes so
    // a failed rewrite can be compared with them byte for byte.
    JournalReversal() {
        root.folder("c/VARELO/LOG/CAIXA001");
        // Far more than 30,000 records of earlier sales before the last one.
        std::vector<std::string> lines(40000, "CLIENTE05/03/2026");
        lines.insert(lines.end(), kSale.begin(), kSale.end());
        EXPECT_TRUE(files::writeLines(kJournal, lines));
        before = journalBytes("26030500.LOG");
    }
    // Clears any step failure injected through files::testing so it cannot reach the next test.
    ~JournalReversal() override { files::testing::reset(); }
    // The same supervisor and coupon go to every call; coupon 12 matches NUM_CUPOM=12 in the
    // sale's item line.
    static Reversal reversal() {
        Reversal r;
        r.supervisorName = "CARLOS";
        r.coupon = 12;
        return r;
    }
    // The last n records as readJournal sees them; min keeps the start at the first record when
    // the journal holds fewer than n.
    static std::vector<std::string> tail(size_t n) {
        const auto records = readJournal(kJournal)->records;
        return {records.end() - static_cast<long>(std::min(n, records.size())), records.end()};
    }
    std::string before;
};

TEST_F(JournalReversal, TheLastSaleOfABusyDayIsReversedOnce) {
    EXPECT_EQ(reverseSaleInJournal(kJournal, 40000, reversal()), ReversalResult::Reversed);
    auto expected = kSale;
    expected.insert(expected.end(), kReversed.begin(), kReversed.end());
    EXPECT_EQ(tail(expected.size()), expected);
    // 40,000 earlier records, 5 of the sale and 5 reversed make 40,010, so nothing before the sale
    // was dropped or doubled.
    EXPECT_EQ(readJournal(kJournal)->records.size(), 40000u + expected.size());
    // Asked again (REGISTRO.TXT lost its "-1"): the journal already holds the reversal.
    const std::string reversed = journalBytes("26030500.LOG");
    EXPECT_EQ(reverseSaleInJournal(kJournal, 40000, reversal()), ReversalResult::AlreadyReversed);
    EXPECT_EQ(journalBytes("26030500.LOG"), reversed);
}

TEST_F(JournalReversal, AFailedReplacementLeavesTheJournalWhole) {
    struct Case {
        const char* what;
        files::testing::Step step;
    };
    // One case per step of the replacement; each injects a failure at that step only.
    for (const auto& c : {Case{"write of the new journal", files::testing::Step::Write},
                          Case{"flush of the new journal", files::testing::Step::Flush},
                          Case{"rename over the old one", files::testing::Step::Rename}}) {
        files::testing::failNth(c.step, 1);
        EXPECT_EQ(reverseSaleInJournal(kJournal, 40000, reversal()), ReversalResult::NotWritten) << c.what;
        EXPECT_EQ(journalBytes("26030500.LOG"), before) << c.what;
        // Only the journal remains in the folder, so a failed step leaves no new or temporary file
        // beside it.
        EXPECT_EQ(files::list("C:\\VARELO\\LOG\\CAIXA001\\"), std::vector<std::string>{"26030500.LOG"}) << c.what;
        files::testing::reset();
    }
    // The retry reverses the sale.
    EXPECT_EQ(reverseSaleInJournal(kJournal, 40000, reversal()), ReversalResult::Reversed);
    EXPECT_EQ(tail(kReversed.size()), kReversed);
}

TEST_F(JournalReversal, AStartPastTheJournalOrAMissingJournalReversesNothing) {
    // The journal holds 40,005 records (indices 0 to 40,004), so a start of 40006 lies past its
    // end.
    EXPECT_EQ(reverseSaleInJournal(kJournal, 40006, reversal()), ReversalResult::Unreadable);
    EXPECT_EQ(reverseSaleInJournal("C:\\VARELO\\LOG\\CAIXA001\\26030600.LOG", 0, reversal()),
              ReversalResult::Unreadable);
    EXPECT_EQ(journalBytes("26030500.LOG"), before);
}

TEST_F(JournalReversal, APartialLastLineIsKeptAsideNotJoined) {
    // Appends a line with no CR LF, as a cut power would leave it.
    ASSERT_TRUE(files::writeBytes(kJournal, files::readBytes(kJournal).value() + "011#015.0"));
    EXPECT_EQ(reverseSaleInJournal(kJournal, 40000, reversal()), ReversalResult::Reversed);
    EXPECT_EQ(tail(kReversed.size()), kReversed);
    // The torn line goes to the .PAR file next to the journal; the tail check above shows it did
    // not join the first reversed record.
    EXPECT_EQ(files::readLines("C:\\VARELO\\LOG\\CAIXA001\\26030500.PAR"), std::vector<std::string>{"011#015.0"});
}

}  // namespace
