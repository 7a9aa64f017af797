#pragma once
// The sale screen's product list: loading the till's copy of the product base (CRIALISTAGEM)
// and the in-store code check (VerificarPesavel).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "sale/product_base.h"
#include "core/context.h"

namespace till {

// The till's copy of the product base.
inline constexpr const char* kProductBaseFile = "C:\\VARELO\\DADOS\\BASEPDV.TXT";

// CRIALISTAGEM: rebuilds the product list and the in-store code index from the till's copy of
// the base. `showStatus` puts a text on the sale screen's status line (LETREIRO, shown): first
// "ATUALIZANDO LISTA DE PRODUTOS", and, when records had to be skipped, their count once at the
// end. A base that cannot be read leaves the list empty. Ends with the voice prompt
// AGUARDE_SO_MAIS_UM_POUQUINHO.WAV.
ProductBaseLoad CRIALISTAGEM(Context& ctx, ProductBase& base, const std::function<void(const std::string&)>& showStatus);

// The status text naming the records skipped by a load ("" when none).
std::string skippedRecordsText(int64_t count);

// VerificarPesavel: the product-list row of an in-store "2" code typed in the input box (the
// part after "*", or the whole box), 0 when there is none or SETUP1[94] is not "S".
ProductRow VerificarPesavel(const Context& ctx, const ProductBase& base, std::string_view box);

}  // namespace till
