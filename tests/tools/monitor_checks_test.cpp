// The monitor stand-in checks a request as the authority would before it signs it; access keys
// carry their modulus-11 check digit.
#include <functional>

#include "fiscal/fiscal_fixture.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "fiscal/sefaz_check.h"
#include "monitor/lib/monitor_note.h"
#include "monitor/lib/monitor_standin.h"
#include "platform/ini.h"

namespace fiscal_test {
namespace {

// A request the authority accepts: two items, cash and card, a customer with a CPF.
std::vector<std::string> soundRequest() {
    // Totals agree with each other: the items 9.99 + 5.50 make 15.49, which is both ValorProduto
    // and ValorNota, and the payments 10.49 + 5.00 make the same 15.49; Numero (42) differs from
    // Codigo (12), and the customer's key CNPJ holds an 11-digit CPF.
    return {"[Identificacao]", "cUF=33",           "Codigo=12",       "Modelo=65",         "Serie=1",
            "Numero=000000042", "[Emitente]",      "CNPJ=11222333000181", "[Destinatario]", "CNPJ=39053344705",
            "[Produto001]",     "Codigo=7891000100103", "ValorTotal=9.99", "NCM=22021000",  "cfop=5102",
            "[Produto002]",     "Codigo=7896004000015", "ValorTotal=5.50", "NCM=10063021",  "cfop=5405",
            "[Total]",          "ValorProduto=15.49", "ValorNota=15.49", "[Pag001]",        "TPag=01",
            "Vpag=10.49",       "[Pag002]",        "TPag=03",         "Vpag=5.00"};
}

// Each case starts from a fresh copy of the sound request and changes at most one key, so a
// refusal can only come from that change.
TEST(AuthorityChecks, TableOfRequestsAcceptedAndRefused) {
    using Edit = std::function<void(std::vector<std::string>&)>;
    // Builds an edit that writes one key of one INI section, adding or replacing it through
    // plat::iniWrite.
    auto set = [](const char* section, const char* key, const char* value) -> Edit {
        return [=](std::vector<std::string>& l) { plat::iniWrite(l, section, key, value); };
    };
    struct Case {
        const char* name;
        Edit edit;
        const char* reason;  // "" accepted
    };
    // Worked cases: raising item 2 to 5.51 makes the items 15.50 against ValorProduto 15.49, and
    // lowering Pag001 to 10.48 makes the payments 15.48 against ValorNota 15.49; a 12-digit
    // document is still judged as a CPF, and Numero 000000012 is refused because it equals Codigo
    // 12.
    const Case cases[] = {
        {"sound", [](auto&) {}, ""},
        {"a CNPJ customer", set("Destinatario", "CNPJ", "07195358000166"), ""},
        {"no customer", set("Destinatario", "CNPJ", ""), ""},
        {"items above ValorProduto", set("Produto002", "ValorTotal", "5.51"),
         "Rejeicao: Total do Produto / Servico difere do somatorio dos itens"},
        {"payments short of ValorNota", set("Pag001", "Vpag", "10.48"),
         "Rejeicao: Valor total do pagamento difere do valor da nota"},
        {"NCM of zeros", set("Produto001", "NCM", "00000000"), "Rejeicao: Informado NCM inexistente"},
        {"NCM of 7 digits", set("Produto002", "NCM", "1006302"), "Rejeicao: Informado NCM inexistente"},
        {"CFOP of 3 digits", set("Produto002", "cfop", "510"), "Rejeicao: CFOP inexistente"},
        {"numeric code equal to the number", set("Identificacao", "Numero", "000000012"),
         "Rejeicao: Codigo numerico em formato invalido"},
        {"wrong CPF", set("Destinatario", "CNPJ", "39053344704"), "Rejeicao: CPF do destinatario invalido"},
        {"CPF of one digit", set("Destinatario", "CNPJ", "00000000000"), "Rejeicao: CPF do destinatario invalido"},
        {"wrong CNPJ", set("Destinatario", "CNPJ", "11222333000180"), "Rejeicao: CNPJ do destinatario invalido"},
        {"document of 12 digits", set("Destinatario", "CNPJ", "390533447051"), "Rejeicao: CPF do destinatario invalido"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = soundRequest();
        c.edit(lines);
        // authorityRefusal returns nothing for an accepted request, so an absent refusal is
        // compared as the empty reason that marks acceptance.
        const auto refusal = tools::authorityRefusal(lines);
        EXPECT_EQ(refusal ? refusal->reason : "", c.reason);
    }
}

// The published key ends in 0, so trying every other final digit from 1 to 9 checks that only its
// own check digit is accepted.
TEST(AuthorityChecks, AccessKeyCheckDigit) {
    const std::string published = "22210623636541000297650010005839601005839610";
    EXPECT_TRUE(tools::accessKeyValid(published));
    for (char d = '1'; d <= '9'; ++d) EXPECT_FALSE(tools::accessKeyValid(published.substr(0, 43) + d));
    // Forty-three digits without a check digit are refused as well.
    EXPECT_FALSE(tools::accessKeyValid(published.substr(0, 43)));
}

class MonitorChecks : public FiscalTest {
protected:
    // Writes the request file, sends the create-and-send command, waits for the answer, then reads
    // the authority's verdict as note 42, whatever Numero the request holds.
    int emit(const std::vector<std::string>& request) {
        put(fiscal::cmd::kRequestFile, request);
        fiscal::sendCommand(ctx, fiscal::cmd::CriarEnviarNFe(fiscal::cmd::Emission::Regime1));
        fiscal::CHECAR_SAINFE_TXT(ctx);
        return fiscal::CONFERIR_RETORNO_SEFAZ(ctx, 42);
    }
    tools::MonitorStandIn monitor{clock, tools::MonitorMode::Authorise, kMonitor};
    fiscal::ScopedPeer turns{monitor};
};

// The order matters: the refused request does not use up number 42, the sound one then authorises
// it, and sending 42 again is refused as a duplicate that carries the key just authorised.
TEST_F(MonitorChecks, RefusesFaultyRequestsAndNumbersAlreadyAuthorised) {
    auto faulty = soundRequest();
    plat::iniWrite(faulty, "Produto001", "NCM", "00000000");
    EXPECT_EQ(emit(faulty), fiscal::sefaz::NotAuthorised);
    EXPECT_EQ(fiscal::emissionReason(ctx), "Rejeicao: Informado NCM inexistente");

    EXPECT_EQ(emit(soundRequest()), fiscal::sefaz::Authorised);
    const std::string key = fiscal::accessKeyOf(fiscal::authorisedXmlPath(fiscal::answerFirstLine(ctx)));
    EXPECT_TRUE(tools::accessKeyValid(key));

    EXPECT_EQ(emit(soundRequest()), fiscal::sefaz::MonitorError);
    EXPECT_EQ(fiscal::emissionReason(ctx), "Rejeicao: Duplicidade de NF-e [chNFe:" + key + "]");
}

}  // namespace
}  // namespace fiscal_test
