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
    // Each approved amount went to the card row once: 100.00, not 40.00 + 100.00.
    EXPECT_TRUE(has(r.out, "CARTAO CREDITO:         100.00")) << r.out;
    // The client's texts are logged; the authentication key and the password never are.
    const std::string log = text("C:\\VARELO\\teflog.txt");
    EXPECT_TRUE(has(log, "RETIRE O CARTAO")) << log;
    EXPECT_FALSE(has(log, "7A3F9C2E41B84D6F9E0A5C1B2D3E4F50")) << log;
}

TEST_F(CardRun, AnAmountThatCannotBeChargedStartsNothing) {
    std::string script = kToCardScreen;
    for (const char* bad : {"0", "-5", "abc", "999999999", "10.001", "150"}) script += std::string("type ") + bad + "\nkey F2\n";
    script += "key BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\nkey BACKSPACE\nkey F2\n";
    script += "type 100\nkey F2\nwait 2\nshow\n";
    const auto r = pay(script);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    size_t invalid = 0, above = 0;
    for (size_t at = 0; (at = r.out.find("MSGBOX PDVN4: Valor inválido.", at)) != std::string::npos; ++at) ++invalid;
    for (size_t at = 0; (at = r.out.find("MSGBOX PDVN4: Valor ultrapassado.", at)) != std::string::npos; ++at) ++above;
    EXPECT_EQ(invalid, 6u) << r.out;  // five typed, and the box emptied
    EXPECT_EQ(above, 1u) << r.out;
    EXPECT_EQ(count("DEBITO"), 1);
    EXPECT_EQ(card.calls()[2].args, std::vector<std::string>{"100.00"});
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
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

namespace {

// The documents the printing agent took, each as its lines (the day's archive).
// The documents printed, less the drawer openings (a document that only opens the drawer).
std::vector<std::string> printedDocuments() {
    std::vector<std::string> docs;
    for (const auto& line : plat::files::readLines("C:\\Q7NFCE\\IMPRESSOS\\IMPRESSO_20260304.TXT")
                                .value_or(std::vector<std::string>{})) {
        if (line.rfind("===== DOCUMENTO", 0) == 0) docs.emplace_back();
        else if (!docs.empty()) docs.back() += line + "\n";
    }
    std::erase(docs, std::string("[GAVETA ABERTA]\n"));
    return docs;
}

TEST_F(CardRun, AConnectionFailureLeavesTefOffForSomeCardRows) {
    std::string script = kToCardScreen + "key F2\n" + "peer card approve\n";
    for (int i = 0; i < 3; ++i) script += "key INS\ntype 100\nkey DOWN\nkey ESC\n";
    script += "key INS\ntype 100\nkey DOWN\nkey F2\nwait 2\nshow\n";
    const auto r = pay(script, tools::CardMode::Offline);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM Form_TipoCartao hidden")) << r.out;
    size_t shown = 0;
    for (size_t at = 0; (at = r.out.find("FORM Form_TipoCartao shown", at)) != std::string::npos; ++at) ++shown;
    EXPECT_EQ(shown, 2u) << r.out;  // the failure, then the fourth card row
    EXPECT_EQ(count("DEBITO"), 2);
    EXPECT_EQ(tefJournal().size(), 1u);
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
}

TEST_F(CardRun, AReversalDuringTheSaleGivesTheAmountBack) {
    const auto r = pay(kToCardScreen +
                       "key F7\n"  // no reprints with a sale open
                       "type 40\nkey F2\n"
                       "key F10\ntype 1111\nkey ENTER\n"
                       "expect Label8 = Errado!\n"
                       "type 9876\nkey ENTER\n"
                       "expect Label5 = Digite o número do controle e tecle(enter)\n"
                       "key F1\n"
                       "expect List1[1] = Valor EST.:  -40.00\n"
                       "expect Text1 = 100.00\n"
                       "key F3\nwait 2\nshow\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "MSGBOX Aviso: Operação não pode ser realizada com cupom aberto! -> OK")) << r.out;
    EXPECT_EQ(card.calls()[9].op, "ESTORNAR");
    EXPECT_EQ(card.calls()[9].args, (std::vector<std::string>{"brisol", "100001"}));
    const auto j = tefJournal();
    ASSERT_EQ(j.size(), 3u);
    EXPECT_TRUE(has(j[1], "#CONTROLE:100001#TIPO:DEBITO#BANDEIRA:VISA#valor:000004000#OPERADOR:")) << j[1];
    EXPECT_TRUE(has(j[1], "#SUPERVISOR:CARLOS#ESTORNO")) << j[1];
    // The reversed payment is no longer one of the sale's; the credit closed the sale alone.
    EXPECT_EQ(saleControls(), std::vector<std::string>{"100002"});
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
    // The reversal's customer copy has an odd number of lines: none is lost.
    EXPECT_TRUE(has(kept("acbr_comando_TefCliente.txt"), "</ce>VALOR=40.00\r\n</pular_linhas>")) << kept("acbr_comando_TefCliente.txt");
}

TEST_F(CardRun, TheAdministrativeMenuReprints) {
    const auto r = pay(kToCardScreen + "key F2\nwait 2\n" +  // a sale paid by debit: control 100001
                       "key INS\n"
                       "key F8\ntype 100001\nkey ENTER\n"
                       "key F7\nkey F1\n"
                       "key F12\nshow\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(card.calls().back().op, "ITERAR");
    EXPECT_EQ(card.calls()[card.calls().size() - 2].args, (std::vector<std::string>{"100001", "2"}));
    const auto docs = printedDocuments();
    // The sale's two copies, the customer copy reprinted, then both again from the kept files.
    ASSERT_EQ(docs.size(), 5u) << r.out;
    EXPECT_TRUE(has(docs[0], "VIA CLIENTE")) << docs[0];
    EXPECT_TRUE(has(docs[1], "VIA ESTABELECIMENTO")) << docs[1];
    EXPECT_TRUE(has(docs[2], "VIA CLIENTE")) << docs[2];
    EXPECT_TRUE(has(docs[3], "VIA ESTABELECIMENTO")) << docs[3];
    EXPECT_TRUE(has(docs[4], "VIA CLIENTE")) << docs[4];
    EXPECT_EQ(tefJournal().size(), 1u);  // reprints leave no journal line
    EXPECT_FALSE(has(r.out, "MSGBOX Aviso")) << r.out;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
}

}  // namespace

namespace {

TEST_F(CardRun, AnApprovalBeforeARestartIsCountedOnce) {
    // The till dies with the card screen open, 40.00 approved by debit.
    const auto first = pay(kToCardScreen + "type 40\nkey F2\n");
    ASSERT_EQ(first.status, app::headless_status::FormLeftOpen) << first.out << first.err;
    ASSERT_EQ(saleControls(), std::vector<std::string>{"100001"});

    // Started again, the sale continues: the card screen knows the 40.00 and asks for 60.00.
    const auto second = pay(std::string(kLogin) + "show\nkey INS\ntype 100\nkey DOWN\n"
                                                   "expect List1[0] = Valor pago:  40.00\n"
                                                   "expect Text1 = 60.00\n"
                                                   "key F3\nwait 2\nshow\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(count("DEBITO"), 1);
    EXPECT_EQ(count("CREDITO"), 1);
    EXPECT_EQ(card.calls()[card.calls().size() - 7].args, (std::vector<std::string>{"60.00", "0", "0", "0"}));
    const auto j = tefJournal();
    ASSERT_EQ(j.size(), 2u);
    EXPECT_TRUE(has(j[1], "#valor:000006000")) << j[1];
    EXPECT_EQ(control(second, "Label1(0)"), "CAIXA LIVRE") << second.out;
}

// In NFC-e mode the note names the kind of card that paid the fixed grid's card row: debit "04",
// credit "03" (the modality grid names it by the modality).
TEST_F(CardRun, TheNoteNamesTheCardKind) {
    setCell(at(kServerData, "SETUP0.CFG"), till::S0::PAYMENT_MODALITIES, "N");
    setCell(at(kTillData, "SETUP2.CFG"), till::S2::PRINTER_MODE, "S");
    setCell(at(kServerData, "SETUP0.CFG"), till::S0::TAX_REGIME, "1");
    setCell(at(kTillData, "SETUP2.CFG"), till::S2::CONNECTION_RETRIES, "0");
    const std::string toCard = "type " + kHundred + "\nkey ENTER\nwait 1\nkey INS\ntype 100\nkey ENTER\n";
    const std::string rest = "wait 2\nkey ENTER\nkey ENTER\nkey ENTER\nkey ENTER\nkey ENTER\nwait 2\n";  // on to cash
    const auto r = pay(std::string(kLogin) + toCard + "key F2\n" + rest + toCard + "key F3\n" + rest + "show\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    std::vector<std::string> notes;
    for (const auto& month : plat::files::list("C:\\VARELO\\ENVIADAS\\"))
        for (const auto& name : plat::files::list("C:\\VARELO\\ENVIADAS\\" + month + "\\", "*-nfe.xml"))
            notes.push_back(text("C:\\VARELO\\ENVIADAS\\" + month + "\\" + name));
    ASSERT_EQ(notes.size(), 2u) << r.out;  // named by their keys: the first sale's first
    EXPECT_TRUE(has(notes[0], "<tPag>04</tPag>")) << notes[0];
    EXPECT_TRUE(has(notes[1], "<tPag>03</tPag>")) << notes[1];
}

}  // namespace
