// A code shared by three products: the choice form ESPECIAL lists them; Enter sells the one
// under the cursor, Esc sells none (a code not found, under the store's policy).
#include "registration_fixture.h"

using namespace registration_e2e;

namespace {

class RegistrationChoice : public RegistrationRun {
protected:
    RegistrationChoice() { addInStoreAndSharedCodes(); }
};

}  // namespace

TEST_F(RegistrationChoice, TheOperatorChoosesAmongThreeProducts) {
    const auto r = sell(enter(kLolly) + "show\nkey DOWN\nkey ENTER\n" + enter(kRice));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM ESPECIAL shown\n")) << r.out;
    EXPECT_TRUE(has(r.out, "GRID_ESPECIAL[1,1]: PICOLÉ DE MORANGO\n"
                           "GRID_ESPECIAL[1,2]: 3.50\n"
                           "GRID_ESPECIAL[1,3]: 1.000\n"))
        << r.out;
    EXPECT_TRUE(has(r.out, "GRID_ESPECIAL[2,1]: PICOLÉ DE LIMÃO\n"));
    EXPECT_TRUE(has(r.out, "GRID_ESPECIAL[3,1]: PICOLÉ DE UVA\n"));
    EXPECT_TRUE(has(r.out, "Label1: USE AS SETAS, ENTER OU ESC SAI\n"));
    EXPECT_TRUE(has(r.out, "FORM ESPECIAL hidden\n"));
    const std::vector<std::string> items = {
        "0001 789000000001-7 PICOLÉ DE LIMÃO                                   *18      0.34",
        "       1.000 x 3.00                 3.00          QTESP0",
        "0002 789191058813-8 ARROZ BRANCO TIPO 1                               *07      3.12",
        "       1.000 x 27.90               27.90          QTESP0",
    };
    EXPECT_EQ(list1(r), withHeader(items)) << r.out;
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 30.90");
    EXPECT_EQ(recoveryCopy(), copyOf(withHeader(items), "2", "30.9", "2.49"));  // 0.54 + 1.95
    const auto records = journal();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0], "062,#01" + kLolly + "#023.00#031.000#0410:00#0504/03/2026#063.00#07000001"
                          "#08PICOLÉ DE LIMÃO##10#0##11#NUM_CUPOM=1##12##153.00");
}

// Esc leaves the choice without a product: the code counts as not found; under the demo's
// policy the status line names the first product of the code.
TEST_F(RegistrationChoice, EscChoosesNothing) {
    const auto r = sell(enter(kLolly) + "key ESC\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_TRUE(has(r.out, "FORM ESPECIAL hidden\n")) << r.out;
    EXPECT_EQ(control(r, "Label1(0)"), "Achei: PICOLÉ DE MORANGO certo?");
    EXPECT_EQ(list1(r), withHeader({}));  // the sale is open, without items
    EXPECT_TRUE(journal().empty());
    EXPECT_TRUE(recoveryCopy().empty());
}
