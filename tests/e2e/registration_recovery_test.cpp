// A till stopped in the middle of a sale (the run ends without the sale being closed, as a
// crash would leave it) continues the same sale at the next start: every registered item, the
// item count, the total and the tax accumulator come back from TEMP.TXT.
#include <filesystem>

#include "platform/paths.h"
#include "registration_fixture.h"

using namespace registration_e2e;

namespace {

class RegistrationRecovery : public RegistrationRun {};

}  // namespace

TEST_F(RegistrationRecovery, EveryRegisteredItemComesBackAfterARestart) {
    const auto first = sell(enter(kRice) + enter(std::string("3*") + kMilk) + enter("1.250*1014"));
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const auto items = list1(first);
    ASSERT_EQ(items.size(), 17u) << first.out;  // the receipt header and three items
    EXPECT_EQ(control(first, "Label3(0)"), "TOTAL: R$ 51.85");
    const auto copy = recoveryCopy();
    EXPECT_EQ(copy, copyOf(items, "3", "51.85", "3.1"));

    // Started again: the same list and total, and the sale goes on from item 4.
    const auto second = sell("show\n" + enter(std::string("2*") + kCachaca) + "type 9876\nkey ENTER\n");
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_TRUE(has(second.out, "Label1(0): PODE CONTINUAR\n")) << second.out;
    EXPECT_TRUE(has(second.out, "Label3(0): TOTAL: R$ 51.85\n")) << second.out;
    auto more = items;
    more.push_back("0004 789700137028-6 CACHAÇA ENVELHECIDA                               *FF      9.84");
    more.push_back("       2.000 x 14.90               29.80          QTESP0");
    EXPECT_EQ(list1(second), more) << second.out;
    EXPECT_EQ(control(second, "Label3(0)"), "TOTAL: R$ 81.65");
    EXPECT_EQ(recoveryCopy(), copyOf(more, "4", "81.65", "3.1"));
    // The journal holds one opening and four items of the same sale.
    EXPECT_EQ(journal("MAQ").size(), 1u);
    const auto records = journal();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3], "062,#017897001370286#0214.90#032.000#0410:00#0504/03/2026#0629.80#07000001"
                          "#08CACHAÇA ENVELHECIDA 965ML##10#0##11#NUM_CUPOM=1##12##1514.90");
}

// The copy is replaced whole after each item (written aside and renamed into place): nothing
// but the copy itself is left in its folder.
TEST_F(RegistrationRecovery, TheCopyIsReplacedWhole) {
    const auto r = sell(enter(kRice) + enter(kRice));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(recoveryCopy().size(), 19u);  // the header, two items, "FIM" and three numbers
    for (const auto& entry : std::filesystem::directory_iterator(*plat::mapPath(kTillData)))
        EXPECT_EQ(plat::UCase(entry.path().filename().string()).find("TMP"), std::string::npos) << entry.path();
}
