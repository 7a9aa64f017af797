// The EAN-13 check digit of product codes (DIGITOVERIFICADOR).
#include <gtest/gtest.h>

#include "sale/ean13.h"

using till::DIGITOVERIFICADOR;

TEST(ProductCheckDigit, Table) {
    struct Case {
        const char* code;
        const char* digit;
    };
    const Case cases[] = {
        {"789191058813", "8"},   // 7891910588138, demo rice
        {"789641579730", "6"},   // 7896415797306
        {"400638133393", "1"},   // 4006381333931
        {"590123412345", "7"},   // 5901234123457
        {"978030640615", "7"},   // ISBN 978-0-306-40615-7
        {"000000000000", "0"},   // twelve zeros
        {"101", "4"},            // 0000000001014, a weighed product by its scale number
        {"1", "7"},              // 0000000000017
        {"201010001198", "9"},   // scale label 2010100011989
        {"  789191058813 ", "8"},// blanks around
        {"123456789012", "8"},   // 1234567890128
    };
    for (const auto& c : cases) EXPECT_EQ(DIGITOVERIFICADOR(c.code), c.digit) << c.code;
}

TEST(ProductCheckDigit, BlankOrOddInput) {
    EXPECT_EQ(DIGITOVERIFICADOR(""), "");
    EXPECT_EQ(DIGITOVERIFICADOR("   "), "");
    // Thirteen digits: weighed on the first twelve (the check digit itself is ignored).
    EXPECT_EQ(DIGITOVERIFICADOR("7891910588130"), "8");
    // A character that is not a digit counts as 0.
    EXPECT_EQ(DIGITOVERIFICADOR("78919105881X"), DIGITOVERIFICADOR("789191058810"));
}
