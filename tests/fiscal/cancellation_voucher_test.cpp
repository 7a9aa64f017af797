// The cancellation voucher: plain on a non-fiscal printer, tagged for the printing agent in
// NFC-e mode, with the note's protocol and key unless the till prints no NFC-e.
#include <gtest/gtest.h>

#include "procedures/receipt_cancellation.h"

namespace {

using till::CancellationVoucher;

TEST(CancellationVoucher, PlainTaggedAndWithTheNote) {
    const std::string stars(42, '*');
    CancellationVoucher v{plat::DateTime{2026, 3, 4, 10, 5, 0}, "1", 1, plat::Amount::fromCents(3888), "MARIA", "CARLOS"};
    v.feedLines = 2;
    const std::vector<std::string> plain = {
        stars,
        "04/03/2026 10:05:00              CAIXA: 01",
        "CANCELAMENTO DO CUPOM:               00001",
        "VALOR DO CANCELAMENTO:               38.88",
        "OPERADOR(A)  : MARIA",
        "SUPERVISOR(A): CARLOS",
        stars,
        "",
        "",
    };
    EXPECT_EQ(till::cancellationVoucher(v), plain);

    v.tagged = v.noteLines = v.protocolLines = true;
    v.protocol = "135260000000777";
    v.key = std::string(44, '3');
    const std::vector<std::string> tagged = {
        "</ZERA></ce>" + stars,
        "</cE>04/03/2026 10:05:00              CAIXA: 01",
        "</cE>CANCELAMENTO DO CUPOM:               00001",
        "</cE>VALOR DO CANCELAMENTO:               38.88",
        "</cE>" + stars,
        "</cE>PROTOCOLO: 135260000000777",
        "</cE>CHAVE DO CUPOM CANCELADO:",
        "</cE>" + v.key,
        "</cE>" + stars,
        "</cE>OPERADOR(A)  : MARIA",
        "</cE>SUPERVISOR(A): CARLOS",
        "</cE>" + stars,
        "  ",
        "  ",
    };
    EXPECT_EQ(till::cancellationVoucher(v), tagged);

    v.protocolLines = false;  // SETUP2[25] "S": no NFC-e lines but the rule
    auto withoutNote = tagged;
    withoutNote.erase(withoutNote.begin() + 5, withoutNote.begin() + 9);
    EXPECT_EQ(till::cancellationVoucher(v), withoutNote);
}

}  // namespace
