/*
 * Checks a typed CPF or CNPJ. documentDigits strips the mask characters, and valid rejects a wrong
 * digit count or one repeated digit. It then recomputes both check digits with modulus11 and
 * compares them with the last two digits. The second check digit is computed over the body plus
 * the first, so a CPF's ten digits reach weight 11 without wrapping.
 */
#include "fiscal/customer_document.h"

#include <algorithm>

namespace fiscal {

namespace {

bool valid(std::string_view typed, size_t length, int maxWeight) {
    const std::string d = documentDigits(typed);
    if (d.size() != length) return false;
    if (std::all_of(d.begin(), d.end(), [&](char c) { return c == d[0]; })) return false;
    const std::string_view body(d.data(), length - 2);
    const char first = modulus11(body, maxWeight);
    // The second digit is computed over the body with the freshly computed first digit appended,
    // not the typed one.
    const char second = modulus11(std::string(body) + first, maxWeight);
    return d[length - 2] == first && d[length - 1] == second;
}

}  // namespace

char modulus11(std::string_view digits, int maxWeight) {
    int sum = 0, weight = 2;
    // Worked example: digits "12" with maxWeight 9 give 2*2 + 1*3 = 7, remainder 7, so the digit
    // is '4'.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        sum += (*it - '0') * weight;
        weight = weight == maxWeight ? 2 : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? '0' : char('0' + 11 - r);
}

std::string documentDigits(std::string_view typed) {
    std::string d;
    for (char c : typed) {
        // An empty text also yields "", which valid then rejects by its length.
        if (c >= '0' && c <= '9') d += c;
        else if (c != '.' && c != '-' && c != '/' && c != ' ' && c != ',') return "";
    }
    return d;
}

// CPF: weights 2 to 10, then 2 to 11 (never wrap); CNPJ: weights 2 to 9, wrapping.
bool cpfValid(std::string_view typed) { return valid(typed, 11, 11); }
bool cnpjValid(std::string_view typed) { return valid(typed, 14, 9); }

std::string VALIDAR_CPF(std::string_view typed) { return cpfValid(typed) ? "True" : "False"; }
std::string VALIDAR_CNPJ(std::string_view typed) { return cnpjValid(typed) ? "True" : "False"; }

}  // namespace fiscal
