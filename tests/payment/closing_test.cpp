// The closings on the sale screen: the drawer of the cash closing, and the closing after the
// modality grid (one tender record per row, the change, the screen free again).
#include <algorithm>
#include "support/open_sale_state.h"
#include <filesystem>

#include "journal/journal_file.h"
#include "journal/journal_paths.h"
#include "journal/running_totals.h"
#include "payment/receipt_text.h"
#include "payment/closing.h"
#include "payment_fixture.h"

using namespace till;
using namespace payment_test;

namespace {

class Closing : public PaymentTest {
protected:
    // A sale of `total` open, its start and number noted as the receipt opening leaves them.
    ABERTO& saleOf(const char* total) {
        auto& s = open();
        s.CUPOM_STATUS = cupom::ABERTO;
        s.openSale.open(1, "04/03/2026 10:00:00");
        test_support::putSale(s.openSale, *plat::Amount::parse(total), 1);
        return s;
    }
    std::vector<std::string> journal() {
        const auto j = journal::readJournal(journal::saleJournal("1", clock.now()));
        return j ? j->records : std::vector<std::string>{};
    }
};

// The cash closing opens the drawer at once with NFC-e ("S...") and with non-fiscal receipts
// ("N...") when SETUP2[27] is "S"; with no printing, another mode, or SETUP2[27] "N", it does not.
TEST_F(Closing, TheCashClosingOpensTheDrawerInBothPrintingModes) {
    struct Case {
        const char* mode;
        const char* drawer;
        int openings;
    } cases[] = {{"S", "S", 1}, {"SD", "S", 1}, {"N", "S", 1}, {"NB", "S", 1},
                 {"N", "N", 0}, {"S", "N", 0},  {"", "S", 0},  {"X", "S", 0}};
    for (const auto& c : cases) {
        auto& s = saleOf("10.00");  // the screen loads without NFC-e (no monitor here)
        ctx.SETUP2.set(S2::PRINTER_MODE, c.mode);
        ctx.SETUP2.set(S2::OPEN_DRAWER, c.drawer);
        int openings = 0;
        s.calls.ABRE_GAVETA_LPT1 = [&] { ++openings; };
        s.PAGAMENTO_EM = "DINHEIRO";
        s.textBox("Text1", 0).setText("20");
        FECHAR_CUPOM_EM_DINHEIRO(ctx, s);
        EXPECT_EQ(openings, c.openings) << c.mode << " " << c.drawer;
        EXPECT_EQ(s.CUPOM_STATUS, cupom::LIVRE) << c.mode;
    }
}

// The payment lines of the receipt carry the names the store gave its tenders (SETUP2[9] cash
// to SETUP2[13] other); a blank line keeps the fixed name.
TEST_F(Closing, TheReceiptPrintsTheConfiguredTenderNames) {
    struct Case {
        const char* cashName;  // SETUP2[9]
        const char* printed;
    } cases[] = {{"ESPÉCIE", "ESPÉCIE"}, {"  MOEDA  ", "MOEDA"}, {"", "DINHEIRO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cashName);
        auto& s = saleOf("10.00");
        ctx.SETUP2.set(S2::PRINTER_MODE, "N");  // printed straight on the printer path
        ctx.SETUP2.set(S2::TENDER_LABEL[0], c.cashName);
        s.printerPath = kData + "IMPRESSORA.TXT";
        (void)plat::files::remove(s.printerPath);  // set-up; the checks that follow show a failure
        s.PAGAMENTO_EM = "DINHEIRO";
        s.textBox("Text1", 0).setText("20");
        FECHAR_CUPOM_EM_DINHEIRO(ctx, s);
        const auto printed = plat::files::readLines(s.printerPath).value_or(std::vector<std::string>{});
        EXPECT_NE(std::find(printed.begin(), printed.end(), receipt::paymentLine(c.printed, *plat::Amount::parse("20"))),
                  printed.end());
    }
}

// A cash amount of twice the limit asks for confirmation in a box of the till's own title.
TEST_F(Closing, TheLargeAmountQuestionIsTitledQuelmarSistemas) {
    auto& s = saleOf("10.00");
    ctx.SETUP1.set(S1::PAYMENT_LIMIT, "100");
    supervisorTypes("9876");
    s.PAGAMENTO_EM = "DINHEIRO";
    s.textBox("Text1", 0).setText("200");
    FECHAR_CUPOM_EM_DINHEIRO(ctx, s);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0], "Quelmar Sistemas: Valor recebido é muito grande, confirma?");
}

class ModalityClosing : public Closing {
protected:
    ModalityClosing() {
        const auto demo = std::filesystem::path(VARELO_SOURCE_DIR) / "demo/root/unc/SERVIDOR/TRIVANO/DADOS/SETUP_M.CFG";
        EXPECT_TRUE(plat::files::copy(demo.string(), kData + "SETUP_M.CFG"));
        ctx.SETUP0.set(S0::PAYMENT_MODALITIES, "S");
    }
    // Pays a sale of 30.00 on the grid: `credit` and `debit` on the two card rows, then `cash`
    // on the cash row; Enter on the balance row hands it to the real closing.
    void payOnTheGrid(const char* credit, const char* debit, const char* cash) {
        auto& s = saleOf("30.00");
        s.showTotal();
        PAGAMENTOS(ctx, s);
        s.calls.VAIPAGAR_NOVO = [this](const PaymentHandOver& h) { VAIPAGAR_NOVO(ctx, sale(), h); };
        type(credit);
        key("DOWN");
        type(debit);
        while (grid().activeRow() < 6) key("DOWN");
        if (*cash) type(cash);
        key("DOWN");
        key("ENTER");
    }
};

TEST_F(ModalityClosing, TwoCardRowsAndCashWithChange) {
    ctx.SETUP1.set(S1::LOCK_AFTER_SALE, "S");
    payOnTheGrid("10", "5", "20");
    EXPECT_EQ(journal(), (std::vector<std::string>{
                             "011#0110.00#0210:00#0304/03/2026#MPCARTAO CREDITO#OPERADOR:7",
                             "011#015.00#0210:00#0304/03/2026#MPCARTAO DEBITO#OPERADOR:7",
                             "011#0115.00#0210:00#0304/03/2026#MPDINHEIRO#OPERADOR:7",
                             "011#015.00#0210:00#0304/03/2026#MPTROCO#OPERADOR:7",
                             "099#0130.00#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:7",
                             "CLIENTE04/03/2026",
                         }));
    EXPECT_EQ(sale().textBox("Text1", 0).text(), "TROCO: 5.00");
    EXPECT_EQ(sale().O_TROCO, "");  // emptied with the sale
    // The modality closing frees the status line even when SETUP1[31] keeps the till locked.
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(sale().CUPOM_STATUS, cupom::LIVRE);
    EXPECT_TRUE(sale().TRAVADO_APOS_VENDA);
}

// Each modality keeps its own day total; cash keeps `Dinheiro`; the cancellation of the sale
// takes the money back off the same keys.
TEST_F(ModalityClosing, EachModalityKeepsItsOwnDayTotal) {
    auto& s = saleOf("30.00");
    ctx.SETUP2.set(S2::PRINTER_MODE, "N");  // the totals are kept by the printing modes
    s.printerPath = kData + "IMPRESSORA.TXT";
    s.showTotal();
    PAGAMENTOS(ctx, s);
    s.calls.VAIPAGAR_NOVO = [this](const PaymentHandOver& h) { VAIPAGAR_NOVO(ctx, sale(), h); };
    const std::pair<int, const char*> rows[] = {{1, "10"}, {3, "7.50"}, {6, "20"}};  // credit card, PIX, cash
    for (const auto& [row, amount] : rows) {
        while (grid().activeRow() < row) key("DOWN");
        type(amount);
    }
    key("DOWN");
    key("ENTER");
    ASSERT_EQ(status(), "CAIXA LIVRE");

    const auto totals = journal::RunningTotals::ofDay(clock.now());
    using namespace journal::totals;
    struct Key {
        const char* section;
        const char* key;
        const char* value;
    };
    const Key afterSale[] = {
        {FORMA_PAGAMENTO, "CARTAO CREDITO", "10.00"}, {FORMA_PAGAMENTO, "PIX", "7.50"},
        {FORMA_PAGAMENTO, DINHEIRO, "12.50"},  // 20.00 less 7.50 change
        {FORMA_PAGAMENTO, OUTROS, ""},                {FORMA_PAGAMENTO, TROCO, "7.50"},
        {ULTIMO_CUPOM, TOTAL_CUPOM, "30.00"},         {CLIENTES, CLIENTES, "1"},
    };
    for (const auto& k : afterSale) EXPECT_EQ(totals.text(k.section, k.key), k.value) << k.key;

    EXPECT_EQ(totals.recordCancellation(), *plat::Amount::parse("30"));
    const Key afterCancellation[] = {
        {FORMA_PAGAMENTO, "CARTAO CREDITO", "0.00"}, {FORMA_PAGAMENTO, "PIX", "0.00"},
        {FORMA_PAGAMENTO, DINHEIRO, "0.00"},         {FORMA_PAGAMENTO, OUTROS, ""},
        {FORMA_PAGAMENTO, CANCELADOS, "30.00"},
    };
    for (const auto& k : afterCancellation) EXPECT_EQ(totals.text(k.section, k.key), k.value) << k.key;
}

TEST_F(ModalityClosing, TheExactAmountRecordsNoChange) {
    payOnTheGrid("10", "5", "");
    const auto records = journal();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[2], "011#0115.00#0210:00#0304/03/2026#MPDINHEIRO#OPERADOR:7");
    EXPECT_EQ(records[3], "099#0130.00#0210:00#0304/03/2026#MPTOTAL_CUPOM#OPERADOR:7");
    EXPECT_EQ(sale().textBox("Text1", 0).text(), "");
    EXPECT_EQ(status(), "CAIXA LIVRE");
}

}  // namespace
