#pragma once
// The bag question ("USA NOSSA SACOLA? "), asked when the payment opens (PAGAMENTOS) and by the
// sale screen's cash key: with 5 live items or more, no discount granted and SETUP1[46] above 0,
// a customer who brings his own bag gets the bag discount (calls.DESCONTAR_A_CADA_5_PRODUTOS),
// with a supervisor when SETUP1[45] asks for one. False when that supervisor refused (LETREIRO
// and the input box are then emptied and the box focused). `authorise` asks that supervisor in
// the caller's own way and tidies the screen up itself when refused (the input box's
// AUTHORISE); without one supervisorAuthorises is used.
#include <functional>
#include <string>

#include "shifts/notices.h"
#include "core/context.h"

namespace till {

class ABERTO;

namespace bag_text {
inline constexpr const char* SACOLA = "USA NOSSA SACOLA? ";
inline constexpr const char* DESCONTO_SACOLA = "DESCONTO SACOLA";
}  // namespace bag_text

using BagAuthorisation = std::function<bool(const std::string& title, notices::Notice notice)>;
bool bagQuestion(Context& ctx, ABERTO& sale, const BagAuthorisation& authorise = {});

}  // namespace till
