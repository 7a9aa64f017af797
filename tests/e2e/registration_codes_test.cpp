// Selling by code on the demo store: an EAN-13, a quantity with "*", an in-store code, goods by
// weight with a fractional quantity, and a fractional quantity refused for a unit product. Each
// checks the item list, the recovery copy, the journal record and the total.
#include "registration_fixture.h"

using namespace registration_e2e;

namespace {

class RegistrationCodes : public RegistrationRun {};

const std::string kRiceLines[] = {
    "0001 789191058813-8 ARROZ BRANCO TIPO 1                               *07      3.12",
    "       1.000 x 27.90               27.90          QTESP0",
};

}  // namespace

TEST_F(RegistrationCodes, APlainEan13) {
    const auto r = sell(enter(kRice));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> items(std::begin(kRiceLines), std::end(kRiceLines));
    EXPECT_EQ(list1(r), withHeader(items)) << r.out;
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 27.90");
    EXPECT_EQ(control(r, "Text1(0)"), "R$ 27.90");
    EXPECT_EQ(control(r, "Label1(0)"), "ARROZ BRANCO TIPO 1 VALE DOURADO 5KG");
    // The tax accumulator of the non-fiscal printout: 7 % of 27.90, cut to the cent.
    EXPECT_EQ(recoveryCopy(), copyOf(withHeader(items), "1", "27.9", "1.95"));
    EXPECT_EQ(journal("MAQ"), std::vector<std::string>{"MAQ 1 - SÉRIE: 1#"});
    EXPECT_EQ(journal(), std::vector<std::string>{
                             "062,#017891910588138#0227.90#031.000#0410:00#0504/03/2026#0627.90#07000001"
                             "#08ARROZ BRANCO TIPO 1 VALE DOURADO 5KG##10#0##11#NUM_CUPOM=1##12##1527.90"});
    // Printed at once on the non-fiscal printer, as item 1, after the receipt's opening.
    EXPECT_EQ(plat::files::readLines(R"(C:\VARELO\IMPRESSORA.TXT)").value_or(std::vector<std::string>{}),
              (std::vector<std::string>{"     SUPERMERCADO DEMONSTRAÇÃO LTDA",
                                        "         RUA DOS ANDRADAS, 1250",
                                        "     SANTA IFIGÊNIA - SÃO PAULO/SP",
                                        "             (11) 3222-0000",
                                        "           45.789.312/0001-64",
                                        "            147.258.361.017",
                                        "** N A O   E   C U P O M   F I S C A L **",
                                        "               COO:000001",
                                        "001 7891910588138 ARROZ BRANCO TIPO 1 ",
                                        "         1 UN  x 27.90     07      27.90"}));
    EXPECT_EQ(plat::files::firstLine(R"(C:\VARELO\DADOS\CONTADOR.TXT)"), "1");
}

TEST_F(RegistrationCodes, AQuantityWithAStar) {
    const auto r = sell(enter(kRice) + enter(std::string("3*") + kMilk));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> items = {
        kRiceLines[0], kRiceLines[1],
        "0002 789191007981-0 LEITE UHT INTEGRAL V                              *07      1.84",
        "       3.000 x 5.49                16.47          QTESP0",
    };
    EXPECT_EQ(list1(r), withHeader(items)) << r.out;
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 44.37");
    EXPECT_EQ(recoveryCopy(), copyOf(withHeader(items), "2", "44.37", "3.1"));  // 1.95 + 1.15
    const auto records = journal();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], "062,#017891910079810#025.49#033.000#0410:00#0504/03/2026#0616.47#07000001"
                          "#08LEITE UHT INTEGRAL VACA MALHADA 1L##10#0##11#NUM_CUPOM=1##12##155.49");
}

// A product of the store's own "2" code is sold as it is when SETUP1[94] is "S" (otherwise the
// code would be taken for a scale label), alone or with a quantity.
TEST_F(RegistrationCodes, AnInStoreCode) {
    addInStoreAndSharedCodes();
    setup1(till::S1::IN_STORE_CODE_CHECK, "S");
    const auto r = sell(enter(kCake) + enter("2*" + kCake));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const std::vector<std::string> items = {
        "0001 200000000101-2 BOLO DE FUBÁ CASEIRO                              *12      1.44",
        "       1.000 x 12.90               12.90          QTESP0",
        "0002 200000000101-2 BOLO DE FUBÁ CASEIRO                              *12      2.89",
        "       2.000 x 12.90               25.80          QTESP0",
    };
    EXPECT_EQ(list1(r), withHeader(items)) << r.out;
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 38.70");
    EXPECT_EQ(recoveryCopy(), copyOf(withHeader(items), "2", "38.7", "4.63"));  // 1.54 + 3.09 (12 %)
    const auto records = journal();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1], "062,#01" + kCake + "#0212.90#032.000#0410:00#0504/03/2026#0625.80#07000001"
                          "#08BOLO DE FUBÁ CASEIRO##10#0##11#NUM_CUPOM=1##12##1512.90");
}

// Goods by weight typed with their weight: each line is quantity x price per kilo cut to the
// cent, and the sale total is the sum of the lines (three times 0.333 kg is 5.97, not the 5.98
// of 0.999 kg).
TEST_F(RegistrationCodes, GoodsByWeightWithAFractionalQuantity) {
    const auto r = sell(enter("1.250*1014") + enter("0.333*1014") + enter("0.333*1014") + enter("0.333*1014"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto all = list1(r);
    ASSERT_EQ(all.size(), 19u) << r.out;
    const std::vector<std::string> items(all.begin() + 11, all.end());
    EXPECT_EQ(all, withHeader(items));
    EXPECT_EQ(items[0], "0001 000000000101-4 BANANA NANICA KG                                  *II      0.23");
    EXPECT_EQ(items[1], "       1.250 x 5.99                 7.48          QTESP0");
    for (size_t k : {3u, 5u, 7u}) EXPECT_EQ(items[k], "       0.333 x 5.99                 1.99          QTESP0");
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 13.45");
    EXPECT_EQ(recoveryCopy(), copyOf(all, "4", "13.45", "0"));  // "II": no tax
    const auto records = journal();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], "062,#010000000001014#025.99#031.250#0410:00#0504/03/2026#067.48#07000001"
                          "#08BANANA NANICA KG##10#0##11#NUM_CUPOM=1##12##155.99");
    EXPECT_NE(records[3].find("#030.333#0410:00#0504/03/2026#061.99#"), std::string::npos) << records[3];
}

// 1.5 of a unit product: "A QUANTIDADE ESTÁ ERRADA", nothing sold (the store's policy "N"
// locks nothing); the same weight of bananas is sold.
TEST_F(RegistrationCodes, AFractionalQuantityRefusedForAUnitProduct) {
    const auto r = sell(enter(std::string("1.5*") + kRice) + "show\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(list1(r), withHeader({})) << r.out;  // the sale is open, without items
    EXPECT_EQ(control(r, "Label1(0)"), "A QUANTIDADE ESTÁ ERRADA");
    EXPECT_EQ(control(r, "Text1(0)"), std::string("1.5*") + kRice);
    EXPECT_EQ(control(r, "Label3(0)"), "");
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(recoveryCopy().empty());  // no item: no copy

    const auto again = sell(enter(std::string("1.5*") + kRice) + enter("1.5*1014"));
    EXPECT_EQ(list1(again), withHeader({
                                "0001 000000000101-4 BANANA NANICA KG                                  *II      0.28",
                                "       1.500 x 5.99                 8.98          QTESP0"}))
        << again.out;
    EXPECT_EQ(control(again, "Label3(0)"), "TOTAL: R$ 8.98");
    EXPECT_EQ(recoveryCopy(), copyOf(list1(again), "1", "8.98", "0"));
    EXPECT_EQ(journal().size(), 1u);
}
