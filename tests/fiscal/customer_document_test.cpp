// CPF and CNPJ check digits.
#include "fiscal/customer_document.h"

#include <gtest/gtest.h>

namespace {

// Every typed string goes through both validators and both text forms; VALIDAR_CPF and
// VALIDAR_CNPJ must give "True" or "False" exactly as the bool checks do.
TEST(CustomerDocument, CpfAndCnpjAreCheckedWhateverTheirForm) {
    struct Case {
        const char* typed;
        bool cpf, cnpj;
    };
    // Formatted and digits-only forms of the same number are both accepted; no CPF in the table
    // passes as a CNPJ, and no CNPJ passes as a CPF.
    const Case cases[] = {
        {"390.533.447-05", true, false},
        {"39053344705", true, false},
        {"111.444.777-35", true, false},
        {"390.533.447-04", false, false},
        {"111.444.777-34", false, false},
        {"000.000.000-00", false, false},    // passes the arithmetic, refused as one digit repeated
        {"111.111.111-11", false, false},
        {"390.533.447", false, false},       // partial
        {"390.533.447-0", false, false},
        {"39O.533.447-05", false, false},    // a letter
        {"", false, false},
        {"07.195.358/0001-66", false, true},
        {"11.222.333/0001-81", false, true},
        {"11222333000181", false, true},
        {"11.222.333/0001-80", false, false},
        {"00.000.000/0000-00", false, false},
        {"11.222.333/0001", false, false},
        {"11.222.333/0001-8A", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(fiscal::cpfValid(c.typed), c.cpf);
        EXPECT_EQ(fiscal::cnpjValid(c.typed), c.cnpj);
        EXPECT_EQ(fiscal::VALIDAR_CPF(c.typed), c.cpf ? "True" : "False");
        EXPECT_EQ(fiscal::VALIDAR_CNPJ(c.typed), c.cnpj ? "True" : "False");
    }
}

// modulus11 over the first 43 characters, with 9 as its second argument, must return the key's
// last character.
TEST(CustomerDocument, AccessKeyCheckDigit) {
    const std::string key = "22210623636541000297650010005839601005839610";
    EXPECT_EQ(fiscal::modulus11(key.substr(0, 43), 9), key[43]);
    // Ensures the result depends on the digits rather than being a fixed character.
    EXPECT_NE(fiscal::modulus11(key.substr(0, 43), 9), '1');
}

}  // namespace
