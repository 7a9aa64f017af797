#pragma once
// The customer's CPF and CNPJ and their modulus-11 check digits. A document is accepted only
// with all its digits (11 for a CPF, 14 for a CNPJ) and the right check digits, and not as one
// digit repeated (000.000.000-00 passes the arithmetic, the authority refuses it). The mask
// characters "." "-" "/" and blanks may stand between the digits; any other character (a
// letter) makes the document wrong.
#include <string>
#include <string_view>

namespace fiscal {

// Modulus-11 check digit of `digits`: weights 2, 3, ... from the rightmost digit, back to 2
// after `maxWeight`; "0" when the remainder is 0 or 1, else 11 - remainder. The CPF uses
// maxWeight 11 (no wrap), the CNPJ and the NFC-e access key 9.
char modulus11(std::string_view digits, int maxWeight);

// The digits of a typed document, with the mask characters removed; nullopt-like "" when the
// text holds anything else than digits and mask characters.
std::string documentDigits(std::string_view typed);

bool cpfValid(std::string_view typed);
bool cnpjValid(std::string_view typed);

// The form's checks: "True" or "False".
std::string VALIDAR_CPF(std::string_view typed);
std::string VALIDAR_CNPJ(std::string_view typed);

}  // namespace fiscal
