// A whole sale on the demo store: the operator logs in, scans, pays in cash, and the till writes
// the end of the receipt, the journal, the running totals and the cash of the day, and is free.
#include "journal/journal_file.h"
#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;

// Adds readers for the day's sale journal and for plain text files, so each test can drive one
// sale through sell() and then inspect what the closing left on disk.
class ClosingRun : public RegistrationRun {
protected:
    // Reads the sale journal for "1" dated 04/03/2026; an unreadable or missing journal gives an
    // empty list, so the record checks fail on comparison instead of aborting.
    static std::vector<std::string> records() {
        const auto j = till::journal::readJournal(till::journal::saleJournal("1", plat::DateTime{2026, 3, 4}));
        return j ? j->records : std::vector<std::string>{};
    }
    // A missing file reads as an empty list, which never equals the expected contents.
    static std::vector<std::string> lines(const std::string& path) {
        return plat::files::readLines(path).value_or(std::vector<std::string>{});
    }
    // Keeps only records whose first three characters are "011" (one per tender or change) or
    // "099" (the receipt total), in journal order; rfind with position 0 is the prefix test.
    static std::vector<std::string> closingRecords() {
        std::vector<std::string> out;
        for (const auto& r : records())
            if (r.rfind("011", 0) == 0 || r.rfind("099", 0) == 0) out.push_back(r);
        return out;
    }
    // The "2*" prefix on the second code sells it twice, so the receipt totals 27.90 + 2 x 5.49 =
    // 38.88.
    static constexpr const char* kThreeItems = "type 7891910588138\nkey ENTER\ntype 2*7891910079810\nkey ENTER\n";
};

TEST_F(ClosingRun, ThreeItemsPaidInCashWithChange) {
    // 27.90 + 2 x 5.49 = 38.88; 50.00 received, 11.12 change.
    const auto r = sell(std::string(kThreeItems) + "key PGDN\ntype 50\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Each record carries its fields behind two-digit numbers: "#01" the amount, "#02" the time,
    // "#03" the date, then the tender name.
    EXPECT_EQ(closingRecords(), (std::vector<std::string>{
                                    "011#0138.88#0210:00#0304/03/2026#MPDINHEIRO#OPERADOR:1",
                                    "011#0111.12#0210:00#0304/03/2026#MPTROCO#OPERADOR:1",
                                    "099#0138.88#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:1",
                                }))
        << r.out;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
    EXPECT_EQ(control(r, "Text1(0)"), "TROCO: 11.12");
    const std::string totals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";
    // The totals count the sale's 38.88 as cash, not the 50.00 received, because the 11.12 change
    // is kept apart under Troco.
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Dinheiro", totals), "38.88");
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Troco", totals), "11.12");
    EXPECT_EQ(plat::LER_INI("Ultimo_Cupom", "Total_cupom", totals), "38.88");
    EXPECT_EQ(plat::LER_INI("Clientes", "Clientes", totals), "1");
    EXPECT_EQ(lines(R"(C:\VARELO\DADOS\DINHEIRO_040326.TXT)"), std::vector<std::string>{"38.88"});
    // The printer file ends with the printed end of the receipt.
    const auto printed = lines(R"(C:\VARELO\IMPRESSORA.TXT)");
    const std::vector<std::string> end = {
        std::string(41, '='),
        "SUBTOTAL:                          38.88",
        "TOTAL:                             38.88",
        "DINHEIRO                           50.00",
        "TROCO:                             11.12",
    };
    // Fails early with a clear size message when the printer file is shorter than the block
    // searched for.
    ASSERT_GE(printed.size(), end.size());
    bool found = false;
    // Slides the five-line block over the printer file; it must appear contiguously somewhere, and
    // the bound i + end.size() <= size keeps std::equal inside the file.
    for (size_t i = 0; i + end.size() <= printed.size(); ++i)
        if (std::equal(end.begin(), end.end(), printed.begin() + static_cast<long>(i))) found = true;
    EXPECT_TRUE(found) << plat::files::readText(R"(C:\VARELO\IMPRESSORA.TXT)").value_or("");
    // The sale's recovery copy is gone.
    EXPECT_FALSE(plat::files::exists(R"(C:\VARELO\DADOS\TEMP.TXT)"));
}

// Enter on an empty amount box takes the exact total, so there is no MPTROCO record and no change
// text.
TEST_F(ClosingRun, EnterOnTheEmptyBoxPaysTheExactAmount) {
    const auto r = sell(std::string(kThreeItems) + "key PGDN\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(closingRecords(), (std::vector<std::string>{
                                    "011#0138.88#0210:00#0304/03/2026#MPDINHEIRO#OPERADOR:1",
                                    "099#0138.88#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:1",
                                }));
    EXPECT_EQ(control(r, "Text1(0)"), "");
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
}

// 20.00 is below 38.88, so no closing record is written and the sale stays open.
TEST_F(ClosingRun, TooLittleCashLeavesTheSaleOpen) {
    const auto r = sell(std::string(kThreeItems) + "key PGDN\ntype 20\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(closingRecords().empty());
    EXPECT_EQ(control(r, "Text1(0)"), "INSUFICIENTE.");
    // Passes when the cash file is absent or holds only "0.00"; any other content means cash was
    // counted for the unfinished sale.
    EXPECT_FALSE(plat::files::exists(R"(C:\VARELO\DADOS\DINHEIRO_040326.TXT)") &&
                 lines(R"(C:\VARELO\DADOS\DINHEIRO_040326.TXT)") != std::vector<std::string>{"0.00"});
}

TEST_F(ClosingRun, TheFixedGridWithTwoTendersRecordsTheNetCash) {
    // 38.88 paid with a cheque of 20.00 and 50.00 in cash: 31.12 change, 18.88 of cash kept.
    const auto r = sell(std::string(kThreeItems) +
                        "key INS\ntype 0\nkey ENTER\ntype 20\nkey ENTER\nkey ENTER\nkey ENTER\ntype 50\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // Change is worked out from everything received: 20.00 + 50.00 - 38.88 = 31.12, and the cash
    // kept is 50.00 - 31.12 = 18.88.
    EXPECT_EQ(closingRecords(), (std::vector<std::string>{
                                    "011#0120.00#0210:00#0304/03/2026#MPCHEQUE#OPERADOR:1",
                                    "011#0118.88#0210:00#0304/03/2026#MPDINHEIRO#OPERADOR:1",
                                    "011#0131.12#0210:00#0304/03/2026#MPTROCO#OPERADOR:1",
                                    "099#0138.88#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:1",
                                }))
        << r.out;
    const std::string totals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Cheque", totals), "20.00");
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "Dinheiro", totals), "18.88");
    // The cash of the day holds the net cash, not the 50.00 typed, nor the cheque.
    EXPECT_EQ(lines(R"(C:\VARELO\DADOS\DINHEIRO_040326.TXT)"), std::vector<std::string>{"18.88"});
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
}

}  // namespace
