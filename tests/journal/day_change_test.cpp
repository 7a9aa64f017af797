// Opening the journal: the first record of a day, the hand-over of the previous day to the
// server, the disconnected till, and a journal folder that is missing or cannot be written.
#include <gtest/gtest.h>

#include "journal/journal_paths.h"
#include "journal/sale_journal.h"
#include "journal_fixture.h"
#include "platform/files.h"

using namespace till;
namespace files = plat::files;

namespace {
constexpr const char* kRegistro = "c/VARELO/DADOS/REGISTRO.TXT";
constexpr const char* kOffline = "c/VARELO/DADOS/checar_log_no_servidor.txt";
}  // namespace

class DayChangeTest : public JournalTest {
protected:
    DayChangeTest() {
        root.folder("unc/SERVIDOR/VARELO/LOG/CAIXA001");
        root.folder("c/VARELO/DADOS");
    }
    // A journal of till 1 with `lines` lines for the day `stem` (yymmdd).
    void journalOf(const std::string& stem, int lines) {
        std::string bytes;
        for (int i = 0; i < lines; ++i) bytes += "CLIENTE\r\n";
        root.put("c/VARELO/LOG/CAIXA001/" + stem + "00.LOG", bytes);
    }
};

TEST_F(DayChangeTest, FirstRecordOfADayCreatesTheJournalAndHandsOverTheLastWorkingDay) {
    journalOf("260302", 3);   // three days without sales since
    journalOf("260220", 5);   // older: not looked at once a newer one is found
    root.put(kRegistro, "17\r\n");
    root.put(kOffline, "Sem conex\xE3o: 01/03/2026 08:00:00\r\n");

    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    EXPECT_EQ(ctx.journalChannel, "C:\\VARELO\\LOG\\CAIXA001\\26030500.LOG");
    EXPECT_TRUE(files::isFile(ctx.journalChannel));
    EXPECT_EQ(journalBytes("26030500.LOG"), "");
    EXPECT_EQ(serverBytes("LOG/CAIXA001/26030200.LOG"), "CLIENTE\r\nCLIENTE\r\nCLIENTE\r\n");
    EXPECT_EQ(serverBytes("LOG/AVISO.TXT"), "02/03/2026\r\n");
    EXPECT_EQ(serverBytes("LOG/CAIXA001/26022000.LOG"), "");
    EXPECT_FALSE(std::filesystem::exists(root / kRegistro));
    EXPECT_FALSE(std::filesystem::exists(root / kOffline));

    // Later records of the day only append: nothing is handed over again, REGISTRO.TXT stays.
    std::filesystem::remove(root / "unc/SERVIDOR/VARELO/LOG/AVISO.TXT");
    root.put(kRegistro, "0\r\n");
    ASSERT_TRUE(writeToJournal(ctx, "MAQ 1#"));
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    EXPECT_EQ(serverBytes("LOG/AVISO.TXT"), "");
    EXPECT_EQ(root.bytes(kRegistro), "0\r\n");
    EXPECT_EQ(journalBytes("26030500.LOG"), "MAQ 1#\r\n");
}

TEST_F(DayChangeTest, ServerLineCountDecidesWhetherTheDayIsSentAgain) {
    struct Case {
        const char* what;
        const char* count;  // nullptr: no count file
        bool sent;
    };
    const Case cases[] = {
        {"no count file", nullptr, true},
        {"empty count file", "", true},
        {"fewer lines counted", "2\r\n", true},
        {"all lines counted", "3\r\n", false},
        {"more lines counted", "40\r\n", false},
    };
    for (const auto& c : cases) {
        journalOf("260304", 3);
        std::filesystem::remove(root / "c/VARELO/LOG/CAIXA001/26030500.LOG");
        std::filesystem::remove(root / "unc/SERVIDOR/VARELO/LOG/CAIXA001/26030400.LOG");
        std::filesystem::remove(root / "unc/SERVIDOR/VARELO/LOG/AVISO.TXT");
        std::filesystem::remove(root / "unc/SERVIDOR/VARELO/LOG/CAIXA001/26030400.VRX");
        if (c.count) root.put("unc/SERVIDOR/VARELO/LOG/CAIXA001/26030400.VRX", c.count);

        ASSERT_TRUE(GRAVA_VENDAS(ctx)) << c.what;
        EXPECT_EQ(!serverBytes("LOG/CAIXA001/26030400.LOG").empty(), c.sent) << c.what;
        EXPECT_EQ(serverBytes("LOG/AVISO.TXT"), c.sent ? "04/03/2026\r\n" : "") << c.what;
    }
}

TEST_F(DayChangeTest, NoJournalOfTheLastElevenDaysMeansNothingToHandOver) {
    journalOf("260221", 4);  // twelve days back: after eleven days without sales
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    EXPECT_EQ(serverBytes("LOG/CAIXA001/26022100.LOG"), "");
    EXPECT_EQ(serverBytes("LOG/AVISO.TXT"), "");

    at(2026, 3, 6);
    std::filesystem::remove(root / "c/VARELO/LOG/CAIXA001/26030500.LOG");
    journalOf("260223", 4);  // eleven days back from the 6th: still handed over
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    EXPECT_EQ(serverBytes("LOG/CAIXA001/26022300.LOG"), "CLIENTE\r\nCLIENTE\r\nCLIENTE\r\nCLIENTE\r\n");
}

TEST_F(DayChangeTest, RecordsAfterMidnightGoToTheNewDay) {
    at(2026, 3, 5, 23, 59, 59);
    ASSERT_TRUE(writeToJournal(ctx, "MAQ 1#"));
    ASSERT_TRUE(GRAVA_LOG(ctx));
    clock.advanceMs(2000);  // 00:00:01 on the 6th
    // The channel opened before midnight still takes the rest of the sale...
    ASSERT_TRUE(writeToJournal(ctx, "099#0110.00#0223:59#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7"));
    // ...and the next opening starts the new day, handing the 5th to the server.
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    ASSERT_TRUE(writeToJournal(ctx, "MAQ 1#"));
    ASSERT_TRUE(GRAVA_LOG(ctx));
    EXPECT_EQ(journalBytes("26030500.LOG"),
              "MAQ 1#\r\nCLIENTE05/03/2026\r\n099#0110.00#0223:59#0305/03/2026#MPTOTAL_CUPOM#OPERADOR:7\r\n");
    EXPECT_EQ(journalBytes("26030600.LOG"), "MAQ 1#\r\nCLIENTE06/03/2026\r\n");
    EXPECT_EQ(serverBytes("LOG/CAIXA001/26030500.LOG"), journalBytes("26030500.LOG"));
    EXPECT_EQ(serverBytes("LOG/AVISO.TXT"), "05/03/2026\r\n");
}

TEST_F(DayChangeTest, DisconnectedTillLeavesTheOfflineMarkAndSendsNothing) {
    journalOf("260304", 3);
    ctx.disconnectionMark = "DESCONECTADO";
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    EXPECT_EQ(root.bytes(kOffline), "Sem conex\xE3o: 05/03/2026 14:22:10\r\n");
    EXPECT_EQ(serverBytes("LOG/CAIXA001/26030400.LOG"), "");
    EXPECT_TRUE(files::isFile(ctx.journalChannel));
}

TEST_F(DayChangeTest, TillNumberNamesTheFolderAndABlankOneIsTill1) {
    ctx.tillNumber = "12";
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    EXPECT_EQ(ctx.journalChannel, "C:\\VARELO\\LOG\\CAIXA012\\26030500.LOG");
    ctx.tillNumber = " ";
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    EXPECT_EQ(ctx.journalChannel, "C:\\VARELO\\LOG\\CAIXA001\\26030500.LOG");
}

TEST_F(DayChangeTest, SaleStartMarkCountsTheRecordsBeforeTheSale) {
    root.put("c/VARELO/LOG/CAIXA001/26030500.LOG", "MAQ 1#\r\nA\r\nB\r\nCLIENTE05/03/2026\r\n062,#01");  // torn tail
    ASSERT_TRUE(markSaleStart(ctx));
    EXPECT_EQ(root.bytes(kRegistro), "4\r\n");
    EXPECT_EQ(readOpenSaleMark(), 4);
    ASSERT_TRUE(writeOpenSaleMark(-1));
    EXPECT_EQ(readOpenSaleMark(), -1);
    root.put(kRegistro, "x\r\n");
    EXPECT_EQ(readOpenSaleMark(), std::nullopt);
}

// The journal folder missing: it is made and the record is kept.
TEST_F(DayChangeTest, MissingJournalFolderIsCreatedAndNoRecordIsLost) {
    std::filesystem::remove_all(root / "c/VARELO/LOG");
    ASSERT_TRUE(GRAVA_VENDAS(ctx));
    ASSERT_TRUE(writeToJournal(ctx, "MAQ 1#"));
    // Taken away again while the channel is open (a cleaning tool, a restore)...
    std::filesystem::remove_all(root / "c/VARELO/LOG");
    ASSERT_TRUE(writeToJournal(ctx, "DESCONTO 1.00 NUM_CUPOM=1"));
    std::filesystem::remove_all(root / "c/VARELO/LOG");
    ASSERT_TRUE(GRAVA_LOG(ctx));
    std::filesystem::remove_all(root / "c/VARELO/LOG");
    ASSERT_TRUE(GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx, journal::supply(*plat::Amount::parse("5"))));
    EXPECT_EQ(journalBytes("26030500.LOG"), "SU:05/03/2026 14:22:10 CX:01 SUPRIMENTO:      5.00#OPERADOR:7\r\n");
    // The folder is made before the append, so no write ever failed on the way.
    EXPECT_EQ(root.bytes("c/VARELO/PROBLEMAS/PROBLEMAS_20260305.LOG"), "");
}

// The journal folder cannot be written (a file stands where the folder should be): every
// write reports the loss with the status-line text, nothing throws, the sale goes on and the
// running state stays usable; once the folder can be made again, writing resumes.
TEST_F(DayChangeTest, UnwritableJournalIsReportedAndTheSaleGoesOn) {
    root.put("c/VARELO/LOG/CAIXA001", "not a folder");
    const JournalWrite opened = GRAVA_VENDAS(ctx);
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.warning, "FALHA AO GRAVAR O LOG DE VENDAS!");
    EXPECT_EQ(ctx.journalChannel, "");
    for (const JournalWrite& w : {writeToJournal(ctx, "MAQ 1#"), GRAVA_LOG(ctx), markSaleStart(ctx),
                                  GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx, journal::withdrawal(plat::Amount::fromInt(1)))}) {
        EXPECT_FALSE(w.ok);
        EXPECT_EQ(w.warning, kJournalNotWritten);
    }
    EXPECT_EQ(root.bytes("c/VARELO/LOG/CAIXA001"), "not a folder");

    std::filesystem::remove(root / "c/VARELO/LOG/CAIXA001");
    const JournalWrite resumed = writeToJournal(ctx, "MAQ 1#");
    EXPECT_TRUE(resumed.ok);
    EXPECT_EQ(resumed.warning, "");
    EXPECT_EQ(journalBytes("26030500.LOG"), "MAQ 1#\r\n");
}
