// The NFC-e request of a closed sale, key by key against expected files, for a table of sales;
// the sales the builder refuses; the payments and the discount spread.
#include <functional>

#include "nfce_fixture.h"

namespace fiscal_test {
namespace {

using fiscal::NotePayments;

// Barcodes of the four fixture products; only the cheese is sold by the kilo.
const std::string kCola = "7891000100103", kRice = "7896004000015", kCoffee = "7891234567895", kCheese = "2000001000005";

// Each case arranges a sale on the fixture's store and builds the request with the builder for the
// current tax regime. The result is compared line by line with expected/<name>.ini. The counter
// starts at 41, so the receipt is 000042 unless a number is forced.
TEST_F(NfceTest, RequestsOfATableOfSales) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* receipt;
    };
    const Case cases[] = {
        {"nfce_cash_three_items",
         [&] {
             // The total is 2×9.99 + 5.50 + 12.90 = 38.38, below the 50.00 cash handed over.
             sell({{kCola, "2"}, {kRice}, {kCoffee}});
             paid({{"Dinheiro", "50.00"}});
         },
         "000042"},
        {"nfce_cash_and_credit_card",
         [&] {
             sell({{kCola}, {kRice}});
             paid({{"Dinheiro", "10.00"}, {"Cartao", "5.00"}});
             // The card kind carries an accent, which the request has to handle.
             sale->payment.cardKind = "CRÉDITO";
         },
         "000042"},
        {"nfce_modality_grid",
         [&] {
             ctx.SETUP0.set(till::S0::PAYMENT_MODALITIES, "S");
             sell({{kCola}, {kRice}, {kCoffee}});
             auto& h = sale->payment.handOver;
             // With the modality grid, the tenders come from the hand-over rows instead of
             // Ultimo_Cupom.
             h.grid = till::PaymentGrid::Modalities;
             // The last amounts add up to the sale total of 28.39 (10.00 + 5.00 + 3.00 + 10.39),
             // although 20.00 cash was handed over.
             h.tenders = {{"CARTÃO CRÉDITO", "CARTAO CREDITO", amt("10.00"), amt("10.00")},
                          {"CARTAO DEBITO", "CARTAO DEBITO", amt("5.00"), amt("5.00")},
                          {"PIX", "PIX", amt("3.00"), amt("3.00")},
                          {"DINHEIRO", "DINHEIRO", amt("20.00"), amt("10.39")}};
         },
         "000042"},
        {"nfce_percent_discount",
         [&] {
             sell({{kCola}});
             // 10% off 9.99 is 8.991, so the sale total is set to 8.99.
             sale->totalDiscountPercent = amt("10");
             test_support::setTotal(sale->openSale, amt("8.99"));
             paid({{"Dinheiro", "8.99"}});
         },
         "000042"},
        {"nfce_value_discount",
         [&] {
             sell({{kCola}, {kRice, "3"}, {kCoffee}});
             // The recovery copy still sums to 39.39 while the open sale says 35.00, so the
             // request has to spread the 4.39 difference over the items.
             test_support::setTotal(sale->openSale, amt("35.00"));  // 39.39 less 4.39
             paid({{"Dinheiro", "40.00"}});
         },
         "000042"},
        {"nfce_removed_and_discounted_items",
         [&] {
             // The rice marked EXCL stays out of the note. The coffee is 2 × 12.90 = 25.80, cut to
             // 24.00. The cheese sells 0.523 kg at 24.90.
             sell({{kCola}, {kRice, "1", "EXCL"}, {kCoffee, "2", "DESC", "24.00"}, {kCheese, "0.523"}});
             paid({{"Dinheiro", "30.00"}, {"Cartao", "10.00"}});
             // Homologation: the first item's description is the notice.
             put(std::string(kMonitor) + "\\ACBrMonitor.ini", {"[WebService]", "Ambiente=1"});
         },
         "000042"},
        {"nfce_regime_normal",
         [&] {
             ctx.SETUP0.set(till::S0::TAX_REGIME, "3");
             products[0].taxCode = "18";
             products[0].csosn = "000";
             products[1].taxCode = "7";
             products[1].csosn = "020";
             products[1].federalRate = 420;
             products[2].taxCode = "18";
             products[2].csosn = "040";
             // The base holds the bytes it was loaded with, so the changed tax columns only take
             // effect after reloading.
             loadBase();
             sell({{kCola, "3"}, {kRice, "2"}, {kCoffee}});
             paid({{"Dinheiro", "60.00"}});
         },
         "000042"},
        {"nfce_address_without_number_and_customer",
         [&] {
             ctx.SETUP0.set(till::S0::STREET_AND_NUMBER, "AVENIDA ATLÂNTICA");
             // Elements 1 and 3 hold the customer's name and CPF.
             ctx.customer.element[1] = "JOSÉ DA SILVA";
             ctx.customer.element[3] = "390.533.447-05";
             sell({{kRice}});
             paid({{"Cheque", "5.50"}});
         },
         "000042"},
        {"nfce_forced_number",
         [&] {
             // SETUP2 entry 47 "S" together with a forced number 7 makes this note take 7, so the
             // receipt is 000007 rather than 000042.
             setup2({{42, "1"}, {47, "S"}});
             sale->textBox("Text4").setText("3");
             ctx.forcedNfceNumber = 7;
             sell({{kRice}});
             paid({{"Ticket", "2.00"}, {"Outros", "3.50"}});
         },
         "000007"},
    };
    // Cases edit products, so each case starts from this copy.
    const std::vector<Product> base = products;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        products = base;
        loadBase();
        // Every case takes a number, and one case switches Ambiente to 1. Both files are rewritten
        // each turn so that every case starts from 41 in production.
        put(kCounterFile, {"[COO]", "CUPOM=000000041", "[SERIE]", "SERIE=1"});
        put(std::string(kMonitor) + "\\ACBrMonitor.ini", {"[WebService]", "Ambiente=0"});
        c.arrange();
        builds.clear();
        // Regime 1 uses nfce_crt_1; any other regime uses NFCE_crt_3.
        if (ctx.SETUP0.integer(till::S0::TAX_REGIME) == 1) fiscal::nfce_crt_1(ctx, *sale);
        else fiscal::NFCE_crt_3(ctx, *sale);
        // The fixture's emission hook records each build. An empty refusal means the sale was
        // accepted.
        ASSERT_EQ(builds.size(), 1u);
        EXPECT_EQ(builds[0].refusal, "");
        EXPECT_EQ(ctx.nfce.receiptNumber, c.receipt);
        expectRequest(c.name);
        // Back to the store as the fixture made it.
        ctx.SETUP0.set(till::S0::TAX_REGIME, "1");
        ctx.SETUP0.set(till::S0::PAYMENT_MODALITIES, "N");
        ctx.SETUP0.set(till::S0::STREET_AND_NUMBER, "RUA DAS FLORES, 120");
        setup2({{42, "1"}});
        sale->payment = till::PaymentState{};
        sale->totalDiscountPercent = plat::Amount();
        ctx.customer = till::CustomerIdentification{};
    }
}

}  // namespace
}  // namespace fiscal_test

namespace fiscal_test {
namespace {

// Each case breaks the sale in a different way. The builder must refuse it: the counter stays at
// 41, no request file is written, and exactly one message box appears with the refusal text.
TEST_F(NfceTest, ASaleThatCannotBeDescribedTakesNoNumberAndWritesNoRequest) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"product removed from the base mid-sale",
         [&] {
             sell({{kCola}, {kCoffee}});
             // Index 2 is the coffee, removed from the base after the sale was registered.
             products.erase(products.begin() + 2);
             loadBase();
         },
         fiscal::kProductMissing + kCoffee},
        {"no product base", [&] { sell({{kCola}}); sale->productBase.clear(); }, fiscal::kProductMissing + kCola},
        {"no recovery copy", [&] { (void)plat::files::remove(till::kRecoveryCopy); }, fiscal::kNoSaleCopy},  // set-up; the checks that follow show a failure
        {"copy cut before FIM",
         [&] {
             sell({{kCola}});
             auto lines = *plat::files::readLines(till::kRecoveryCopy);
             // Dropping the last four lines cuts the copy before its closing FIM lines.
             lines.resize(lines.size() - 4);
             put(till::kRecoveryCopy, lines);
         },
         fiscal::kSaleCopyCut},
        {"garbled quantity line",
         [&] {
             sell({{kRice}, {kCola}});
             auto lines = *plat::files::readLines(till::kRecoveryCopy);
             lines[5] = "  x1,O0O x 9.99";
             put(till::kRecoveryCopy, lines);
         },
         std::string(fiscal::kGarbledItem) + kCola},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Product> base = products;
        // This counter file has no SERIE section.
        put(kCounterFile, {"[COO]", "CUPOM=000000041"});
        (void)plat::files::remove(fiscal::requestFile());  // set-up; the checks that follow show a failure
        frontend.boxes.clear();
        builds.clear();
        c.arrange();
        fiscal::nfce_crt_1(ctx, *sale);
        ASSERT_EQ(builds.size(), 1u);
        EXPECT_EQ(builds[0].refusal, c.message);
        EXPECT_EQ(builds[0].number, 0);
        EXPECT_EQ(plat::LER_INI("COO", "CUPOM", kCounterFile), "000000041");
        EXPECT_FALSE(plat::files::exists(fiscal::requestFile()));
        ASSERT_EQ(frontend.boxes.size(), 1u);
        EXPECT_EQ(frontend.boxes[0], "Quelmar Sistemas: " + c.message);
        products = base;
    }
}

// 1200 items are sold, with every index where i % 7 == 3 removed. That removes 171 items and
// leaves 1029 live ones. Produto1029 must exist and Produto1030 must not, which shows the whole
// copy is read and numbering skips the removed lines without gaps.
TEST_F(NfceTest, TheWholeCopyIsReadAndItemsAreNumberedWithoutGaps) {
    std::vector<SoldItem> items;
    for (int i = 0; i < 1200; ++i) items.push_back({i % 3 ? kCola : kRice, "1", i % 7 == 3 ? "EXCL" : ""});
    sell(items);
    paid({{"Dinheiro", "99999.00"}});
    fiscal::nfce_crt_1(ctx, *sale);
    const auto lines = request();
    int live = 0;
    for (const auto& i : items) live += i.mark.empty();
    // The "000" format pads short numbers but does not truncate, so item 1029 becomes Produto1029.
    EXPECT_EQ(plat::iniRead(lines, "Produto" + plat::Format(int64_t(live), "000"), "Codigo").empty(), false);
    EXPECT_EQ(plat::iniRead(lines, "Produto" + plat::Format(int64_t(live + 1), "000"), "Codigo"), "");
    EXPECT_EQ(plat::iniRead(lines, "Total", "ValorNota"), plat::Format(sale->openSale.total(), "0.00"));
    EXPECT_EQ(plat::iniRead(lines, "Pag001", "Vpag"), plat::Format(sale->openSale.total(), "0.00"));
}

TEST_F(NfceTest, NumberingCasesOfTheRequest) {
    // Note 12 takes another numeric code; the regime-normal builder creates a missing counter.
    put(kCounterFile, {"[COO]", "CUPOM=11"});
    sell({{kRice}});
    paid({{"Dinheiro", "5.50"}});
    fiscal::nfce_crt_1(ctx, *sale);
    EXPECT_EQ(plat::iniRead(request(), "Identificacao", "Codigo"), "13");
    EXPECT_EQ(plat::iniRead(request(), "Identificacao", "Numero"), "000000012");

    (void)plat::files::remove(kCounterFile);  // set-up; the checks that follow show a failure
    // No counter file exists, so the regime-normal builder starts again at 1. The emitter's CRT is
    // written as "3" even though the regime is 2.
    ctx.SETUP0.set(till::S0::TAX_REGIME, "2");
    fiscal::NFCE_crt_3(ctx, *sale);
    EXPECT_EQ(plat::iniRead(request(), "Identificacao", "Numero"), "000000001");
    EXPECT_EQ(plat::iniRead(request(), "Identificacao", "Codigo"), "0000012");
    EXPECT_EQ(plat::iniRead(request(), "Emitente", "CRT"), "3");

    // Regime 1 with SETUP2[25] "S": the number is taken, no request is written (a voucher).
    ctx.SETUP0.set(till::S0::TAX_REGIME, "1");
    // SETUP2 entry 25 "S" makes the note voucher-only. It still takes the next number, 2, but no
    // request file is written.
    setup2({{42, "1"}, {25, "S"}});
    (void)plat::files::remove(fiscal::requestFile());  // set-up; the checks that follow show a failure
    builds.clear();
    fiscal::nfce_crt_1(ctx, *sale);
    ASSERT_EQ(builds.size(), 1u);
    EXPECT_TRUE(builds[0].voucherOnly);
    EXPECT_EQ(builds[0].number, 2);
    EXPECT_FALSE(plat::files::exists(fiscal::requestFile()));
}

TEST_F(NfceTest, RetakingTheNumberRewritesTheRequest) {
    sell({{kRice}});
    paid({{"Dinheiro", "5.50"}});
    // Retaking the number inside the emission hook moves the note from 11 to 12. The request is
    // rewritten with number 12 and code 13, and the counter is left at 12.
    sale->calls.nfceEmission = [&](fiscal::NfceBuild& b) {
        ASSERT_TRUE(fiscal::retakeNumber(ctx, b, {"1"}));
    };
    put(kCounterFile, {"[COO]", "CUPOM=10"});
    fiscal::nfce_crt_1(ctx, *sale);
    EXPECT_EQ(plat::iniRead(request(), "Identificacao", "Numero"), "000000012");
    EXPECT_EQ(plat::iniRead(request(), "Identificacao", "Codigo"), "13");
    EXPECT_EQ(plat::LER_INI("COO", "CUPOM", kCounterFile), "000000012");
    EXPECT_EQ(ctx.nfce.receiptNumber, "000012");
}

// The note total is 32.90 in every case. "Cash short": 20 + 10 card leaves 22.90 for cash.
// "Change": 30 + 10 = 40, so the 7.10 of change comes off cash, giving 22.90. "Card and cheque":
// 20 + 15 = 35 is kept as given, with no cash entry.
TEST(NotePayments, AddUpToTheNoteWithoutTurningTendersIntoCash) {
    using fiscal::NotePayment;
    struct Case {
        const char* name;
        NotePayments paid;
        std::vector<std::pair<const char*, const char*>> entries;  // TPag, Vpag
    };
    auto a = [](const char* t) { return *plat::Amount::parse(t); };
    // In the grid, the zero VALE row produces no entry. The cash remainder appears as a separate
    // 12.90 entry after the listed rows.
    NotePayments grid{.modalities = true,
                      .rows = {{"CARTÃO CRÉDITO", a("10")}, {"Cartão Débito", a("5")}, {"PIX", a("3")},
                               {"VALE", a("0")}, {"CHEQUE", a("2")}}};
    const Case cases[] = {
        {"cash above the total", {.cash = a("50")}, {{"01", "32.90"}}},
        {"cash short", {.cash = a("20"), .card = a("10"), .cardCredit = true}, {{"01", "22.90"}, {"03", "10.00"}}},
        {"change comes off cash only", {.cash = a("30"), .card = a("10")}, {{"01", "22.90"}, {"04", "10.00"}}},
        {"card and cheque above the total stay",
         {.cheque = a("20"), .card = a("15")},
         {{"02", "20.00"}, {"04", "15.00"}}},
        {"every tender", {.cash = a("1"), .cheque = a("2"), .card = a("3"), .ticket = a("4"), .other = a("22.90")},
         {{"01", "1.00"}, {"02", "2.00"}, {"04", "3.00"}, {"10", "4.00"}, {"11", "22.90"}}},
        {"modality grid", grid, {{"03", "10.00"}, {"04", "5.00"}, {"17", "3.00"}, {"01", "2.00"}, {"01", "12.90"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto out = fiscal::notePayments(a("32.90"), c.paid);
        ASSERT_EQ(out.size(), c.entries.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].tPag, c.entries[i].first);
            EXPECT_EQ(plat::Format(out[i].amount, "0.00"), c.entries[i].second);
            // The card flag is set exactly for TPag 03 and 04.
            EXPECT_EQ(out[i].card, out[i].tPag == "03" || out[i].tPag == "04");
        }
    }
}

}  // namespace
}  // namespace fiscal_test

#include "fiscal/accents.h"

namespace fiscal_test {
namespace {

TEST(RemoverAcentos, ReplacesTheTableOneForOneAndKeepsTheRest) {
    EXPECT_EQ(fiscal::REMOVER_ACENTOS("ª º ó ô õ Ó Ô Õ ç Ç à á ã À Á Â Ã é ê É Ê ú ü Ú Ü í Í"),
              "a o o o o O O O c C a a a A A A A e e E E u u U U i I");
    // Letters that are not in the table, such as â and è, pass through unchanged.
    EXPECT_EQ(fiscal::REMOVER_ACENTOS("â è Jardim Botânico, nº 5"), "â è Jardim Botânico, no 5");
    EXPECT_EQ(fiscal::REMOVER_ACENTOS(""), "");
}

// The cola's record stops at byte 86, inside its tax code, and the coffee's tax columns are blank.
// Both must get the defaults: NCM 00000000, cfop 5102, unit UN, csosn 102 and origin 0.
TEST_F(NfceTest, ShortRecordsAndBlankTaxColumnsGetTheDefaults) {
    std::string bytes = "20260304080000\r\n";
    bytes += product_test::record(products[0]).substr(0, 86) + "\r\n";  // ends inside the tax code
    auto blank = products[2];
    blank.ncm = "        ";
    blank.cfop = "    ";
    blank.csosn = "   ";
    blank.origin = "  ";
    blank.unit = "  ";
    bytes += product_test::record(blank) + "\r\n";
    sale->productBase.loadBytes(bytes);
    sell({{kCola}, {kCoffee}});
    paid({{"Dinheiro", "22.89"}});
    fiscal::nfce_crt_1(ctx, *sale);
    const auto lines = request();
    for (const char* n : {"001", "002"}) {
        SCOPED_TRACE(n);
        const std::string produto = std::string("Produto") + n, icms = std::string("ICMS") + n;
        EXPECT_EQ(plat::iniRead(lines, produto, "NCM"), "00000000");
        EXPECT_EQ(plat::iniRead(lines, produto, "cfop"), "5102");
        EXPECT_EQ(plat::iniRead(lines, produto, "uCom"), "UN");
        EXPECT_EQ(plat::iniRead(lines, icms, "csosn"), "102");
        EXPECT_EQ(plat::iniRead(lines, icms, "Origem"), "0");
    }
    // The cut record has no tax rates, so its approximate tax is 0.00. The note total is still
    // 9.99 + 12.90 = 22.89.
    EXPECT_EQ(plat::iniRead(lines, "Produto001", "vTotTrib"), "0.00");
    EXPECT_EQ(plat::iniRead(lines, "Total", "ValorNota"), "22.89");
}

}  // namespace
}  // namespace fiscal_test
