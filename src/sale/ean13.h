#pragma once
// The EAN-13 check digit (GS1) of a product code.
#include <string>
#include <string_view>

namespace till {

// DIGITOVERIFICADOR: the check digit ("0" to "9") of a code of up to 12 digits, written as
// 12 digits with leading zeros; the caller appends it to the 12-digit code. Digits at even
// positions (2, 4, ..., 12) weigh 3, the others 1; the digit raises the sum to the next
// multiple of 10. A blank code gives "" (nothing to compute); a longer code is weighed on its
// first 12 characters, and a character that is not a digit counts as 0.
std::string DIGITOVERIFICADOR(std::string_view code);

}  // namespace till
