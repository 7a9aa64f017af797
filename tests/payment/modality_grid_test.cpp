// Paying on the modality grid GRID_PAG_MODALIDADES, built by the sale screen's setup loader from
// the demo store's SETUP_M.CFG: CARTAO CREDITO, CARTAO DEBITO, PIX, VALE ALIMENTACAO, CHEQUE, then
// DINHEIRO and the balance row.
#include <filesystem>

#include "payment_fixture.h"

using namespace till;
using namespace payment_test;

namespace {

constexpr int kPix = 3, kCash = 6, kBalance = 7;

class ModalityGrid : public PaymentTest {
protected:
    ModalityGrid() {
        const auto demo = std::filesystem::path(VARELO_SOURCE_DIR) / "demo/root/unc/SERVIDOR/TRIVANO/DADOS/SETUP_M.CFG";
        EXPECT_TRUE(plat::files::copy(demo.string(), kData + "SETUP_M.CFG"));
        ctx.SETUP0.set(S0::PAYMENT_MODALITIES, "S");
    }
    // The cursor down to `target`, one row at a time.
    void downTo(int target) {
        while (grid().activeRow() < target) {
            const int before = grid().activeRow();
            key("DOWN");
            if (grid().activeRow() == before) return;
        }
    }
};

TEST_F(ModalityGrid, TheGridHasTheDemoTendersCashAndTheBalance) {
    pay("10.00");
    auto& g = grid();
    ASSERT_EQ(g.maxRows(), kBalance);
    const char* names[] = {"CARTAO CREDITO", "CARTAO DEBITO", "PIX", "VALE ALIMENTACAO", "CHEQUE", "DINHEIRO"};
    for (int r = 1; r <= kCash; ++r) EXPECT_EQ(row(r), std::string(names[r - 1]) + " = 0.00");
    EXPECT_TRUE(g.visible());
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(g.activeRow(), 1);
    EXPECT_EQ(status(), "PAGAMENTO EM CARTAO CREDITO");
    EXPECT_EQ(balance(), "FALTAM = 10.00");
    EXPECT_EQ(g.cellBackColor(kBalance, 2), kBalanceDueBack);
    EXPECT_FALSE(sale().grid("GRID_PAGAMENTO").visible());
}

TEST_F(ModalityGrid, CashPastTheTotalShowsTheChangeAndHandsOverThePaidSum) {
    pay("10.00");
    downTo(kCash);
    // Reaching the cash row proposes what is missing.
    EXPECT_EQ(row(kCash), "DINHEIRO = 10.00");
    EXPECT_EQ(status(), "PAGAMENTO EM DINHEIRO");
    type("20");
    EXPECT_EQ(balance(), "VALOR PAGO = 20.00");  // follows the typing
    EXPECT_EQ(status(), "PAGAMENTO EM DINHEIRO");
    key("DOWN");
    EXPECT_EQ(grid().activeRow(), kBalance);
    EXPECT_EQ(status(), "TROCO R$ 10.00");
    EXPECT_EQ(sale().textBox("Text1", 0).text(), "TROCO: 10.00");
    EXPECT_EQ(balance(), "VALOR PAGO = 20.00");
    EXPECT_EQ(grid().cellBackColor(kBalance, 1), kBalanceSettledBack);
    EXPECT_EQ(grid().cellForeColor(kBalance, 1), kBalanceSettledFore);
    EXPECT_TRUE(closings.empty());

    key("ENTER");
    ASSERT_EQ(closings, std::vector<std::string>{"VAIPAGAR_NOVO"});
    const auto& h = *handedOver;
    EXPECT_EQ(h.grid, PaymentGrid::Modalities);
    ASSERT_EQ(h.tenders.size(), 6u);
    EXPECT_EQ(h.tenders[0].code, "CARTAO CREDITO");
    EXPECT_EQ(tenders(h), std::vector<std::string>{"DINHEIRO 20.00/10.00"});
    EXPECT_EQ(h.change.toString(), "10.00");
    EXPECT_EQ(h.total.toString(), "10.00");
    EXPECT_EQ(h.balanceLabel, "VALOR PAGO");
    EXPECT_EQ(h.balanceAmount.toString(), "20.00");
    EXPECT_EQ(drawerOpenings, 1);
    EXPECT_FALSE(grid().visible());
}

TEST_F(ModalityGrid, PixAndCashMakeTheTotal) {
    pay("10.00");
    downTo(kPix);
    EXPECT_EQ(status(), "PAGAMENTO EM PIX");
    type("4,5");
    key("DOWN");
    EXPECT_EQ(row(kPix), "PIX = 4.50");
    EXPECT_EQ(balance(), "FALTAM = 5.50");
    EXPECT_EQ(status(), "PAGAMENTO EM VALE ALIMENTACAO");
    downTo(kCash);
    EXPECT_EQ(row(kCash), "DINHEIRO = 5.50");
    EXPECT_EQ(balance(), "VALOR PAGO = 10.00");
    key("ENTER");  // to the balance row, and confirmed there
    ASSERT_EQ(closings, std::vector<std::string>{"VAIPAGAR_NOVO"});
    EXPECT_EQ(tenders(*handedOver), (std::vector<std::string>{"PIX 4.50/4.50", "DINHEIRO 5.50/5.50"}));
    EXPECT_EQ(handedOver->change.toString(), "0.00");
}

TEST_F(ModalityGrid, TendersOtherThanCashNeverPayMoreThanTheSale) {
    auto& s = pay("10.00");
    s.sorteia();
    const int errors = s.errorCount;
    downTo(kPix);
    type("15");
    EXPECT_EQ(balance(), "V.EXCEDE = 5.00");
    key("DOWN");
    EXPECT_EQ(status(), "PAGAMENTO EXCEDIDO!");
    EXPECT_EQ(row(kPix), "PIX = 0.00");
    EXPECT_EQ(grid().activeRow(), kPix);
    EXPECT_EQ(balance(), "FALTAM = 10.00");
    EXPECT_EQ(s.errorCount, errors + 1);
    EXPECT_EQ(sound.played, (std::vector<std::string>{kData + "ERRO.WAV", kData + "VALOR_MAXIMO_EXCEDIDO.WAV"}));

    // Cash in the grid does not let PIX pay more than the sale: the change would not come from
    // the cash.
    downTo(kCash);
    type("5");
    key("UP", 3);
    EXPECT_EQ(grid().activeRow(), kPix);
    type("12");
    key("DOWN");
    EXPECT_EQ(status(), "PAGAMENTO EXCEDIDO!");
    EXPECT_EQ(row(kPix), "PIX = 0.00");
    EXPECT_EQ(row(kCash), "DINHEIRO = 5.00");
    EXPECT_EQ(balance(), "FALTAM = 5.00");
    EXPECT_TRUE(closings.empty());
}

TEST_F(ModalityGrid, ConfirmingWhileMoneyIsMissingKeepsTheGridOpen) {
    pay("10.00");
    downTo(kCash);
    type("7");
    key("ENTER");
    EXPECT_EQ(balance(), "FALTAM = 3.00");
    EXPECT_TRUE(closings.empty());
    EXPECT_EQ(drawerOpenings, 0);
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_TRUE(played("DINHEIRO_INSUFICIENTE.wav"));
    // Back on the cash row, the cash proposed is what completes the sale.
    downTo(kCash);
    EXPECT_EQ(row(kCash), "DINHEIRO = 10.00");
    // Other keys on the balance row change and confirm nothing.
    key("DOWN");
    type("9");
    key("DEL");
    EXPECT_EQ(balance(), "VALOR PAGO = 10.00");
    EXPECT_TRUE(closings.empty());
}

TEST_F(ModalityGrid, ACardRowGoesToTheCardScreenOnceForItsAmount) {
    ctx.SETUP2.set(S2::TEF, "S");
    auto& s = pay("10.00");
    std::vector<std::string> sentToCard;
    // The card screen approves what the row holds.
    s.calls.VAI_VER_TEF = [&] {
        const int cardRow = s.payment.cardRow;
        const auto amount = *plat::Amount::parse(grid().cell(grid().activeRow(), 2));
        sentToCard.push_back(std::to_string(cardRow) + " " + amount.toString());
        s.payment.sentToCard[cardRow] = amount;
        s.cardPaidAmount += amount;
    };
    type("4");
    key("DOWN");
    EXPECT_EQ(sentToCard, std::vector<std::string>{"1 4.00"});
    EXPECT_EQ(balance(), "FALTAM = 6.00");
    key("UP");
    key("DOWN");  // the same approved amount again: not sent twice
    EXPECT_EQ(sentToCard, std::vector<std::string>{"1 4.00"});

    // More than is missing is not sent to the card, and together the cards pay too much.
    type("7");
    key("DOWN");
    EXPECT_EQ(status(), "PAGAMENTO EXCEDIDO!");
    EXPECT_EQ(row(2), "CARTAO DEBITO = 0.00");
    EXPECT_EQ(sentToCard, std::vector<std::string>{"1 4.00"});
    // The second card covers what is missing: the cursor goes to the cash row.
    type("6");
    key("DOWN");
    EXPECT_EQ(sentToCard, (std::vector<std::string>{"1 4.00", "2 6.00"}));
    EXPECT_EQ(grid().activeRow(), kCash);
    EXPECT_EQ(status(), "PAGAMENTO EM DINHEIRO");
    EXPECT_EQ(balance(), "VALOR PAGO = 10.00");
    key("ENTER");
    EXPECT_EQ(tenders(*handedOver),
              (std::vector<std::string>{"CARTAO CREDITO 4.00/4.00", "CARTAO DEBITO 6.00/6.00"}));
}

TEST_F(ModalityGrid, ACardPaymentOfTheWholeTotalConfirmsByItself) {
    ctx.SETUP2.set(S2::TEF, "S");
    auto& s = pay("10.00");
    std::string sent;
    s.calls.VAI_VER_TEF = [&] {
        sent = grid().cell(grid().activeRow(), 2);
        s.payment.sentToCard[s.payment.cardRow] = plat::Amount::fromInt(10);
        s.payment.autoFinish = true;
    };
    type("25");  // more than the sale: cut down to the total before the card pays it
    key("DOWN");
    EXPECT_EQ(sent, "10.00");
    ASSERT_EQ(closings, std::vector<std::string>{"VAIPAGAR_NOVO"});
    EXPECT_EQ(tenders(*handedOver), std::vector<std::string>{"CARTAO CREDITO 10.00/10.00"});
    EXPECT_FALSE(s.payment.autoFinish);
    EXPECT_FALSE(grid().visible());
}

TEST_F(ModalityGrid, NoCardServiceLeavesThePayment) {
    ctx.SETUP2.set(S2::TEF, "S");
    auto& s = pay("10.00");
    s.calls.VAI_VER_TEF = [&] { s.payment.tefUnavailable = true; };
    type("10");
    key("DOWN");
    EXPECT_FALSE(grid().visible());
    EXPECT_EQ(s.CUPOM_STATUS, cupom::ABERTO);
    EXPECT_TRUE(s.textBox("Text1", 0).hasFocus());
    EXPECT_TRUE(closings.empty());
}

TEST_F(ModalityGrid, WithoutCardServiceACardRowIsTakenAsTyped) {
    auto& s = pay("10.00");
    int cardPayments = 0;
    s.calls.VAI_VER_TEF = [&] { ++cardPayments; };
    type("10");
    key("DOWN");
    EXPECT_EQ(cardPayments, 0);
    EXPECT_EQ(grid().activeRow(), kCash);
    key("ENTER");
    EXPECT_EQ(tenders(*handedOver), std::vector<std::string>{"CARTAO CREDITO 10.00/10.00"});
}

TEST_F(ModalityGrid, AModalityGridNeverLoadedIsNotOpened) {
    (void)plat::files::remove(kData + "SETUP_M.CFG");  // absent or not: the test needs it gone
    ctx.SETUP0.set(S0::PAYMENT_MODALITIES, "");  // not "N": modalities, but nothing builds them
    auto& s = pay("10.00");
    EXPECT_FALSE(grid().visible());
    EXPECT_EQ(status(), "SEM FORMAS DE PAGAMENTO (SETUP_M.CFG)");
    EXPECT_EQ(s.CUPOM_STATUS, cupom::ABERTO);
}

}  // namespace
