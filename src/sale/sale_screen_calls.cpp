// The names of the sale screen's hooks, and the start-up report of those left unbound.
#include <string>
#include <vector>

#include "platform/problems_log.h"
#include "sale/aberto.h"
#include "sale/sale_screen_wiring.h"

namespace till {

// Every member of SaleScreenCalls, once, by its name. A member added to the struct gets its line
// here too (the hook test compares the count with the struct's size).
void SaleScreenCalls::forEach(const std::function<void(const char* name, bool bound)>& visit) const {
#define VARELO_HOOK(member) visit(#member, bool(member))
    VARELO_HOOK(ABRE_GAVETA_LPT1);
    VARELO_HOOK(ABRE_GAVETA_NAO_FISCAL);
    VARELO_HOOK(CHECA_STATUS_DA_GAVETA);
    VARELO_HOOK(X_LPT1);
    VARELO_HOOK(X_NAO_FISCAL);
    VARELO_HOOK(STATUS_DO_SERVICO);
    VARELO_HOOK(ATUALIZA_VENDAS);
    VARELO_HOOK(VENDER);
    VARELO_HOOK(CupomSorteio);
    VARELO_HOOK(reimpressao);
    VARELO_HOOK(PROCURA_ORCAMENTO);
    VARELO_HOOK(FECHAR_CUPOM_EM_DINHEIRO);
    VARELO_HOOK(PAGAMENTOS);
    VARELO_HOOK(DESCONTAR_A_CADA_5_PRODUTOS);
    VARELO_HOOK(VAI_VER_DESCONTO);
    VARELO_HOOK(VAI_EXCLUIR_PRODUTO);
    VARELO_HOOK(EXECUTA_EXCLUSAO_DO_CUPOM);
    VARELO_HOOK(IMPRIMIR_FICHA_PDV);
    VARELO_HOOK(balanca);
    VARELO_HOOK(BALANCA_DIRETO);
    VARELO_HOOK(executar);
    VARELO_HOOK(DADOSCLI);
    VARELO_HOOK(Form_TipoCartao);
    VARELO_HOOK(supri);
    VARELO_HOOK(sangria);
    VARELO_HOOK(controlNumber);
    VARELO_HOOK(printCardVouchers);
    VARELO_HOOK(ABRE_CUPOM_LPT1);
    VARELO_HOOK(ABRE_CUPOM_SO_NAO_FISCAL);
    VARELO_HOOK(ABRECUPOM);
    VARELO_HOOK(PROCURAR_ETIQUETA_DE_BALANCA);
    VARELO_HOOK(descp);
    VARELO_HOOK(VAIPAGAR);
    VARELO_HOOK(VAIPAGAR_NOVO);
    VARELO_HOOK(VAI_VER_TEF);
    VARELO_HOOK(ABREGAVETALOGO);
    VARELO_HOOK(nfce_crt_1);
    VARELO_HOOK(NFCE_crt_3);
    VARELO_HOOK(nfceEmission);
    VARELO_HOOK(TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1);
    VARELO_HOOK(NFCE_ENVIAR_CONTINGENCIA);
    VARELO_HOOK(INUTILIZAR_NOTAS_NAO_ENVIADAS);
    VARELO_HOOK(contingencyAgeWarning);
#undef VARELO_HOOK
}

SaleScreenWiring& saleScreenWiring() {
    static SaleScreenWiring wiring;
    return wiring;
}

std::vector<std::string> SaleScreenCalls::unbound() const {
    std::vector<std::string> names;
    forEach([&](const char* name, bool bound) {
        if (!bound) names.emplace_back(name);
    });
    return names;
}

void SaleScreenCalls::reportUnbound() const {
    for (const auto& name : unbound())
        (void)plat::problems::note("hook not bound: SaleScreenCalls::" + name);  // the log's own failure is lost
}

}  // namespace till
