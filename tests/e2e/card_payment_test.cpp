// Card payments through the card screen on the demo store with TEF on: the screens, the files
// the approvals leave (vouchers, TEF journal, the sale's control numbers) and the printed
// vouchers, with the card client stand-in in each of its modes.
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
