#pragma once
// Scale labels: goods weighed and priced at a scale in the store carry an EAN-13 label
// "2" + product number (SETUP1[93] digits, 1 to 6) + ... + the amount to pay in cents
// (characters 8-12) + check digit. Registration hands a 13-character entry beginning with "2"
// that is no in-store code to PROCURAR_ETIQUETA_DE_BALANCA, which finds the product by its
// number (the product base's index on record columns 1-12), derives the quantity from the
// amount and the unit price, checks the weight on the checkout scale when asked (CONFERE), and
// registers the item with registration's own steps: the sale opening, the refusals, the lines
// of item_lines.h, the print queue, the journal record of a label and the recovery copy.
#include <string>

#include "platform/amount.h"
#include "core/context.h"

namespace till {

class ABERTO;

namespace label_text {
inline constexpr const char* COD_ERRADO = "CÓD.ERRADO ";
inline constexpr const char* PESO_DIFERENTE = "Peso diferente.";
inline constexpr const char* ETIQUETA_INVALIDA = "Etiqueta inválida: só algarismos";
inline constexpr const char* DIGITOS_INVALIDOS = "Etiqueta: SETUP1 linha 93 deve ser de 1 a 6";
}  // namespace label_text

// Quantity and total of a label of `amount` for a product of `unitPrice`: the quantity is the
// quotient cut to three decimals (0 for a price of 0); the total is quantity x price rounded to
// the cent (`rounded`, SETUP2[18] "A"), else cut as the amount is written: to the cent when it
// has decimals, rounded when it is whole.
struct LabelSale {
    plat::Amount quantity, total;
};
LabelSale labelSale(plat::Amount amount, plat::Amount unitPrice, bool rounded);

void PROCURAR_ETIQUETA_DE_BALANCA(Context& ctx, ABERTO& sale);

}  // namespace till
