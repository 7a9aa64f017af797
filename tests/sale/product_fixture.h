#pragma once
// Product records laid out as the back office writes BASEPDV.TXT (255 columns, Windows-1252),
// and whole base files made of them. Used by the sale tests and by bench/product_base.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "platform/text.h"

namespace product_test {

struct Product {
    std::string code = "7891910588138";  // 13 characters, as they stand in columns 1-13
    int64_t priceCents = 2790;
    std::string description = "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG";  // UTF-8
    std::string complement = "MERCEARIA";
    std::string unit = "UN";
    std::string taxCode = "07";
    int64_t secondPriceCents = 2790;
    int64_t packageThousandths = 0;
    int64_t clubSavingCents = 0;
    std::string secondCode = "1001";
    char flag1 = '0', flag2 = '0';
    bool special = false;
    int64_t maxQuantity = 0;
    std::string approxTaxRate = "011.20";
    std::string ncm = "10063021", cfop = "5102", csosn = "102", origin = "0 ";
    int64_t clubPriceCents = 0;
    int64_t federalRate = 420, stateRate = 700;  // percent x 100
};

inline std::string fit(const std::string& utf8, size_t width) {
    std::string bytes = plat::utf8ToCp1252(utf8).substr(0, width);
    bytes.append(width - bytes.size(), ' ');
    return bytes;
}

inline std::string num(int64_t value, size_t width) {
    std::string s = std::to_string(value);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

// A product by code, description and price; the other fields as above.
inline Product product(const std::string& code, const std::string& description, int64_t priceCents = 100) {
    Product p;
    p.code = code;
    p.description = description;
    p.priceCents = priceCents;
    return p;
}

// The record line (Windows-1252 bytes, 255 columns, no line end).
inline std::string record(const Product& p) {
    std::string r;
    r += fit(p.code, 13);                    // 1-13
    r += num(p.priceCents, 10);              // 14-23
    r += fit(p.description, 40);             // 24-63
    r += fit(p.complement, 19);              // 64-82
    r += ' ';                                // 83
    r += fit(p.unit, 2);                     // 84-85
    r += fit(p.taxCode, 2);                  // 86-87
    r += std::string(20, ' ');               // 88-107
    r += num(p.secondPriceCents, 10);        // 108-117
    r += std::string(20, ' ');               // 118-137
    r += num(p.packageThousandths, 10);      // 138-147
    r += std::string(10, ' ');               // 148-157
    r += num(p.clubSavingCents, 10);         // 158-167
    r += fit(p.secondCode, 14);              // 168-181
    r += p.flag1;                            // 182
    r += p.flag2;                            // 183
    r += std::string(9, ' ');                // 184-192
    r += p.special ? '1' : '0';              // 193
    r += num(p.maxQuantity, 5);              // 194-198
    r += std::string(4, ' ');                // 199-202
    r += fit(p.approxTaxRate, 6);            // 203-208
    r += fit(p.ncm, 8);                      // 209-216
    r += fit(p.cfop, 4);                     // 217-220
    r += fit(p.csosn, 3);                    // 221-223
    r += fit(p.origin, 2);                   // 224-225
    r += num(p.clubPriceCents, 10);          // 226-235
    r += num(p.federalRate, 10);             // 236-245
    r += num(p.stateRate, 10);               // 246-255
    return r;
}

inline constexpr const char* kHeader = "BASEPDV 20260304080000 SUPERMERCADO TESTE";

// A base file: the header (unless empty), then each line, all ended by CR LF.
inline std::string baseFile(const std::vector<std::string>& lines, const std::string& header = kHeader) {
    std::string bytes;
    if (!header.empty()) bytes += header + "\r\n";
    for (const auto& l : lines) bytes += l + "\r\n";
    return bytes;
}

// A 13-digit EAN code: the 12 digits and their check digit (computed here, independently of the
// till's own routine).
inline std::string ean13(const std::string& twelve) {
    int sum = 0;
    for (size_t i = 0; i < 12; ++i) sum += (twelve[i] - '0') * (i % 2 ? 3 : 1);
    return twelve + char('0' + (10 - sum % 10) % 10);
}

}  // namespace product_test
