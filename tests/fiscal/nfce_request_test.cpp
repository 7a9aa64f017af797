// The NFC-e request of a closed sale, key by key against expected files, for a table of sales;
// the sales the builder refuses; the payments and the discount spread.
#include <functional>

#include "nfce_fixture.h"

namespace fiscal_test {
namespace {

using fiscal::NotePayments;

const std::string kCola = "7891000100103", kRice = "7896004000015", kCoffee = "7891234567895", kCheese = "2000001000005";

TEST_F(NfceTest, RequestsOfATableOfSales) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* receipt;
    };
    const Case cases[] = {
        {"nfce_cash_three_items",
         [&] {
             sell({{kCola, "2"}, {kRice}, {kCoffee}});
             paid({{"Dinheiro", "50.00"}});
         },
         "000042"},
        {"nfce_cash_and_credit_card",
         [&] {
             sell({{kCola}, {kRice}});
             paid({{"Dinheiro", "10.00"}, {"Cartao", "5.00"}});
             sale->payment.cardKind = "CRÉDITO";
         },
         "000042"},
        {"nfce_modality_grid",
         [&] {
             ctx.SETUP0.set(till::S0::PAYMENT_MODALITIES, "S");
             sell({{kCola}, {kRice}, {kCoffee}});
             auto& h = sale->payment.handOver;
             h.grid = till::PaymentGrid::Modalities;
             h.tenders = {{"CARTÃO CRÉDITO", "CARTAO CREDITO", amt("10.00"), amt("10.00")},
                          {"CARTAO DEBITO", "CARTAO DEBITO", amt("5.00"), amt("5.00")},
                          {"PIX", "PIX", amt("3.00"), amt("3.00")},
                          {"DINHEIRO", "DINHEIRO", amt("20.00"), amt("10.39")}};
         },
         "000042"},
        {"nfce_percent_discount",
         [&] {
             sell({{kCola}});
             sale->totalDiscountPercent = amt("10");
             sale->TOTAL_DA_VENDA = amt("8.99");
             paid({{"Dinheiro", "8.99"}});
         },
         "000042"},
        {"nfce_value_discount",
         [&] {
             sell({{kCola}, {kRice, "3"}, {kCoffee}});
             sale->TOTAL_DA_VENDA = amt("35.00");  // 39.39 less 4.39
             paid({{"Dinheiro", "40.00"}});
         },
         "000042"},
        {"nfce_removed_and_discounted_items",
         [&] {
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
             products[1].federal = 420;
             products[2].taxCode = "18";
             products[2].csosn = "040";
             loadBase();
             sell({{kCola, "3"}, {kRice, "2"}, {kCoffee}});
             paid({{"Dinheiro", "60.00"}});
         },
         "000042"},
        {"nfce_address_without_number_and_customer",
         [&] {
             ctx.SETUP0.set(till::S0::STREET_AND_NUMBER, "AVENIDA ATLÂNTICA");
             ctx.customer.element[1] = "JOSÉ DA SILVA";
             ctx.customer.element[3] = "390.533.447-05";
             sell({{kRice}});
             paid({{"Cheque", "5.50"}});
         },
         "000042"},
        {"nfce_forced_number",
         [&] {
             setup2({{42, "1"}, {47, "S"}});
             sale->textBox("Text4").setText("3");
             ctx.forcedNfceNumber = 7;
             sell({{kRice}});
             paid({{"Ticket", "2.00"}, {"Outros", "3.50"}});
         },
         "000007"},
    };
    const std::vector<Product> base = products;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        products = base;
        loadBase();
        put(kCounterFile, {"[COO]", "CUPOM=000000041", "[SERIE]", "SERIE=1"});
        put(std::string(kMonitor) + "\\ACBrMonitor.ini", {"[WebService]", "Ambiente=0"});
        c.arrange();
        builds.clear();
        if (ctx.SETUP0.integer(till::S0::TAX_REGIME) == 1) fiscal::nfce_crt_1(ctx, *sale);
        else fiscal::NFCE_crt_3(ctx, *sale);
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
