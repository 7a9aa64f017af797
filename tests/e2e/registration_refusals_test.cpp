// Codes that are refused or wait for someone, on the demo store: a code not found under each
// policy of SETUP1[15], a special product with and without a supervisor, a quantity above the
// product's limit. A refusal leaves nothing of the item anywhere.
#include "registration_fixture.h"

using namespace registration_e2e;

namespace {

constexpr const char* kUnknown = "7891234567895";
constexpr const char* kOil = "7897001616988";  // 7.99, at most 5 a sale

class RegistrationRefusals : public RegistrationRun {
protected:
    static size_t count(const std::string& text, const std::string& part) {
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }
    // After the refusal the till goes on: the rice is sold as the sale's first item.
    void riceSoldAfterwards(const TillRun& r) {
        const auto items = list1(r);
        ASSERT_EQ(items.size(), 13u) << r.out;
        EXPECT_EQ(items, withHeader({items[11], items[12]}));
        EXPECT_EQ(items[11].substr(0, 20), "0001 789191058813-8 ");
        EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 27.90");
        EXPECT_EQ(recoveryCopy(), copyOf(items, "1", "27.9", "1.95"));
        ASSERT_EQ(journal().size(), 1u);
        EXPECT_EQ(journal()[0].substr(0, 20), "062,#017891910588138");
    }
};

}  // namespace

// The demo store's policy "N": "INEXISTENTE " in the box, nothing locked.
TEST_F(RegistrationRefusals, CodeNotFoundWithoutLock) {
    const auto r = sell(enter(kUnknown) + "show\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Text1(0)"), "INEXISTENTE ");
    EXPECT_EQ(control(r, "Label1(0)"), "");
    EXPECT_EQ(list1(r), withHeader({}));
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(recoveryCopy().empty());
    EXPECT_FALSE(has(r.out, "FORM superv shown"));
    // Enter on "INEXISTENTE " empties the box; the next code sells.
    riceSoldAfterwards(sell(enter(kUnknown) + "key ENTER\n" + enter(kRice)));
}

// Policy "S": the supervisor form until a supervisor authorises (an operator's password is not
// enough), then "PODE CONTINUAR...".
TEST_F(RegistrationRefusals, CodeNotFoundWaitsForASupervisor) {
    setup1(till::S1::UNKNOWN_CODE_POLICY, "S");
    const auto r = sell(enter(kUnknown) + "type 1234\nkey ENTER\ntype 9876\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(count(r.out, "FORM superv shown\n"), 2u) << r.out;
    EXPECT_EQ(control(r, "Label1(0)"), "PODE CONTINUAR...");
    EXPECT_EQ(control(r, "Text1(0)"), "");
    EXPECT_EQ(list1(r), withHeader({}));
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(recoveryCopy().empty());
    riceSoldAfterwards(sell(enter(kUnknown) + "type 9876\nkey ENTER\n" + enter(kRice)));
}

// Policy "O": the setup reloaded and an operator identified before the till goes on.
TEST_F(RegistrationRefusals, CodeNotFoundWaitsForAnOperator) {
    setup1(till::S1::UNKNOWN_CODE_POLICY, "O");
    const auto r = sell(enter(kUnknown) + "type 9999\nkey ENTER\ntype 1234\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(count(r.out, "FORM OPERAD shown\n"), 2u) << r.out;
    EXPECT_FALSE(has(r.out, "FORM superv shown"));
    EXPECT_EQ(control(r, "Label1(0)"), "PODE CONTINUAR...");
    EXPECT_EQ(control(r, "Text1(0)"), "");
    EXPECT_EQ(list1(r), withHeader({}));
    EXPECT_TRUE(journal().empty());
    riceSoldAfterwards(sell(enter(kUnknown) + "type 1234\nkey ENTER\n" + enter(kRice)));
}

TEST_F(RegistrationRefusals, SpecialProductSoldWithASupervisor) {
    const auto r = sell(enter(kCachaca) + "type 9876\nkey ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM superv shown\n")) << r.out;
    const std::vector<std::string> items = {
        "0001 789700137028-6 CACHAÇA ENVELHECIDA                               *FF      4.92",
        "       1.000 x 14.90               14.90          QTESP0",
    };
    EXPECT_EQ(list1(r), withHeader(items)) << r.out;
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 14.90");
    EXPECT_EQ(recoveryCopy(), copyOf(withHeader(items), "1", "14.9", "0"));  // "FF": no tax
    EXPECT_EQ(journal(), std::vector<std::string>{
                             "062,#017897001370286#0214.90#031.000#0410:00#0504/03/2026#0614.90#07000001"
                             "#08CACHAÇA ENVELHECIDA 965ML##10#0##11#NUM_CUPOM=1##12##1514.90"});
}

TEST_F(RegistrationRefusals, SpecialProductRefusedWithoutASupervisor) {
    const auto r = sell(enter(kCachaca) + "key ESC\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "VENDA IMPEDIDA DESTE PRODUTO");
    EXPECT_EQ(control(r, "Text1(0)"), "ATENÇÃO");
    EXPECT_EQ(list1(r), withHeader({}));
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(recoveryCopy().empty());
}

// The soybean oil is limited to 5 a sale: 6 asks a supervisor with the limit as the record has it.
TEST_F(RegistrationRefusals, QuantityAboveTheProductsLimit) {
    const auto refused = sell(enter(std::string("6*") + kOil) + "key ESC\n");
    ASSERT_EQ(refused.status, 0) << refused.out << refused.err;
    EXPECT_TRUE(has(refused.out, "FORM superv shown\n")) << refused.out;
    EXPECT_EQ(control(refused, "Label1(0)"), "QUANTIDADE EXCEDIDA");
    EXPECT_EQ(control(refused, "Text1(0)"), "ATENÇÃO");
    EXPECT_TRUE(journal().empty());

    const auto r = sell(enter(std::string("6*") + kOil) + "show\ntype 9876\nkey ENTER\n");
    EXPECT_TRUE(has(r.out, "Label2: Quantidade pedida: 6, máximo de 00005\n")) << r.out;
    EXPECT_EQ(list1(r).at(12), "       6.000 x 7.99                47.94          QTESP0");
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 47.94");
    EXPECT_EQ(journal().size(), 1u);
}
