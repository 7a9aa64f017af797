// Card payments through the card screen on the demo store with TEF on: the screens, the files
// the approvals leave (vouchers, TEF journal, the sale's control numbers) and the printed
// vouchers, with the card client stand-in in each of its modes.
#include <algorithm>
#include <cstring>

#include "card_fixture.h"

using namespace card_e2e;

namespace {

TEST_F(CardRun, DebitAndCreditOnOneScreenPayTheSale) {
    const auto r = pay(kToCardScreen +
                       "expect Text1 = 100.00\n"
                       "type 40\n"
                       "key F2\n"
                       "expect List1[0] = Valor pago:  40.00\n"
                       "expect Text1 = 60.00\n"
                       "key F3\n"
                       "wait 2\n"
                       "show\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM Form_TipoCartao hidden")) << r.out;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE") << r.out;
    EXPECT_EQ(card.operations(),
              (std::vector<std::string>{"AUTENTICAR", "CONFIGURAR", "DEBITO", "ITERAR", "ITERAR", "ITERAR", "ITERAR",
                                        "ITERAR", "CONFIRMAR", "CREDITO", "ITERAR", "ITERAR", "ITERAR", "ITERAR",
                                        "ITERAR", "CONFIRMAR"}));
    // The journal of the sale: the card tender of 100.00.
    const auto j = tefJournal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_TRUE(has(j[0], "#CONTROLE:100001#TIPO:DEBITO#BANDEIRA:VISA#valor:000004000#OPERADOR:")) << j[0];
    EXPECT_TRUE(has(j[1], "#CONTROLE:100002#TIPO:CREDITO#BANDEIRA:MASTERCARD#valor:000006000#OPERADOR:")) << j[1];
    // Both customer copies in one document: one feed and one full cut between, none after.
    EXPECT_EQ(kept("acbr_comando_TefCliente.txt"),
              "</ce>  VISA - DEBITO\r\n</ce>VIA CLIENTE  LOJA DEMONSTRACAO\r\n</ce>CONTROLE=100001  VALOR=40.00\r\n"
              "</pular_linhas>\r\n</ce></corte_total> \r\n"
              "</ce>  MASTERCARD - CREDITO\r\n</ce>VIA CLIENTE  LOJA DEMONSTRACAO\r\n"
              "</ce>CONTROLE=100002  VALOR=60.00\r\n \r\n \r\n \r\n");
    EXPECT_FALSE(plat::files::exists(std::string(kPrintFolder) + "viacliente.txt"));
    EXPECT_FALSE(plat::files::exists(std::string(kPrintFolder) + "vialoja.txt"));
}

}  // namespace

namespace {

TEST_F(CardRun, InstalmentCountsWithinTheirBounds) {
    const auto r = pay(kToCardScreen +
                       "key F5\ntype 0\nkey ENTER\nkey ESC\n"    // no administrator instalments of 0
                       "key F4\ntype 7\nkey ENTER\n"             // past SETUP1[95] = 6
                       "type 6\nkey ENTER\n"
                       "wait 2\nshow\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    size_t refused = 0;
    for (size_t at = 0; (at = r.out.find("MSGBOX Quelmar Sistemas: Número de parcelas inválida!", at)) != std::string::npos; ++at)
        ++refused;
    EXPECT_EQ(refused, 2u) << r.out;
    ASSERT_EQ(count("CREDITO"), 1);
    EXPECT_EQ(card.calls()[2].args, (std::vector<std::string>{"100.00", "1", "6", "2"}));
    const auto j = tefJournal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_TRUE(has(j[0], "#TIPO:CREDITO#BANDEIRA:MASTERCARD06#PARCELAMENTO:LOJA#valor:000010000")) << j[0];
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
}

// A payment the client does not approve: what the screen says, what the client was asked last,
// and nothing kept as paid; F12 then leaves the screen and the sale goes on.
struct Refusal {
    const char* mode;
    const char* shown;      // Label2 of the card screen after F2
    const char* lastCalls;  // the client's last operations, joined by blanks
};
const Refusal kRefusals[] = {
    {"decline", "Transação negada\\n Código do Erro: 5", "DEBITO ITERAR ITERAR"},
    {"pending", "Detectamos que outro pagamento estava em executação\\n Código do Erro: 9", "ITERAR DESFAZER"},
    {"error", "Erro interno do cliente\\n Código do Erro: 7", "ITERAR DESFAZER"},
    {"ask", "Operação cancelada pelo operador\\n Código do Erro: 4", "RESPONDER ITERAR"},
    {"silent", "Ocorreu um erro na comunicação entre a CappAPI e o CapptaGpPlus", "DEBITO ITERAR DESFAZER"},
    {"broken", "Ocorreu um erro na comunicação entre a CappAPI e o CapptaGpPlus", "DEBITO ITERAR DESFAZER"},
};

class CardRefusal : public CardRun, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CardRefusal, NothingIsPaidAndTheTillGoesOn) {
    const Refusal& c = GetParam();
    const auto r = pay(kToCardScreen + "key F2\nshow\nkey F12\nshow\n", *tools::cardModeByName(c.mode));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, std::string("Label2: ") + c.shown + "\n")) << r.out;
    std::string last;
    const auto ops = card.operations();
    const size_t n = std::count(c.lastCalls, c.lastCalls + std::strlen(c.lastCalls), ' ') + 1;
    for (size_t i = ops.size() - std::min(n, ops.size()); i < ops.size(); ++i) last += (last.empty() ? "" : " ") + ops[i];
    EXPECT_EQ(last, c.lastCalls);
    EXPECT_TRUE(tefJournal().empty());
    EXPECT_TRUE(saleControls().empty());
    for (const auto& [number, sale] : card.sales()) EXPECT_FALSE(sale.confirmed) << number;
    // Back on the sale screen with the sale open and the card row at 0.
    EXPECT_TRUE(has(r.out, "FORM Form_TipoCartao hidden")) << r.out;
    EXPECT_EQ(control(r, "GRID_PAG_MODALIDADES[1,2]"), "0.00") << r.out;
    EXPECT_TRUE(has(r.out.substr(r.out.rfind("FORM ABERTO")), "TOTAL: R$ 100.00")) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Modes, CardRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.mode); });

TEST_F(CardRun, AnUnauthorisedClientClosesTheScreen) {
    const auto r = pay(kToCardScreen + "show\n", tools::CardMode::Unauthorised);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "MSGBOX Quelmar Sistemas: Não autorizado. Por favor, realize a autenticação para utilizar "
                           "o CapptaGpPlus -> OK"))
        << r.out;
    EXPECT_EQ(card.operations(), (std::vector<std::string>{"AUTENTICAR", "CONFIGURAR"}));
    EXPECT_TRUE(has(r.out, "FORM Form_TipoCartao hidden")) << r.out;
    EXPECT_TRUE(tefJournal().empty());
}

}  // namespace
