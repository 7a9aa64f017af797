// The card module over a client the test scripts (or the stand-in): the voucher print lines,
// what an approval leaves and when, answers the till does not expect, and the reversal typed on
// the sale screen with its printed copies.
#include "card_client/lib/card_standin.h"
#include "fiscal/exchange_peers.h"
#include "payment/cappta.h"
#include "payment/card_vouchers.h"
#include "payment/closing.h"
#include "payment/tipo_cartao.h"
#include "payment_fixture.h"
#include "print_agent/lib/print_agent.h"

namespace payment_test {
namespace {

namespace card = plat::card;
using till::Cappta;

// ---- Voucher print lines -----------------------------------------------------------------------

TEST(VoucherPrintLines, PairsLinesCutsBetweenVouchersAndLosesNone) {
    struct Case {
        std::vector<std::string> voucher;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        // One voucher: pairs, the last "###" dropped, three blank lines.
        {{"", "VISA - DEBITO", "\"CONTROLE\"=1", "VALOR=1.00", "###"},
         {"</ce>  VISA - DEBITO", "</ce>CONTROLE=1  VALOR=1.00", " ", " ", " "}},
        // Two vouchers: one feed and one full cut between them, none after the last.
        {{"A", "B", "###", "C", "D", "###"},
         {"</ce>A  B", "</pular_linhas>", "</ce></corte_total> ", "</ce>C  D", " ", " ", " "}},
        // A line left without a partner before the separator is printed alone.
        {{"A", "B", "C", "###", "D", "E", "F", "###"},
         {"</ce>A  B", "</ce>C", "</pular_linhas>", "</ce></corte_total> ", "</ce>D  E", "</ce>F", " ", " ", " "}},
    };
    for (const auto& c : cases) EXPECT_EQ(till::voucherPrintLines(c.voucher), c.printed);
}

// ---- The module over a scripted client ---------------------------------------------------------

// Hands out the results queued, notes the operations, and lets a test look at the files when
// the payment is confirmed.
class ScriptedClient final : public card::CardClient {
public:
    int authenticate(const std::string&, int, const std::string&) override { return note("AUTENTICAR"); }
    int configure(bool) override { return note("CONFIGURAR"); }
    int payDebit(plat::Amount) override { return note("DEBITO"); }
    int payCredit(plat::Amount, const card::CreditDetails&) override { return note("CREDITO"); }
    int reprintLast(card::Copies) override { return note("REIMPRIMIR_ULTIMA"); }
    int reprint(const std::string&, card::Copies) override { return note("REIMPRIMIR"); }
    int reverse(const std::string&, const std::string&) override { return note("ESTORNAR"); }
    int iterate(card::IterationResult& out) override {
        note("ITERAR");
        if (results.empty()) return card::kNoAnswer;
        out = results.front();
        results.pop_front();
        return card::kAccepted;
    }
    int sendAnswer(const std::string& a, int action) override { return note("RESPONDER " + a + " " + std::to_string(action)); }
    int confirm() override {
        if (onConfirm) onConfirm();
        return note("CONFIRMAR");
    }
    int undo() override { return note("DESFAZER"); }

    int note(const std::string& op) {
        ops.push_back(op);
        return card::kAccepted;
    }
    std::deque<card::IterationResult> results;
    std::vector<std::string> ops;
    std::function<void()> onConfirm;
};

card::IterationResult approvalOf(const std::string& customer, const std::string& store = "LOJA") {
    auto r = card::IterationResult::of(card::Kind::Approval, 1);
    r.customerCopy = customer;
    r.storeCopy = store;
    return r;
}

class CardModule : public PaymentTest {
protected:
    CardModule() {
        ctx.SETUP2.set(till::S2::TEF, "S");
        ctx.printFolder = "C:\\Q7NFCE";
        (void)plat::files::makeFolders("C:\\Q7NFCE");  // set-up; the checks that follow show a failure
    }
    Cappta& module() {
        auto& m = ctx.form<till::Form_TipoCartao>().cappta;
        m.statusLabel = [this](const std::string& t) { shown.push_back(t); };
        return m;
    }
    static std::vector<std::string> lines(const std::string& path) {
        return plat::files::readLines(path).value_or(std::vector<std::string>{});
    }
    ScriptedClient client;
    tools::ScopedCardClient installed{client};
    std::vector<std::string> shown;
};

TEST_F(CardModule, AnApprovalIsKeptBeforeItIsConfirmed) {
    open();
    auto& m = module();
    client.results = {card::IterationResult::of(card::Kind::Message, 0, "Aproxime, Insira ou Passe o Cartao"),
                      card::IterationResult::of(card::Kind::Message, 0, "Aproxime, Insira ou Passe o Cartao"),
                      approvalOf("ELO - CREDITO\nPARCELADO ADM\nCONTROLE=777\nVALOR=30.00")};
    std::vector<std::string> atConfirmation;
    client.onConfirm = [&] {
        atConfirmation = {std::to_string(lines(till::kLastCardFile).size()),
                          std::to_string(lines("C:\\VARELO\\LOG\\CAIXA001\\26030400.TEF").size()),
                          std::to_string(lines("C:\\Q7NFCE\\viacliente.txt").size()),
                          std::to_string(lines("C:\\Q7NFCE\\vialoja.txt").size())};
    };
    m.amountBox = plat::Amount::fromInt(30);
    m.instalments = "03";
    m.nextCoupon = 1;
    m.PAGAR_CREDITO(plat::Amount::fromInt(30), true, 3, card::kInstalmentsByAdministrator);
    EXPECT_TRUE(m.approved);
    // The sale's control number, the journal line and the customer copy were on disk; the store
    // copy follows the journal line.
    EXPECT_EQ(atConfirmation, (std::vector<std::string>{"1", "1", "6", "3"}));
    EXPECT_EQ(lines(till::kLastCardFile), std::vector<std::string>{"777"});
    const auto j = lines("C:\\VARELO\\LOG\\CAIXA001\\26030400.TEF");
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0], "#04/03/2026 10:00:01#PDV:1#CUPOM:000000001#CONTROLE:777#TIPO:CREDITO#BANDEIRA:ELO"
                    "03#PARCELAMENTO:ADM#valor:000003000#OPERADOR:MARIA");
    EXPECT_EQ(m.creditTotal, plat::Amount::fromInt(30));
    EXPECT_EQ(m.lastControl, "777");
    // The card prompt said twice played once.
    int prompts = 0;
    for (const auto& p : sound.played) prompts += p == kData + "PASSE_OU_INSIRA_O_CARTAO.WAV";
    EXPECT_EQ(prompts, 1);
}

TEST_F(CardModule, AnswersTheTillDoesNotExpectEndWithoutAnApproval) {
    open();
    auto& m = module();
    // A kind of result the till does not know, then nothing more: the pending payment is undone.
    client.results = {card::IterationResult::of(card::Kind::Unknown, 0)};
    m.PAGAR_DEBITO(plat::Amount::fromInt(10));
    EXPECT_FALSE(m.approved);
    EXPECT_EQ(shown.back(), Cappta::MENSAGEM_ERRO_TEF(card::kNoAnswer));
    EXPECT_EQ(client.ops.back(), "DESFAZER");
    EXPECT_FALSE(m.needsConfirmation);

    // An approval without its control number: approved (the client charged), kept and said so.
    shown.clear();
    client.results = {approvalOf("VISA - DEBITO\nVALOR=10.00")};
    m.amountBox = plat::Amount::fromInt(10);
    m.PAGAR_DEBITO(plat::Amount::fromInt(10));
    EXPECT_TRUE(m.approved);
    EXPECT_TRUE(lines(till::kLastCardFile).empty());
    EXPECT_EQ(lines("C:\\VARELO\\LOG\\CAIXA001\\26030400.TEF").size(), 1u);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Aprovado sem número de controle: guarde o comprovante."),
              shown.end());

    // An empty administrative password never reaches the client.
    client.ops.clear();
    m.ESTORNAR_TEF("777", "");
    EXPECT_TRUE(client.ops.empty());
    EXPECT_EQ(shown.back(), "A senha administrativa não pode ser vazia");
}

TEST_F(CardModule, TheClientsResultCodesHaveTheirTexts) {
    const std::pair<int, const char*> codes[] = {
        {1, "Não autorizado. Por favor, realize a autenticação para utilizar o CapptaGpPlus"},
        {4, "Operação cancelada pelo operador"},
        {8, "Ocorreu um erro na comunicação entre a CappAPI e o CapptaGpPlus"},
        {10, "Uma reimpressão ou cancelamento foi executada dentro de uma sessão multi-cartões"},
        {11, "Não foi possível realizar a operação."},
        {-1, "Não foi possível realizar a operação."}};
    for (auto [code, text] : codes) EXPECT_EQ(Cappta::MENSAGEM_ERRO_TEF(code), text) << code;
}

// ---- With the stand-in: the reversal typed on the sale screen, the fixed grid ----------------------------------

class CardWithStandIn : public CardModule {
protected:
    tools::CardStandIn standIn;
    tools::InProcessCardClient standInClient{clock, standIn, 10'000};
    tools::ScopedCardClient standInInstalled{standInClient};
    tools::PrintAgent agent{clock};
    fiscal::ScopedPeer agentTurns{agent};
};

TEST_F(CardWithStandIn, PrintsBothCopiesAndForgetsThePayment) {
    auto& s = open();
    auto& m = module();
    m.amountBox = plat::Amount::fromInt(40);
    m.PAGAR_DEBITO(plat::Amount::fromInt(40));
    ASSERT_EQ(lines(till::kLastCardFile), std::vector<std::string>{"100001"});
    till::Na_marra_Tef_Cliente(ctx, s);  // the payment's copies went out with the sale
    till::Na_marra_Tef_Loja(ctx, s);

    // An empty number is refused before the client.
    const size_t asked = standIn.calls().size();
    EXPECT_FALSE(s.calls.controlNumber("  "));
    EXPECT_EQ(standIn.calls().size(), asked);
    EXPECT_EQ(frontend.boxes.back(), "Quelmar Sistemas: Digite o número do controle.");

    ctx.supervisorName = "CARLOS";
    ASSERT_TRUE(s.calls.controlNumber("100001"));
    s.calls.printCardVouchers();
    EXPECT_TRUE(lines(till::kLastCardFile).empty());  // the cancellation will not reverse it again
    for (const char* kept : {"C:\\Q7NFCE\\acbr_comando_TefCliente.txt", "C:\\Q7NFCE\\acbr_comando_TefLoja.txt"}) {
        const auto printed = lines(kept);
        ASSERT_FALSE(printed.empty()) << kept;
        EXPECT_EQ(printed[0], "</ce>  ESTORNO") << kept;
    }
    EXPECT_FALSE(plat::files::exists("C:\\Q7NFCE\\viacliente.txt"));
    EXPECT_FALSE(plat::files::exists("C:\\Q7NFCE\\vialoja.txt"));
    const auto j = lines("C:\\VARELO\\LOG\\CAIXA001\\26030400.TEF");
    ASSERT_EQ(j.size(), 2u);
    EXPECT_TRUE(j[1].ends_with("#valor:000004000#OPERADOR:MARIA#SUPERVISOR:CARLOS#ESTORNO")) << j[1];
    // Twice: the client refuses, nothing is printed.
    EXPECT_FALSE(s.calls.controlNumber("100001"));
}

}  // namespace
}  // namespace payment_test

namespace payment_test {
namespace {

// The fixed grid of an NFC-e till: leaving the card row pays it on the card screen.
TEST_F(CardWithStandIn, TheFixedGridOfAnNfceTillPaysItsCardRow) {
    auto& s = pay("30.00");
    s.setCaption("TRIVANO - PDV 01 4.00 NFCe ");
    frontend.steps.push_back([this] { ui.postKey(*ui::keyByName("F2")); });
    key("ENTER");
    EXPECT_FALSE(ctx.form<till::Form_TipoCartao>().visible());
    EXPECT_EQ(row(1), "CARTÃO = 30.00");
    EXPECT_EQ(s.cardPaidAmount, plat::Amount::fromInt(30));
    EXPECT_TRUE(s.payment.autoFinish);
    EXPECT_EQ(standIn.operations().front(), "AUTENTICAR");
    EXPECT_EQ(standIn.calls()[0].args[1], "1");  // the till number
    // The card row is not sent again, nor typed over.
    key("UP");
    key("ENTER");
    EXPECT_EQ(standIn.sales().size(), 1u);
}

}  // namespace
}  // namespace payment_test
