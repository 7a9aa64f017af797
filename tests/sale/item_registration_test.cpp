// Item registration on the sale screen, without dialogs: amounts, entries, refusals without a
// lock, and the rule that an item is registered everywhere or nowhere.
#include <string>
#include <vector>

#include "aberto_fixture.h"
#include "journal/journal_file.h"
#include "journal/journal_paths.h"
#include "payment/receipt_text.h"
#include "platform/database.h"
#include "product_fixture.h"
#include "sale/item_registration.h"
#include "sale/print_queue.h"
#include "sale/recovery_copy.h"

using namespace till;
using namespace aberto_test;
using plat::Amount;
namespace files = plat::files;

namespace {

const std::string kRice = "7891910588138";    // UN, 27.90, tax 07
const std::string kMilkBox = "7893650452052";  // CX, 62.90, package of 12
const std::string kCheese = "0000000000505";   // KG, 9.99 a kilo
const std::string kBanana = "0000000001014";   // KG, 5.99, scale number 101
const std::string kTomato = "0000000001021";   // UN here, scale number 102
const std::string kAmount = "0000000000017";   // UN, 1.00: sold by amount
const std::string kNoPrice = "7890000000017";  // UN, no price

std::vector<std::string> testBase() {
    using product_test::product;
    using product_test::record;
    auto rice = product(kRice, "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG", 2790);
    rice.clubPriceCents = 2590;
    rice.clubSavingCents = 200;
    auto box = product(kMilkBox, "LEITE UHT INTEGRAL 12X1L", 6290);
    box.unit = "CX";
    box.packageThousandths = 12000;
    auto cheese = product(kCheese, "QUEIJO PRATO KG", 999);
    cheese.unit = "KG";
    cheese.taxCode = "12";
    auto banana = product(kBanana, "BANANA NANICA KG", 599);
    banana.unit = "KG";
    auto tomato = product(kTomato, "TOMATE BANDEJA", 849);
    auto amount = product(kAmount, "RECARGA DE CELULAR", 100);
    auto noPrice = product(kNoPrice, "PRODUTO SEM PRECO", 0);
    std::vector<std::string> records;
    for (auto* p : {&rice, &box, &cheese, &banana, &tomato, &amount, &noPrice}) {
        p->secondPriceCents = p->priceCents;
        records.push_back(record(*p));
    }
    return records;
}

class ItemRegistrationTest : public AbertoTest {
protected:
    ItemRegistrationTest() {
        ctx.SETUP1.set(S1::SALE_START_MESSAGE, "BOAS COMPRAS!");
        ctx.messageTable[1] = "BOAS COMPRAS!";
        ctx.SETUP1.set(S1::LABEL_PRODUCT_DIGITS, "4");
        screen().PREFIXO_VALOR = "R$ ";
        screen().productBase.loadBytes(product_test::baseFile(testBase()));
    }
    // Enter with `text` in the input box.
    void sell(const std::string& text, bool club = false) {
        box().setText(text);
        if (club) screen().registration.PROCURAR_3();
        else screen().registration.PROCURAR_2();
    }
    ui::TextBox& box() { return screen().textBox("Text1", 0); }
    // The item rows: List1 and the recovery copy start with the receipt header of the sale
    // opening (tested with the receipt texts), which these tests leave aside.
    static std::vector<std::string> belowHeader(std::vector<std::string> lines) {
        const auto header = std::min(lines.size(), size_t(receipt::headerRows(false)));
        lines.erase(lines.begin(), lines.begin() + long(header));
        return lines;
    }
    std::vector<std::string> items() { return belowHeader(screen().listBox("List1").items()); }
    std::string total() { return screen().label("Label3", 0).text(); }
    std::vector<std::string> journalItems() {
        std::vector<std::string> out;
        const auto j = journal::readJournal(journal::saleJournal("1", clock.now()));
        if (j)
            for (const auto& r : j->records)
                if (r.rfind("062,", 0) == 0) out.push_back(r);
        return out;
    }
    std::vector<std::string> copy() {
        return belowHeader(files::readLines(kRecoveryCopy).value_or(std::vector<std::string>{}));
    }
};

}  // namespace

// Three lines of 0.333 kg at 9.99 a kilo: each line is cut to 3.32, the sale is 9.96 (one line
// of 0.999 kg would be 9.98).
TEST_F(ItemRegistrationTest, EachLineIsCutToTheCentAndTheTotalAddsTheLines) {
    for (int i = 0; i < 3; ++i) sell("0.333*" + kCheese);
    const auto list = items();
    ASSERT_EQ(list.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[size_t(2 * i)].substr(0, 5), "000" + std::to_string(i + 1) + " ");
        EXPECT_EQ(list[size_t(2 * i + 1)], "       0.333 x 9.99                 3.32          QTESP0");
    }
    EXPECT_EQ(screen().openSale.total(), *Amount::parse("9.96"));
    EXPECT_EQ(total(), "TOTAL: R$ 9.96");
    EXPECT_EQ(box().text(), "R$ 3.32");
    sell("0.999*" + kCheese);
    EXPECT_EQ(items().back(), "       0.999 x 9.99                 9.98          QTESP0");
    EXPECT_EQ(total(), "TOTAL: R$ 19.94");
    const auto journal = journalItems();
    ASSERT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[0],
              "062,#010000000000505#029.99#030.333#0410:00#0504/03/2026#063.32#07000001#08QUEIJO PRATO KG##10#0"
              "##11#NUM_CUPOM=1##12##159.99");
    const auto c = copy();
    ASSERT_EQ(c.size(), 12u);
    EXPECT_EQ(std::vector<std::string>(c.end() - 4, c.end()), (std::vector<std::string>{"FIM", "4", "19.94", "0"}));
}

// A 13-digit EAN is far beyond 32 bits: it is found and sold; the package quantity follows the
// quantity.
TEST_F(ItemRegistrationTest, ThirteenDigitCodesAndPackages) {
    sell(kRice);
    sell("2*" + kMilkBox);
    const auto list = items();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], "0001 789191058813-8 ARROZ BRANCO TIPO 1                               *07      3.12");
    EXPECT_EQ(list[3], "       2.000 x 62.90              125.80          QTESP24");
    EXPECT_EQ(total(), "TOTAL: R$ 153.70");
    EXPECT_EQ(screen().ULTIMO_PRODUTO, kMilkBox);
    const auto journal = journalItems();
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_NE(journal[1].find("#0262.90#032.000#"), std::string::npos) << journal[1];
    EXPECT_NE(journal[1].find("##10#24##11#NUM_CUPOM=1##12###13#24##14##1562.90"), std::string::npos) << journal[1];
    EXPECT_EQ(screen().CUPOM_STATUS, cupom::ABERTO);
    EXPECT_EQ(screen().LETREIRO, "LEITE UHT INTEGRAL 1");
}

TEST_F(ItemRegistrationTest, AnAmountTimesCode17IsCutToTwoDecimals) {
    ctx.SETUP1.set(S1::DECIMAL_QUANTITY_CODE, "17");  // the store's code sold with decimals
    sell("12.345*17");
    EXPECT_EQ(items().at(1), "      12.340 x 1.00                12.34          QTESP0");
    EXPECT_EQ(total(), "TOTAL: R$ 12.34");
    EXPECT_NE(journalItems().at(0).find("#010000000000017#021.00#0312.340#"), std::string::npos);
}

// Unit-price mode: after a direct weighing the operator types the price; the item is the store's
// any-quantity product at that price. A code is still a code.
TEST_F(ItemRegistrationTest, UnitPriceModeSellsTheWeightAtTheTypedPrice) {
    ctx.SETUP2.set(S2::CODE_ENTRY_MODE, "P");
    ctx.SETUP1.set(S1::DECIMAL_QUANTITY_CODE, "1021");
    sell("1.250*12.90");
    ASSERT_EQ(items().size(), 2u);
    EXPECT_EQ(items()[0].rfind("0001 000000000102-1 Preço Unitário      " + std::string(30, ' ') + "*", 0), 0u) << items()[0];
    EXPECT_EQ(items()[1], "       1.250 x 12.90               16.12          QTESP0");
    EXPECT_NE(journalItems().at(0).find("#010000000001021#0212.90#031.250#"), std::string::npos) << journalItems()[0];
    sell("2*" + kRice);
    EXPECT_EQ(items().at(3), "       2.000 x 27.90               55.80          QTESP0");
    EXPECT_EQ(total(), "TOTAL: R$ 71.92");
    // Without the store's product the typed price sells nothing.
    ctx.SETUP1.set(S1::DECIMAL_QUANTITY_CODE, "0");
    sell("0.500*3.00");
    EXPECT_EQ(items().size(), 4u);
}

// Refusals leave nothing behind: not in List1, not queued, not journaled, not in the total.
TEST_F(ItemRegistrationTest, RefusedEntriesSellNothing) {
    ctx.SETUP1.set(S1::UNKNOWN_CODE_POLICY, "N");
    sell(kRice);
    struct Case {
        std::string entry, box, status;
    };
    const Case cases[] = {
        {"0*" + kRice, " *" + kRice, "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG"},  // quantity 0 blanked
        {"1.5*" + kRice, "1.5*" + kRice, "A QUANTIDADE ESTÁ ERRADA"},  // a unit product
        {"7891234567895", "INEXISTENTE ", ""},                         // not in the base
        {"0", "INEXISTENTE ", ""},
        {kNoPrice, "R$ 0.00", "SEM PREÇO - TRAVADO"},
        // Quantities wider than the quantity field (999999.999), whatever the unit.
        {"922337203685477*" + kRice, "922337203685477*" + kRice, "A QUANTIDADE ESTÁ ERRADA"},
        {"1000000*" + kCheese, "1000000*" + kCheese, "A QUANTIDADE ESTÁ ERRADA"},
        {"99999999999999999999*17", "99999999999999999999*17", "A QUANTIDADE ESTÁ ERRADA"},
    };
    for (const auto& c : cases) {
        sell(c.entry);
        EXPECT_EQ(box().text(), c.box) << c.entry;
        EXPECT_EQ(screen().label("Label1", 0).text(), c.status) << c.entry;
        EXPECT_EQ(items().size(), 2u) << c.entry;
        EXPECT_EQ(journalItems().size(), 1u) << c.entry;
        EXPECT_EQ(screen().openSale.itemCount(), 1) << c.entry;
        EXPECT_EQ(total(), "TOTAL: R$ 27.90") << c.entry;
        EXPECT_TRUE(screen().printQueue.items().empty()) << c.entry;
        EXPECT_FALSE(screen().itemSearch.inProgress) << c.entry;
        EXPECT_TRUE(screen().timer("Timer5").enabled()) << c.entry;
    }
    // The same fractional quantity of a product sold by weight is sold.
    sell("1.5*" + kBanana);
    EXPECT_EQ(items().back(), "       1.500 x 5.99                 8.98          QTESP0");
    // A product without price under policy "I" keeps its description on the status line.
    ctx.SETUP1.set(S1::UNKNOWN_CODE_POLICY, "I");
    sell(kNoPrice);
    EXPECT_EQ(screen().label("Label1", 0).text(), "PRODUTO SEM PRECO");
}

// A sale total never passes 99999999.99 (what the payment grids take): the item that would
// pass it, or a typed price beyond it, is refused whole.
TEST_F(ItemRegistrationTest, TotalsAndTypedPricesStayWithinTheirFields) {
    ctx.SETUP2.set(S2::CODE_ENTRY_MODE, "P");
    ctx.SETUP1.set(S1::DECIMAL_QUANTITY_CODE, "1021");
    struct Case {
        std::string entry;
        bool sold;
        std::string total;
    };
    const Case cases[] = {
        {"999999*" + kMilkBox, true, "TOTAL: R$ 62899937.10"},
        {"999999*" + kMilkBox, false, "TOTAL: R$ 62899937.10"},
        {"1*99999999.99", false, "TOTAL: R$ 62899937.10"},        // the item fits; the sale would not
        {"0.001*100000000.00", false, "TOTAL: R$ 62899937.10"},   // a price wider than its field
        {"1*37100062.89", true, "TOTAL: R$ 99999999.99"},         // up to the last cent
        {"0.001*10.00", false, "TOTAL: R$ 99999999.99"},
    };
    size_t count = 0;
    for (const auto& c : cases) {
        sell(c.entry);
        if (c.sold) ++count;
        EXPECT_EQ(screen().openSale.itemCount(), int64_t(count)) << c.entry;
        EXPECT_EQ(total(), c.total) << c.entry;
        EXPECT_EQ(journalItems().size(), count) << c.entry;
        if (!c.sold) {
            EXPECT_EQ(screen().label("Label1", 0).text(), "VALOR ACIMA DE 99999999.99") << c.entry;
            EXPECT_EQ(box().text(), "ATENÇÃO") << c.entry;
            EXPECT_TRUE(screen().printQueue.items().empty()) << c.entry;
        }
    }
}

// "SEM PAPEL" on the total line: the item is refused before anything of it is registered, and
// the total line shows the total again, so the next Enter sells it.
TEST_F(ItemRegistrationTest, NoPaperRegistersNothingOfTheItem) {
    sell(kRice);
    screen().printQueue.setOutOfPaper(true);
    sell(kBanana);
    EXPECT_EQ(items().size(), 2u);
    EXPECT_EQ(journalItems().size(), 1u);
    EXPECT_EQ(screen().openSale.itemCount(), 1);
    EXPECT_EQ(screen().label("Label1", 0).text(), "SEM PAPEL");
    EXPECT_EQ(total(), "TOTAL: R$ 27.90");
    EXPECT_EQ(copy().at(2), "FIM");
    sell(kBanana);
    EXPECT_EQ(items().size(), 4u);
    EXPECT_EQ(journalItems().size(), 2u);
    EXPECT_EQ(total(), "TOTAL: R$ 33.89");
}

// A quantity times an in-store label: the product number inside becomes the code. Goods sold by
// weight cannot be multiplied: the label goes to the scale-label registration.
TEST_F(ItemRegistrationTest, QuantityTimesInStoreLabel) {
    std::vector<std::string> handedOver;
    screen().calls.PROCURAR_ETIQUETA_DE_BALANCA = [&] { handedOver.push_back(box().text()); };
    sell("2*" + product_test::ean13("201020001198"));  // product 102, sold by unit here
    EXPECT_EQ(items().at(1), "       2.000 x 8.49                16.98          QTESP0");
    const std::string label = product_test::ean13("201010001198");  // product 101, by weight
    sell("2*" + label);
    EXPECT_EQ(handedOver, (std::vector<std::string>{label}));
    EXPECT_EQ(items().size(), 2u);
    EXPECT_EQ(sound.played.back(), kData + "IMPOSSIVELMULTIPLICAR.WAV");
}

// Club customers pay the club price; the quantity line shows the regular one, the club line what
// is charged, and the print queue takes the saving as the item discount.
TEST_F(ItemRegistrationTest, ClubPriceForAnIdentifiedClubCustomer) {
    screen().openSale.setCustomer({.name = "JOSE", .club = true});
    sell("2*" + kRice, true);
    const auto list = items();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], "       2.000 x 27.90               55.80          QTESP0");
    EXPECT_EQ(list[2], "C DESC.          2 x 25.9          51.80                    TDESCONTO");
    EXPECT_EQ(total(), "TOTAL: R$ 51.80");
    EXPECT_EQ(screen().registration.clubSaving, *Amount::parse("4"));
    const auto journal = journalItems();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_NE(journal[0].find("#0225.90#032.000#"), std::string::npos) << journal[0];
    EXPECT_EQ(journal[0].find("#15"), std::string::npos) << journal[0];
}

TEST_F(ItemRegistrationTest, ItemDiscountAskedOnce) {
    std::vector<Amount> asked;
    ItemDiscountAnswer answer{*Amount::parse("10"), "%"};
    screen().calls.descp = [&](Amount itemTotal) {
        asked.push_back(itemTotal);
        return answer;
    };
    screen().registration.itemDiscountRequested = true;
    sell(kRice);
    EXPECT_EQ(items().at(1), "       1.000 x 27.90               27.90          QTESP0");
    EXPECT_EQ(items().at(2), "      DESCONTO DE   10%            25.11");
    EXPECT_EQ(total(), "TOTAL: R$ 25.11");
    EXPECT_FALSE(screen().registration.itemDiscountRequested);
    screen().registration.itemDiscountRequested = true;
    answer = {*Amount::parse("1.5"), ""};
    sell("2*" + kBanana);
    EXPECT_EQ(items().back(), "      DESCONTO DE    1.50          10.48");
    EXPECT_EQ(asked, (std::vector<Amount>{*Amount::parse("27.90"), *Amount::parse("11.98")}));
    sell(kRice);  // no discount asked
    EXPECT_EQ(asked.size(), 2u);
    const auto journal = journalItems();
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_NE(journal[0].find("#0225.11#031.000#0410:00#0504/03/2026#0625.11#"), std::string::npos) << journal[0];
    EXPECT_NE(journal[1].find("#025.24#032.000#"), std::string::npos) << journal[1];
    EXPECT_EQ(total(), "TOTAL: R$ 63.49");
}

// With SETUP0[89] "S" there is no choice: the last product of a shared code is sold.
TEST_F(ItemRegistrationTest, SharedCodeWithoutChoiceSellsTheLast) {
    using product_test::product;
    using product_test::record;
    screen().productBase.loadBytes(product_test::baseFile(
        {record(product(kRice, "ARROZ UM", 1000)), record(product(kRice, "ARROZ DOIS", 2000))}));
    ctx.SETUP0.set(S0::NO_SHARED_CODE_CHOICE, "S");
    sell(kRice);
    EXPECT_EQ(items().at(1), "       1.000 x 20.00               20.00          QTESP0");
}

// Items sold to the customer of a loaded quote are noted in the server's table vendidos.
TEST_F(ItemRegistrationTest, QuoteCustomerItemsAreNotedOnTheServer) {
    ASSERT_TRUE(files::writeLines("C:\\VARELO\\TRIVANO.CFG", {"\\\\SERVIDOR\\TRIVANO\\"}));
    EXPECT_TRUE(files::makeFolders("\\\\SERVIDOR\\TRIVANO\\dados"));
    auto db = plat::Database::open("\\\\SERVIDOR\\TRIVANO\\dados\\orcacli.mdb", true);
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->exec("CREATE TABLE vendidos (codigo, data, cod_produto, descricao, unitario, quantidade)"));
    screen().registration.quote.customerCode = 42;
    sell("2*" + kRice);
    const auto rows = db->query("SELECT codigo, data, cod_produto, descricao, unitario, quantidade FROM vendidos");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1u);
    std::vector<std::string> row;
    for (const auto& cell : rows->front()) row.push_back(cell.value_or("NULL"));
    EXPECT_EQ(row, (std::vector<std::string>{"42", "04/03/2026", kRice, "ARROZ BRANCO TIPO 1", "27.9", "2"}));
}

// The open sale keeps each item as registered, tax fields included; a sale read back from its
// receipt lines (the recovery copy) finds the same items with what those lines show.
TEST_F(ItemRegistrationTest, TheOpenSaleKeepsEachItemAndReadsItBackFromItsLines) {
    screen().openSale.setCustomer({.name = "JOSE", .club = true});
    sell("2*" + kRice, true);  // club price
    screen().calls.descp = [](Amount) { return ItemDiscountAnswer{*Amount::parse("1.5"), ""}; };
    screen().registration.itemDiscountRequested = true;
    sell("2*" + kBanana);      // item discount
    sell("0.333*" + kCheese);  // plain, fractional
    const OpenSale& sale = screen().openSale;
    ASSERT_EQ(sale.items().size(), 3u);
    const SaleItem& rice = sale.items()[0];
    EXPECT_EQ(rice.number, 1);
    EXPECT_EQ(rice.code, kRice);
    EXPECT_EQ(rice.description, "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG");
    EXPECT_EQ(rice.unit, "UN");
    EXPECT_TRUE(rice.clubPrice);
    EXPECT_EQ(rice.unitPrice, *Amount::parse("25.90"));
    EXPECT_EQ(rice.grossTotal, *Amount::parse("55.80"));
    EXPECT_EQ(rice.total, *Amount::parse("51.80"));
    EXPECT_EQ(rice.discount(), *Amount::parse("4"));
    EXPECT_EQ(rice.taxCode, "07");
    EXPECT_EQ(rice.ncm, "10063021");
    EXPECT_EQ(rice.cfop, "5102");
    EXPECT_EQ(rice.csosn, "102");
    EXPECT_EQ(rice.federalTaxRate, *Amount::parse("4.2"));
    EXPECT_EQ(rice.stateTaxRate, *Amount::parse("7"));
    EXPECT_EQ(sale.items()[1].discount(), *Amount::parse("1.5"));
    EXPECT_EQ(sale.items()[2].quantity, *Amount::parse("0.333"));
    EXPECT_EQ(sale.itemCount(), 3);
    EXPECT_EQ(sale.total(), *Amount::parse("51.80") + *Amount::parse("10.48") + *Amount::parse("3.32"));
    EXPECT_EQ(sale.lines(), screen().listBox("List1").items());

    const auto back = itemsOfLines(sale.lines());
    ASSERT_EQ(back.size(), sale.items().size());
    for (size_t i = 0; i < back.size(); ++i) {
        const SaleItem& was = sale.items()[i];
        SCOPED_TRACE(was.code);
        EXPECT_EQ(back[i].number, was.number);
        EXPECT_EQ(back[i].code, was.code);
        EXPECT_EQ(back[i].description, plat::Trim(plat::Left(was.description, 20)));
        EXPECT_EQ(back[i].taxCode, was.taxCode);
        EXPECT_EQ(back[i].quantity, was.quantity);
        EXPECT_EQ(back[i].unitPrice, was.unitPrice);
        EXPECT_EQ(back[i].grossTotal, was.grossTotal);
        EXPECT_EQ(back[i].total, was.total);
        EXPECT_EQ(back[i].clubPrice, was.clubPrice);
    }
}
