// What a payment asks before it opens or closes: the bag question, the supervisor for the grid
// (SETUP1[23]) and for large payments (SETUP1[29], [30]), with their notices to the back office.
#include "support/open_sale_state.h"
#include "payment_fixture.h"
#include "platform/database.h"
#include "shifts/notices.h"

using namespace till;
using namespace payment_test;

namespace {

const std::string kServer = R"(\\SERVIDOR\TRIVANO\)";

class Authorisation : public PaymentTest {
protected:
    Authorisation() {
        // The sale screen finds no server at its load; the back office is reachable from now on.
        open();
        EXPECT_TRUE(plat::files::makeFolders(kServer + "DADOS"));
        ctx.serverFolder = kServer;
        ctx.CONECTADO = "SIM";
    }
    // The notice's switch line (SETUP1[number]) on.
    void switchOn(notices::Notice n) { ctx.SETUP1.set(SetupKey{S1::TABLE, n.number, Read::Raw}, "1"); }
    // Rows of the notices table as "VALOR QUANTIDADE".
    std::vector<std::string> notices() const {
        std::vector<std::string> out;
        auto db = plat::Database::open(notices::databasePath(ctx));
        if (!db) return out;
        auto rows = db->query("SELECT VALOR, QUANTIDADE FROM TABESTATLOG ORDER BY chaveprimaria");
        if (!rows) return out;
        for (const auto& r : *rows) out.push_back(r[0].value_or("-") + " " + r[1].value_or("-"));
        return out;
    }
    // The supervisor types `password`; the notices posted meanwhile are noted.
    void supervisorAnswers(const std::string& password) {
        frontend.steps.push_back([this] { noticesWhileAsked = notices(); });
        supervisorTypes(password);
    }
    std::vector<std::string> noticesWhileAsked;
};

TEST_F(Authorisation, LargePaymentsNeedASupervisor) {
    ctx.SETUP1.set(S1::PAYMENT_LIMIT, "500");
    ctx.SETUP1.set(S1::PAYMENT_LIMIT_ON, "S");
    switchOn(notices::MAXIMUM_EXCEEDED);

    // 499.99 on the card closes at once.
    pay("499.99");
    key("ENTER", 5);
    EXPECT_EQ(closings.size(), 1u);

    // 500.00 asks; a refusal leaves the grid open on row 1 and the payment state cleared.
    auto& s = pay("500.00");
    s.LETREIRO = "X";
    s.PAGAMENTO_EM = "X";
    s.O_TROCO = "1.00";
    supervisorAnswers("1111");
    key("ENTER", 5);
    EXPECT_EQ(ctx.actionText, "VALOR MÁXIMO EXCEDIDO");
    EXPECT_EQ(noticesWhileAsked, std::vector<std::string>{"7 1"});
    EXPECT_EQ(notices(), std::vector<std::string>{});  // withdrawn
    EXPECT_TRUE(played("ERRO.WAV"));
    EXPECT_EQ(closings.size(), 1u);
    EXPECT_TRUE(grid().visible());
    EXPECT_EQ(grid().activeRow(), 1);
    EXPECT_EQ(s.LETREIRO, "");
    EXPECT_EQ(s.PAGAMENTO_EM, "");
    EXPECT_EQ(s.O_TROCO, "");
    EXPECT_EQ(s.CUPOM_STATUS, cupom::ABERTO);
    EXPECT_EQ(drawerOpenings, 1);  // only the first sale's

    // Authorised, it closes.
    supervisorAnswers("9876");
    key("ENTER", 5);
    EXPECT_EQ(closings.size(), 2u);
    EXPECT_EQ(drawerOpenings, 2);
}

TEST_F(Authorisation, TheFixedGridCountsTheTendersOtherThanCashTheModalityGridEveryTender) {
    ctx.SETUP1.set(S1::PAYMENT_LIMIT, "1000.00");
    ctx.SETUP1.set(S1::PAYMENT_LIMIT_ON, "S");
    // Fixed grid, 1000.00 in cash: no supervisor.
    pay("1000.00");
    type("0");
    key("ENTER", 5);
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_EQ(tenders(*handedOver), std::vector<std::string>{"DINHEIRO 1000.00/1000.00"});
    // The limit off: nobody asked either.
    ctx.SETUP1.set(S1::PAYMENT_LIMIT_ON, "N");
    pay("2000.00");
    key("ENTER", 5);
    EXPECT_EQ(closings.size(), 2u);
    // Modality grid, 1000.00 in cash: the supervisor.
    ctx.SETUP1.set(S1::PAYMENT_LIMIT_ON, "s");
    ctx.SETUP0.set(S0::PAYMENT_MODALITIES, "S");
    auto& g = sale().grid("GRID_PAG_MODALIDADES");
    g.setMaxRows(0);
    g.setCell(1, 1, "DINHEIRO");
    g.setCell(2, 1, "VALOR PAGO");
    pay("1000.00");
    EXPECT_EQ(row(1), "DINHEIRO = 1000.00");
    supervisorAnswers("9876");
    key("ENTER");
    EXPECT_EQ(ctx.actionText, "VALOR MÁXIMO EXCEDIDO");
    EXPECT_EQ(closings.size(), 3u);
}

TEST_F(Authorisation, TheGridItselfMayNeedASupervisor) {
    ctx.SETUP1.set(S1::PAYMENT_GRID_NEEDS_SUPERVISOR, "s");
    switchOn(notices::OTHER_TENDERS);
    auto& s = open();
    s.CUPOM_STATUS = cupom::ABERTO;
    test_support::putSale(s.openSale, plat::Amount::fromInt(8), 0);
    s.NOME_DA_ACAO = "PAG.DIVERSOS";
    s.LETREIRO = "X";
    supervisorAnswers("");
    PAGAMENTOS(ctx, s);
    EXPECT_EQ(ctx.actionText, "OUTROS PAGAMENTOS");
    EXPECT_EQ(noticesWhileAsked, std::vector<std::string>{"16 1"});
    EXPECT_FALSE(grid().visible());
    EXPECT_EQ(s.NOME_DA_ACAO, "");
    EXPECT_EQ(s.LETREIRO, "");
    EXPECT_EQ(s.CUPOM_STATUS, cupom::ABERTO);
    EXPECT_TRUE(s.textBox("Text1", 0).hasFocus());

    supervisorAnswers("9000010");  // the supervisor's card
    PAGAMENTOS(ctx, s);
    EXPECT_TRUE(grid().visible());
    EXPECT_EQ(notices(), std::vector<std::string>{});
}

TEST_F(Authorisation, TheBagQuestionComesWithFiveLiveItems) {
    struct Case {
        const char* name;
        int64_t items, cancelled;
        bool discountGranted;
        bool asked;
    };
    const Case cases[] = {
        {"five items", 5, 0, false, true},
        {"four live items (one cancelled)", 5, 1, false, false},
        {"four items", 4, 0, false, false},
        {"after a discount", 9, 0, true, false},
    };
    ctx.SETUP1.set(S1::BAG_DISCOUNT, "0.10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        frontend.boxes.clear();
        auto& s = open();
        s.discountGranted = c.discountGranted;
        pay("20.00", c.items, c.cancelled);
        EXPECT_EQ(frontend.boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(frontend.boxes[0], "Quelmar Sistemas: USA NOSSA SACOLA? ");
        }
        EXPECT_EQ(played("ATENCAO.WAV"), c.asked);
        EXPECT_TRUE(grid().visible());
        key("ESC");
        s.discountGranted = false;
    }
    // Never with the bag discount off.
    ctx.SETUP1.set(S1::BAG_DISCOUNT, "0");
    frontend.boxes.clear();
    pay("20.00", 10);
    EXPECT_TRUE(frontend.boxes.empty());
}

TEST_F(Authorisation, ACustomerWithHisOwnBagGetsTheBagDiscount) {
    ctx.SETUP1.set(S1::BAG_DISCOUNT, "0.10");
    auto& s = open();
    int discounts = 0;
    s.calls.DESCONTAR_A_CADA_5_PRODUTOS = [&] {
        ++discounts;
        s.openSale.applyTotalDiscount(plat::Amount::fromCents(10), {});
    };
    // Yes (our bag): no discount.
    frontend.answers.push_back(ui::Answer::Yes);
    pay("20.00", 5);
    EXPECT_EQ(discounts, 0);
    key("ESC");
    // No: the discount, and the grid asks for the total after it.
    frontend.answers.push_back(ui::Answer::No);
    pay("20.00", 5);
    EXPECT_EQ(discounts, 1);
    EXPECT_EQ(row(1), "CARTÃO = 19.90");
    key("ESC");
    // No, with a supervisor needed who refuses: no discount and no grid.
    ctx.SETUP1.set(S1::BAG_DISCOUNT_NEEDS_SUPERVISOR, " s ");
    switchOn(notices::BAG_DISCOUNT);
    frontend.answers.push_back(ui::Answer::No);
    s.LETREIRO = "X";
    supervisorAnswers("1234");
    pay("20.00", 5);
    EXPECT_EQ(ctx.actionText, "DESCONTO SACOLA");
    EXPECT_EQ(noticesWhileAsked, std::vector<std::string>{"5 1"});
    EXPECT_EQ(discounts, 1);
    EXPECT_FALSE(grid().visible());
    EXPECT_EQ(s.LETREIRO, "");
    EXPECT_TRUE(s.textBox("Text1", 0).hasFocus());
}

}  // namespace
