// Scale labels on the demo store: the label's product number and amount become an item of the
// quantity the amount buys, listed, journaled with the label record, added to the total and
// kept in TEMP.TXT. Real label vectors for product numbers of 4, 5 and 6 digits, the check
// digit, amounts that do not divide evenly in both total modes, an amount of 0, an unknown
// number, the weight check on the checkout scale, and a label sale recovered after a restart.
#include "peers/lib/in_process.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;
using product_test::ean13;

class ScaleLabels : public RegistrationRun {
protected:
    ScaleLabels() {
        std::vector<product_test::Product> list;
        for (const auto& [twelve, name, cents, unit] : kProducts) {
            auto p = product_test::product(ean13(twelve), name, cents);
            p.unit = unit;
            p.taxCode = "II";
            p.approxTaxRate = "000.00";
            list.push_back(p);
        }
        addProducts(list);
        setup2(till::S2::LABEL_WEIGHT_TOLERANCE, "0");  // the weight check has its own test
    }
    void setup2(const till::SetupKey& key, const std::string& value) { setCell(at(kTillData, "SETUP2.CFG"), key, value); }

    struct ProductRow {
        const char* twelve;
        const char* name;
        int64_t cents;
        const char* unit;
    };
    static constexpr ProductRow kProducts[] = {
        {"000000001234", "QUEIJO PRATO KG", 1500, "KG"},
        {"000000001235", "LINGUIÇA TOSCANA KG", 2390, "KG"},
        {"000000011234", "PEITO DE PERU KG", 1500, "KG"},
        {"000000012345", "SALAME ITALIANO", 2468, "UK"},
        {"000000001236", "COSTELA SEM PREÇO KG", 0, "KG"},
    };
};

const std::string kJournalTail = "#0410:00#0504/03/2026#";

struct LabelCase {
    const char* digits;  // SETUP1[93]
    const char* mode;    // SETUP2[18]
    std::string label;
    const char* box;
    std::vector<std::string> items;
    std::string record;  // "" when nothing is journaled
    const char* total;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.label << " digits " << c.digits << " mode " << c.mode; }

// The two List1 lines of each item: the item line (tax code II, no approximate tax) and the
// quantity line.
struct ScaleLabelsItem {
    const char* product;  // 13-digit code
    const char* name;
    const char* line2;    // the quantity line
};
std::vector<std::string> lines(std::initializer_list<ScaleLabelsItem> items) {
    std::vector<std::string> out;
    int n = 0;
    for (const auto& i : items) {
        char number[8];
        std::snprintf(number, sizeof number, "%04d", ++n);
        out.push_back(std::string(number) + " " + std::string(i.product).substr(0, 12) + "-" + i.product[12] + " " +
                      plat::PadRight(i.name, 20) + std::string(30, ' ') + "*II      0.00");
        out.push_back(i.line2);
    }
    return out;
}

const LabelCase kLabelCases[] = {
        {"5", "", "2012340007500", "R$ 7.50", lines({{"0000000012348", "QUEIJO PRATO KG", "       0.500 x 15.00                7.50"}}),
         "062,#010000000012348#0215.00#030.500" + kJournalTail + "067.50#07#08QUEIJO PRATO KG##10#0NUM_CUPOM=1##12#",
         "7.5"},
        {"5", "", "2012340007501", "CÓD.ERRADO ", {}, "", ""},
        {"5", "", "2012350012341", "R$ 12.33",
         lines({{"0000000012355", "LINGUIÇA TOSCANA KG", "       0.516 x 23.90               12.33"}}),
         "062,#010000000012355#0223.90#030.516" + kJournalTail + "0612.33#07#08LINGUIÇA TOSCANA KG##10#0NUM_CUPOM=1##12#",
         "12.33"},
        {"5", "A", "2012350012341", "R$ 12.33",
         lines({{"0000000012355", "LINGUIÇA TOSCANA KG", "       0.516 x 23.90               12.33"}}),
         "062,#010000000012355#0223.90#030.516" + kJournalTail + "0612.33#07#08LINGUIÇA TOSCANA KG##10#0NUM_CUPOM=1##12#",
         "12.33"},
        {"5", "A", "2012340015000", "R$ 15.00",
         lines({{"0000000012348", "QUEIJO PRATO KG", "       1.000 x 15.00               15.00"}}),
         "062,#010000000012348#0215.00#031.000" + kJournalTail + "0615.00#07#08QUEIJO PRATO KG##10#0NUM_CUPOM=1##12#",
         "15"},
        {"5", "", "2012340000006", "R$ 0.00",
         lines({{"0000000012348", "QUEIJO PRATO KG", "       0.000 x 15.00                0.00"}}),
         "062,#010000000001234#0215.00#030.000" + kJournalTail + "060.00#07#08QUEIJO PRATO KG#09NUM_CUPOM=1##12#", "0"},
        {"5", "", "2099990007500", "INEXISTENTE ", {}, "", ""},
        {"5", "", "2112345015002", "R$ 15.00",
         lines({{"0000000112345", "PEITO DE PERU KG", "       1.000 x 15.00               15.00"}}),
         "062,#010000000112345#0215.00#031.000" + kJournalTail + "0615.00#07#08PEITO DE PERU KG##10#0NUM_CUPOM=1##12#",
         "15"},
        {"4", "A", "2010100011989", "R$ 11.98",
         {"0001 000000000101-4 BANANA NANICA KG" + std::string(34, ' ') + "*II      0.37",
          "       2.000 x 5.99                11.98"},
         "", "11.98"},
        {"6", "", "2012345012349", "R$ 12.34",
         lines({{"0000000123457", "SALAME ITALIANO", "       0.500 x 24.68               12.34"}}),
         "062,#010000000123457#0224.68#030.500" + kJournalTail + "0612.34#07#08SALAME ITALIANO##10#0NUM_CUPOM=1##12#",
         "12.34"},
        {"5", "", "2012360007504", "R$ 0.00", {}, "", ""},  // a price of 0: no division, nothing sold
        // What no label can be: nothing sold.
        {"5", "", "20123400075X0", "CÓD.ERRADO ", {}, "", ""},
        {"7", "", "2012340007500", "CÓD.ERRADO ", {}, "", ""},
};

class ScaleLabelVectors : public ScaleLabels, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(ScaleLabelVectors, SellOrRefuse) {
    const LabelCase& c = GetParam();
    {
        setup1(till::S1::LABEL_PRODUCT_DIGITS, c.digits);
        setup2(till::S2::LABEL_TOTAL_ROUNDED, c.mode);
        const auto r = sell(enter(c.label));
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const std::string what = std::string(c.label) + " digits " + c.digits + " mode " + c.mode;
        EXPECT_EQ(control(r, "Text1(0)"), c.box) << what;
        if (c.items.empty()) {
            EXPECT_LE(list1(r).size(), withHeader({}).size()) << what;  // at most the receipt opened
            EXPECT_TRUE(journal().empty()) << what;
            return;
        }
        EXPECT_EQ(list1(r), withHeader(c.items)) << what;
        const auto records = journal();
        ASSERT_EQ(records.size(), 1u) << what;
        if (!c.record.empty()) EXPECT_EQ(records[0], c.record) << what;
        EXPECT_EQ(recoveryCopy(), copyOf(withHeader(c.items), "1", c.total, "0")) << what;
        EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ " + plat::Format(plat::ValAmount(c.total), "0.00")) << what;
    }
}

// With a tolerance of 5 %, a label of 1.000 kg takes 0.950 to 1.050 kg on the scale; Esc during
// the check refuses the label; a unit "UK" is not weighed.
TEST_F(ScaleLabels, TheLabelWeightIsCheckedOnTheScale) {
    setup1(till::S1::LABEL_PRODUCT_DIGITS, "5");
    setup2(till::S2::LABEL_WEIGHT_TOLERANCE, "5");
    setup2(till::S2::SCALE_PORT, "1");
    setup2(till::S2::FILIZOLA_SCALE, "S,9600");
    const std::string kilo = "2012340015000";  // 15.00 of a product at 15.00
    const auto r = run(std::string(kLogin) +
                           "peer scale stable 949\n" + enter(kilo) + "expect Label1(0) = Peso diferente.\n" +
                           "peer scale stable 950\n" + enter(kilo) + "expect Label1(0) = QUEIJO PRATO KG\n" +
                           "peer scale stable 1050\n" + enter(kilo) + "expect Label1(0) = QUEIJO PRATO KG\n" +
                           "peer scale stable 1051\n" + enter(kilo) + "expect Label1(0) = Peso diferente.\n" +
                           "peer scale stable 1000\n" + enter(kilo) + "key ESC\n" +  // Esc stops the check
                           "expect Label1(0) = Peso diferente.\n" + "peer scale silent\n" + enter("2123450012343") + "show\n",
                       tools::startTillWithStandIns);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(journal().size(), 3u);
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 42.34");
    EXPECT_EQ(list1(r).size(), withHeader({}).size() + 6);
}

// A label sale stopped in the middle comes back whole at the next start.
TEST_F(ScaleLabels, ALabelSaleComesBackAfterARestart) {
    setup1(till::S1::LABEL_PRODUCT_DIGITS, "5");
    const auto first = sell(enter("2012340007500") + enter("2012350012341") + enter("2012340000006"));
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const auto items = list1(first);
    ASSERT_EQ(items.size(), withHeader({}).size() + 6) << first.out;
    const auto second = sell("");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(list1(second), items) << second.out;
    EXPECT_EQ(control(second, "Label3(0)"), "TOTAL: R$ 19.83");
    EXPECT_EQ(recoveryCopy(), copyOf(items, "3", "19.83", "0"));
    EXPECT_EQ(journal().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Labels, ScaleLabelVectors, ::testing::ValuesIn(kLabelCases));

}  // namespace
