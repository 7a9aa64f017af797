#pragma once
// Quotes (orçamentos) prepared elsewhere in the store: "-" + number on the sale screen sells the
// quote's lines, in SEQUENCIA order a second apart, through the ordinary registration, with the
// quote's customer attached to the sale. The quotes are table ORCAMENTOS of the server's
// CLIENTES_LOJA database (the SQLite file CLIENTES_LOJA.db beside where the .mdb would be):
// NUMERO, SEQUENCIA, COD_PRODUTO, QUANTIDADE, UNITARIO, DESCRICAO, CLIENTE, ENDERECO, TELEFONE,
// DATA. A number asked for and not found is logged in c:\varelo\problemas\SERIE_<series>_
// INEXISTENTES.txt. In the replay use (SETUP2[47] "S" with a forced NFC-e number) the till's
// clock is set to the quote's DATA and CLIENTE (its time).
#include "core/context.h"

namespace till {

class ABERTO;

namespace quote_text {
inline constexpr const char* INEXISTENTE = "INEXISTENTE";
inline constexpr const char* SEM_BASE = "Orçamentos indisponíveis: a base CLIENTES_LOJA não pôde ser lida";
inline constexpr const char* DATA_INVALIDA = "Data e hora do orçamento inválidas: o relógio não mudou";
inline constexpr const char* LINHA_INVALIDA = "Linha do orçamento inválida: ";
}  // namespace quote_text

// The folder of the missing-quote logs.
inline constexpr const char* kProblemsFolder = "c:\\varelo\\problemas\\";

void PROCURA_ORCAMENTO(Context& ctx, ABERTO& sale);

}  // namespace till
