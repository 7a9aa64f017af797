// What a cash closing leaves for the next customer: the change shown selected in the box, so
// that the next scan replaces it and sells, and a new sale that starts its own accounts.
#include "platform/files.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;

class NextSaleRun : public RegistrationRun {
protected:
    static std::string cashSale(const std::string& items, const std::string& received) {
        return items + "key PGDN\n" + enter(received);
    }
    // The approximate-tax lines of every receipt printed so far, oldest first.
    static std::vector<std::string> taxLines() {
        std::vector<std::string> out;
        for (const auto& l : plat::files::readLines(R"(C:\VARELO\IMPRESSORA.TXT)").value_or(std::vector<std::string>{}))
            if (l.find("Val.Aprox.Tributos") != std::string::npos) out.push_back(l);
        return out;
    }
};

TEST_F(NextSaleRun, TheCodeScannedAfterTheChangeSells) {
    // 27.90 paid with 30: "TROCO: 2.10" stays in the box until the next code replaces it.
    const auto r = sell(cashSale(enter(kRice), "30") + enter(kMilk));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Text1(0)"), "R$ 5.49") << r.out;
    const auto items = journal();
    ASSERT_EQ(items.size(), 2u) << r.out;
    EXPECT_NE(items.back().find(kMilk), std::string::npos) << items.back();
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 5.49");
}

TEST_F(NextSaleRun, EachReceiptPrintsItsOwnApproximateTaxes) {
    // Both products carry 4.20% federal and 7.00% state approximate rates: 27.90 x 11.2% = 3.12,
    // then 5.49 x 11.2% = 0.61, after the store's currency text SETUP1[11].
    // The first is paid exact (Enter on the empty box), so no change is left in the box.
    const auto r = sell(enter(kRice) + "key PGDN\nkey ENTER\n" + cashSale(enter(kMilk), "10"));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(taxLines(), (std::vector<std::string>{"R$Val.Aprox.Tributos 3.12(11.18%)Fonte:IBPT",
                                                    "R$Val.Aprox.Tributos 0.61(11.11%)Fonte:IBPT"}))
        << plat::files::readText(R"(C:\VARELO\IMPRESSORA.TXT)").value_or("");
}

}  // namespace
