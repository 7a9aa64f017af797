// Paying on the fixed grid GRID_PAGAMENTO: the balance row at every key, the cash proposed when
// the cursor reaches it, the tenders that may not pay more than the sale, and the hand-over.
#include "payment_fixture.h"

using namespace till;
using namespace payment_test;

namespace {

TEST_F(PaymentTest, TheFixedGridOpensWithTheWholeTotalOnTheCard) {
    auto& s = pay("49.90");
    auto& g = grid();
    EXPECT_TRUE(g.visible());
    EXPECT_TRUE(g.hasFocus());
    EXPECT_EQ(g.activeRow(), 1);
    EXPECT_EQ(g.activeCol(), 2);
    EXPECT_EQ(row(1), "CARTÃO = 49.90");
    for (int r = 2; r <= 5; ++r) EXPECT_EQ(g.cell(r, 2), "0.00") << r;
    // The card pays it all: nothing is missing.
    EXPECT_EQ(balance(), "FECHADO = 0.00");
    EXPECT_EQ(g.cellBackColor(6, 2), kBalanceSettledBack);
    EXPECT_EQ(s.CUPOM_STATUS, cupom::ABERTO);
}

TEST_F(PaymentTest, CashAndChequeMakeTheTotal) {
    pay("50.00");
    type("0");  // the card pays nothing
    EXPECT_EQ(balance(), "FALTAM = 50.00");
    EXPECT_EQ(grid().cellBackColor(6, 1), kBalanceDueBack);
    EXPECT_EQ(grid().cellForeColor(6, 1), kBalanceDueFore);
    key("ENTER");
    EXPECT_EQ(status(), "PAGAMENTO EM CHEQUE");
    EXPECT_EQ(row(1), "CARTÃO = 0.00");
    type("20");
    EXPECT_EQ(balance(), "FALTAM = 30.00");
    key("ENTER", 2);
    EXPECT_EQ(status(), "OUTRA FORMA DE PAGAMENTO");
    // Enter that reaches the cash row proposes the cash still missing.
    key("ENTER");
    EXPECT_EQ(status(), "PAGAMENTO EM DINHEIRO");
    EXPECT_EQ(row(5), "DINHEIRO = 30.00");
    EXPECT_EQ(balance(), "FECHADO = 0.00");
    EXPECT_EQ(grid().cellBackColor(6, 1), kBalanceSettledBack);
    EXPECT_TRUE(closings.empty());

    key("ENTER");  // onto the balance row: confirmed
    ASSERT_EQ(closings, std::vector<std::string>{"VAIPAGAR"});
    const auto& h = *handedOver;
    EXPECT_EQ(h.grid, PaymentGrid::Fixed);
    EXPECT_EQ(tenders(h), (std::vector<std::string>{"CHEQUE 20.00/20.00", "DINHEIRO 30.00/30.00"}));
    ASSERT_EQ(h.tenders.size(), 5u);
    EXPECT_EQ(h.tenders[0].name, "CARTÃO");
    EXPECT_EQ(h.total.toString(), "50.00");
    EXPECT_EQ(h.paid.toString(), "50.00");
    EXPECT_EQ(h.change.toString(), "0.00");
    EXPECT_EQ(h.balanceLabel, "FECHADO");
    EXPECT_EQ(sale().payment.handOver.tenders.size(), 5u);  // kept for the receipt
    EXPECT_EQ(drawerOpenings, 1);
    EXPECT_FALSE(grid().visible());
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_TRUE(sale().textBox("Text1", 0).hasFocus());
}

TEST_F(PaymentTest, CashPastTheTotalGivesChange) {
    struct Case {
        const char* total;
        const char* card;
        const char* cash;
        const char* change;
        std::vector<std::string> tenders;
    };
    const Case cases[] = {
        {"37.40", "0", "50", "12.60", {"DINHEIRO 50.00/37.40"}},
        // Card 10.00 and cash 50.00 for 30.00: the cash kept is 20.00, the change 30.00.
        {"30.00", "10", "50", "30.00", {"CARTAO 10.00/10.00", "DINHEIRO 50.00/20.00"}},
        {"0.05", "0", "0,10", "0.05", {"DINHEIRO 0.10/0.05"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        closings.clear();
        pay(c.total);
        type(c.card);
        key("ENTER", 4);  // to the cash row
        type(c.cash);
        EXPECT_EQ(balance(), std::string("TROCO = ") + c.change);
        EXPECT_EQ(grid().cellBackColor(6, 2), kBalanceDueBack);
        key("ENTER");
        ASSERT_EQ(closings, std::vector<std::string>{"VAIPAGAR"});
        EXPECT_EQ(tenders(*handedOver), c.tenders);
        EXPECT_EQ(handedOver->change.toString(), c.change);
        EXPECT_EQ(handedOver->balanceLabel, "TROCO");
        EXPECT_EQ(handedOver->balanceAmount.toString(), c.change);
    }
}

TEST_F(PaymentTest, TendersOtherThanCashNeverPayMoreThanTheSale) {
    auto& s = pay("10.00");
    s.sorteia();
    const int errors = s.errorCount;
    type("1");
    EXPECT_EQ(balance(), "FALTAM = 9.00");
    type("5");  // card 15.00 for a sale of 10.00
    EXPECT_EQ(grid().cell(6, 1), "V.EXCEDE");
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid().cell(r, 2), "0.00") << r;
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_EQ(s.errorCount, errors + 1);
    EXPECT_EQ(sound.played, (std::vector<std::string>{kData + "ERRO.WAV", kData + "VALOR_MAXIMO_EXCEDIDO.WAV"}));

    // Cheque and ticket together: the same.
    type("0");
    key("ENTER");
    type("6");
    key("ENTER");
    type("5");
    EXPECT_EQ(grid().cell(6, 1), "V.EXCEDE");
    EXPECT_EQ(grid().activeRow(), 1);
    // Everything again: Enter down the grid pays it in cash.
    key("ENTER", 5);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(tenders(*handedOver), std::vector<std::string>{"DINHEIRO 10.00/10.00"});
}

TEST_F(PaymentTest, CashThatIsAllExcessIsRefusedOnTheBalanceRow) {
    pay("10.00");
    key("ENTER", 4);  // card 10.00 stays: no cash is proposed
    EXPECT_EQ(row(5), "DINHEIRO = 0.00");
    type("5");
    EXPECT_EQ(balance(), "TROCO = 5.00");
    key("ENTER");
    EXPECT_EQ(status(), "VALOR EXCEDENTE");
    EXPECT_TRUE(played("ERRO.WAV"));
    for (int r = 1; r <= 5; ++r) EXPECT_EQ(grid().cell(r, 2), "0.00") << r;
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_EQ(balance(), "FALTAM = 10.00");
    EXPECT_TRUE(closings.empty());
    EXPECT_EQ(drawerOpenings, 0);
}

TEST_F(PaymentTest, ConfirmingWhileMoneyIsMissingKeepsTheGridOpen) {
    auto& s = pay("20.00");
    s.sorteia();
    const int errors = s.errorCount;
    type("0");
    key("ENTER", 4);
    type("10");
    key("ENTER");
    EXPECT_EQ(balance(), "FALTAM = 10.00");
    EXPECT_TRUE(closings.empty());
    EXPECT_EQ(drawerOpenings, 0);  // the drawer stays shut until the sale is paid
    EXPECT_TRUE(grid().visible());
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_EQ(s.errorCount, errors + 1);
    EXPECT_TRUE(played("DINHEIRO_INSUFICIENTE.wav"));
}

TEST_F(PaymentTest, TheDownArrowFromOtherProposesTheCash) {
    pay("25.00");
    type("5");
    key("DOWN", 3);
    EXPECT_EQ(grid().activeRow(), 4);
    EXPECT_EQ(row(5), "DINHEIRO = 0.00");
    key("DOWN");
    EXPECT_EQ(grid().activeRow(), 5);
    EXPECT_EQ(row(5), "DINHEIRO = 20.00");
    EXPECT_EQ(balance(), "FECHADO = 0.00");
}

TEST_F(PaymentTest, TheFourthTenderIsTheReturnVoucherWhenTheSetupNamesAnother) {
    ctx.SETUP2.set(S2::TENDER_LABEL[4], "VALE");
    pay("5.00");
    EXPECT_EQ(grid().cell(4, 1), "VALE DEV.");
    type("0");
    key("ENTER", 3);
    type("5");
    key("ENTER", 2);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->tenders[3].name, "VALE DEV.");
    EXPECT_EQ(tenders(*handedOver), std::vector<std::string>{"OUTROS 5.00/5.00"});
}

TEST_F(PaymentTest, AnApprovedCardAmountIsNotTypedOver) {
    auto& s = pay("30.00");
    s.cardPaidAmount = plat::Amount::fromInt(30);
    type("1");
    key("DEL");
    EXPECT_EQ(row(1), "CARTÃO = 30.00");
    EXPECT_EQ(status(), "CARTÃO JÁ FOI PAGO");
}

TEST_F(PaymentTest, LeavingTheCardRowOfAnNfceTillStartsTheCardPayment) {
    ctx.SETUP2.set(S2::TEF, "s");
    auto& s = pay("30.00");
    int cardPayments = 0;
    s.calls.VAI_VER_TEF = [&] {
        ++cardPayments;
        EXPECT_EQ(grid().activeRow(), 1);  // the card screen pays the row being left
    };
    key("ENTER");  // not an NFC-e till: no card payment
    EXPECT_EQ(cardPayments, 0);
    EXPECT_EQ(status(), "PAGAMENTO EM CHEQUE");
    key("UP");
    s.setCaption("TRIVANO - PDV 01 4.00 NFCe ");
    key("ENTER");
    EXPECT_EQ(cardPayments, 1);
    // The card service did not answer: the status line is the card screen's.
    key("UP");
    s.showStatus("Pagamento Cartão");
    s.calls.VAI_VER_TEF = [&] { s.payment.tefUnavailable = true; };
    key("ENTER");
    EXPECT_EQ(status(), "Pagamento Cartão");
}

TEST_F(PaymentTest, EscGoesBackToSellingUnlessADiscountWasGranted) {
    auto& s = pay("12.00");
    s.discountGranted = true;
    key("ESC");
    EXPECT_TRUE(grid().visible());
    EXPECT_EQ(status(), "ATENÇÃO, RECEBA O PAGAMENTO");
    EXPECT_TRUE(played("ATENCAO.WAV"));

    s.discountGranted = false;
    s.PAGAMENTO_EM = "X";
    s.NOME_DA_ACAO = "PAG.DIVERSOS";
    s.timer("Timer5").setEnabled(false);
    type("3");
    key("ESC");
    EXPECT_FALSE(grid().visible());
    EXPECT_TRUE(s.textBox("Text1", 0).hasFocus());
    EXPECT_EQ(s.CUPOM_STATUS, cupom::ABERTO);
    EXPECT_EQ(s.PAGAMENTO_EM, "");
    EXPECT_EQ(s.NOME_DA_ACAO, "");
    EXPECT_EQ(status(), "");
    EXPECT_TRUE(s.timer("Timer5").enabled());
    EXPECT_EQ(row(1), "CARTÃO = 3");  // the amounts stay until the next payment
    EXPECT_TRUE(closings.empty());
}

}  // namespace
