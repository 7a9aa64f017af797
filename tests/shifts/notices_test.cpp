// Notices posted for the back office in AVISOS.db and withdrawn again, in their three variants.
#include "shifts/notices.h"

#include <filesystem>

#include "shifts_fixture.h"

using namespace till;
using namespace shifts_test;
namespace files = plat::files;

namespace {

// Each test switches a notice on, picks it with set, posts it from one of three places (closed
// till, sale screen, supervisor) and withdraws it again, then compares the rows of the notice
// table as notices() lists them.
class Notices : public ShiftsTest {
protected:
    // The switch line of a notice (SETUP1[n]).
    void switchOn(notices::Notice n, const std::string& value) {
        // The key picks the table line whose index is the notice's own number. The tests store
        // values with blanks and lower case, such as " s ", to show how each variant reads them.
        ctx.SETUP1.set(SetupKey{S1::TABLE, n.number, Read::Raw}, value);
    }
};

TEST_F(Notices, ClosedTillNoticeIsPostedIntoANewDatabaseAndWithdrawn) {
    switchOn(notices::START_OF_WORK, " s ");
    notices::set(ctx, notices::START_OF_WORK, 1);
    notices::postFromClosedTill(ctx);
    // A closed-till post puts dashes where the sale screen writes the time and the switch value.
    EXPECT_EQ(notices(), (std::vector<std::string>{"3 12 - 1 -"}));
    // The post keeps the new row's key in lastNoticeKey. The withdrawal below deletes that row and
    // clears the key.
    ASSERT_TRUE(ctx.lastNoticeKey);
    notices::withdrawFromClosedTill(ctx);
    EXPECT_EQ(notices(), std::vector<std::string>{});
    EXPECT_FALSE(ctx.lastNoticeKey);
}

TEST_F(Notices, SaleScreenNoticeCarriesTimeQuantityAndTheSwitchNumber) {
    switchOn(notices::CANCEL_RECEIPT, "21");
    switchOn(notices::TOTAL_DISCOUNT, "3");
    notices::set(ctx, notices::CANCEL_RECEIPT);
    notices::postFromSaleScreen(ctx);
    notices::set(ctx, notices::TOTAL_DISCOUNT);
    notices::postFromSaleScreen(ctx);
    // Rows appear in posting order. Each holds the notice's code, the fixture clock's 10:00:00, a
    // quantity, and the switch value ("21", then "3").
    EXPECT_EQ(notices(), (std::vector<std::string>{"3 2 10:00:00 1 21", "3 4 10:00:00 0 3"}));
    // A second post before the withdrawal leaves the first notice in the table.
    notices::withdrawFromSaleScreen(ctx);
    // lastNoticeKey holds only the latest key, so the withdrawal removes the TOTAL_DISCOUNT row.
    EXPECT_EQ(notices(), (std::vector<std::string>{"3 2 10:00:00 1 21"}));
}

struct SwitchCase {
    const char* value;
    bool closedTill;
    bool saleScreen;
};

TEST_F(Notices, EachVariantReadsItsSwitchLineItsOwnWay) {
    // The closed-till variant accepts S in either case. The sale screen accepts the digits 1 and
    // 2. Neither accepts N, 0 or an empty line.
    const SwitchCase cases[] = {
        {"S", true, false}, {"s", true, false}, {"1", false, true}, {"2", false, true},
        {"N", false, false}, {"0", false, false}, {"", false, false},
    };
    for (const auto& c : cases) {
        switchOn(notices::X_READING, c.value);
        notices::set(ctx, notices::X_READING);
        notices::postFromClosedTill(ctx);
        EXPECT_EQ(notices().size(), c.closedTill ? 1u : 0u) << "closed till, " << c.value;
        notices::withdrawFromClosedTill(ctx);
        // Cleared so that no key from the closed-till pass reaches the sale-screen withdrawal
        // below.
        ctx.lastNoticeKey.reset();
        notices::postFromSaleScreen(ctx);
        EXPECT_EQ(notices().size(), c.saleScreen ? 1u : 0u) << "sale screen, " << c.value;
        // The sale screen withdraws what it posted.
        notices::withdrawFromSaleScreen(ctx);
        EXPECT_EQ(notices().size(), 0u) << c.value;
    }
}

TEST_F(Notices, SupervisorNoticeIsTheEmergencyCodeWhateverTheSwitch) {
    notices::set(ctx, notices::START_OF_WORK);
    // No switch line was set for START_OF_WORK here. The supervisor row still appears with code 19
    // and quantity 2, whichever notice was chosen.
    notices::postFromSupervisor(ctx);
    EXPECT_EQ(notices(), (std::vector<std::string>{"3 19 10:00:00 2 -"}));
    notices::withdrawFromSupervisor(ctx);
    EXPECT_EQ(notices(), std::vector<std::string>{});
}

TEST_F(Notices, WithoutTheLinkNothingIsPostedNorWithdrawn) {
    switchOn(notices::OPEN_DRAWER, "1");
    notices::set(ctx, notices::OPEN_DRAWER);
    notices::postFromSaleScreen(ctx);
    // The first post went through while connected. After this, the withdrawal and both later posts
    // do nothing, so that first row is all the table holds.
    ctx.CONECTADO = "NAO";
    notices::withdrawFromSaleScreen(ctx);
    notices::postFromSupervisor(ctx);
    notices::postFromSaleScreen(ctx);
    EXPECT_EQ(notices(), (std::vector<std::string>{"3 9 10:00:00 1 1"}));
}

TEST_F(Notices, AnUnreachableServerFolderPostsNothingAndDoesNotStop) {
    switchOn(notices::OPEN_DRAWER, "1");
    notices::set(ctx, notices::OPEN_DRAWER);
    ctx.serverFolder = R"(\\OUTRO\NADA\)";
    // Both posts fail on the unreachable share without throwing, leave no key, and create no
    // database file there.
    notices::postFromSaleScreen(ctx);
    notices::postFromSupervisor(ctx);
    EXPECT_FALSE(ctx.lastNoticeKey);
    notices::withdrawFromSaleScreen(ctx);
    EXPECT_FALSE(files::exists(R"(\\OUTRO\NADA\DADOS\AVISOS.db)"));
}

TEST_F(Notices, ADatabaseWithoutTheTableGetsItAndAnotherTablesLayoutIsLeftAlone) {
    {
        auto db = plat::Database::open(kNotices, true);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE OUTRA (x INTEGER)"));
    }
    notices::set(ctx, notices::START_OF_WORK);
    // The post adds its own table next to OUTRA in the existing file, and inserts one row.
    notices::postFromSupervisor(ctx);
    EXPECT_EQ(notices().size(), 1u);

    // A table the back office laid out otherwise: the post fails (twice) and is skipped.
    std::filesystem::remove(root / "unc/SERVIDOR/TRIVANO/DADOS/AVISOS.db");
    {
        auto db = plat::Database::open(kNotices, true);
        // This TABESTATLOG lacks the VALOR and QUANTIDADE columns that the insert in the last test
        // fills.
        ASSERT_TRUE(db->exec("CREATE TABLE TABESTATLOG (chaveprimaria INTEGER PRIMARY KEY, CODIGO INTEGER)"));
    }
    // Cleared so that the check below shows only whether this post stored a key.
    ctx.lastNoticeKey.reset();
    notices::postFromSupervisor(ctx);
    EXPECT_FALSE(ctx.lastNoticeKey);
}

TEST_F(Notices, AWithdrawnKeyIsNotWithdrawnAgain) {
    notices::postFromSupervisor(ctx);
    // Kept to prove below that the other till's row did not reuse this key.
    const auto first = ctx.lastNoticeKey;
    notices::withdrawFromSupervisor(ctx);
    // Another till's notice gets a new key; withdrawing again here touches nothing.
    {
        auto db = plat::Database::open(kNotices);
        ASSERT_TRUE(db->exec("INSERT INTO TABESTATLOG (CODIGO, VALOR, QUANTIDADE) VALUES (7, 12, 0)"));
        auto rows = db->query("SELECT chaveprimaria FROM TABESTATLOG");
        ASSERT_EQ(rows->size(), 1u);
        EXPECT_NE(rows->front().front(), std::to_string(*first));
    }
    // The row posted with the first key is already gone. This second withdrawal must leave the
    // other till's row untouched.
    notices::withdrawFromSupervisor(ctx);
    EXPECT_EQ(notices(), (std::vector<std::string>{"7 12 - 0 -"}));
}

}  // namespace
