#pragma once
// What the operator does on the item list List1 during a sale: an item taken off ("EXCLUSÃO DE
// ITEM", the Pause key) or sold again with a discount ("DESCONTO DO ITEM", the Delete key),
// each after a supervisor; the sale discount prompt, the bag discount, the item discount dialog
// descp; after a sale, the panel grid_reclamacao for products not found and complaints; the
// print of the diagnostic list List8.
//
// VAI_EXCLUIR_PRODUTO asks the supervisor and hands the focus to List1; the operator chooses the
// item with the arrows (SETUP2[54] "S": also "s" down and "9" up) and Enter. A removal is
// recorded everywhere or nowhere: its journal record ("017,") is written first, and only once it
// is there is the item marked "EXCL" at columns 43-46 of its line (number and code stay), the
// total lowered (a sale or bag discount still pending is taken back first, as Esc does), TEMP.TXT
// rewritten and the removal line printed. An item discount takes the item
// off the same way and sells it again (quantity "*" code, as registration reads an entry), so
// that registration asks its discount in descp; the new item's line is marked "DESC".
#include <cstdint>
#include <string>

#include "core/context.h"
#include "platform/amount.h"
#include "shifts/notices.h"

namespace till {

class ABERTO;

namespace removal_text {
inline constexpr const char* EXCLUSAO_DE_ITEM = "EXCLUSÃO DE ITEM";
inline constexpr const char* DESCONTO_DO_ITEM = "DESCONTO DO ITEM";
inline constexpr const char* PODE_CONTINUAR_DOTS = "PODE CONTINUAR...";
inline constexpr const char* SELECIONE = "SELECIONE O ITEM C/SETAS";
inline constexpr const char* ESCOLHA_PELA_DESCRICAO = "ATENÇÃO, ESCOLHA PELA DESCRIÇÃO";
inline constexpr const char* JA_COM_DESCONTO = "PRODUTO JA COM DESCONTO";
inline constexpr const char* JA_EXCLUIDO = "PRODUTO JA FOI EXCLUIDO";
inline constexpr const char* CONTINUE_A_VENDER = "CONTINUE A VENDER.";
inline constexpr const char* EXCLUIDO_O_ITEM = "* EXCLUIDO O ITEM NUMERO: ";
}  // namespace removal_text

// The action name of the Delete key: the item removal then gives a discount.
inline constexpr const char* kItemDiscountAction = "DESCONTO ITEM";
// The notices of the removal and the item discount (switched by SETUP1[50]).
inline constexpr notices::Notice kItemRemovalNotice{50, 1};
inline constexpr notices::Notice kItemDiscountNotice{50, 3};

// The removal line of the non-fiscal receipt: "* EXCLUIDO O ITEM NUMERO: " + number "000" + " " +
// the item's value "0.00" right-aligned in 10.
std::string removalLine(int64_t itemNumber, plat::Amount value);

// Binds VAI_EXCLUIR_PRODUTO, VAI_VER_DESCONTO, DESCONTAR_A_CADA_5_PRODUTOS and descp to the sale
// screen, and the events of List1, List8 and grid_reclamacao (created here, hidden).
void attachItemRemoval(Context& ctx, ABERTO& sale);

}  // namespace till
