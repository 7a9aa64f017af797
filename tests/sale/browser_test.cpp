// The product list browser ("LISTAGEM"): searching by column, moving on the list, choosing a
// product, leaving, and a base larger than a page (and than 32767 rows).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sale/listagem.h"
#include "sale/product_fixture.h"
#include "sale/product_screen_fixture.h"
#include "core/setup_index.h"

using namespace till;
using product_test::baseFile;
using product_test::product;
using product_test::record;

namespace {

// This minimal form named ABERTO holds only Frame1. That is enough for the browser to hide and
// show Frame1 through hooks.saleScreen.
class SaleScreen : public ui::Form {
public:
    explicit SaleScreen(ui::Ui& ui) : ui::Form(ui, "ABERTO") { add<ui::Frame>("Frame1"); }
};

class BrowserTest : public product_test::ScreenTest {
protected:
    // Four products, one with a lower-case name. The hooks record blocked, moved and list-key
    // events so tests can see how the browser talks back.
    BrowserTest() {
        base.loadBytes(baseFile({
            record(product("7891910588138", "ARROZ BRANCO 5KG", 2790)),
            record(product("7896415797306", "feijão carioca 1kg", 899)),
            record(product("0000000001014", "BANANA NANICA KG", 599)),
            record(product("7891910753642", "CAFE TORRADO 500G", 2490)),
        }));
        hooks.saleScreen = &screen;
        // Returning cupomStatus lets a test block the till by setting it; the value 2 is what
        // makes Enter refuse below.
        hooks.CUPOM_STATUS = [this] { return cupomStatus; };
        hooks.blockedMessage = [this] { events.push_back("blocked"); };
        hooks.rowMoved = [this] { events.push_back("moved"); };
        hooks.listKey = [this] { ++listKeys; };
        screen.show();
    }
    // runPending() lets the queued focus and highlight settle before any assertion.
    void open() {
        form().open(base, hooks);
        form().show();
        ui.runPending();
    }
    LISTAGEM& form() { return ctx.form<LISTAGEM>(); }
    ui::Grid& search() { return form().grid("GRID500"); }
    ui::Grid& list() { return form().grid("GRID_LISTAGEM"); }

    ProductBase base;
    SaleScreen screen{ui};
    ProductBrowserHooks hooks;
    int cupomStatus = 0;
    int listKeys = 0;
    std::vector<std::string> events;
};

}  // namespace

// The browser opens on row 4, the last product. Column 0 holds the row number and column 5 the tax
// code "07", and Frame1 is hidden while it is open.
TEST_F(BrowserTest, OpensOnTheLastProductWithTheSearchGridFocused) {
    open();
    EXPECT_EQ(form().focused(), &search());
    EXPECT_EQ(search().backColor(), ui::colors::Yellow);
    EXPECT_FALSE(screen.at("Frame1").visible());
    EXPECT_EQ(form().currentRow(), 4);
    EXPECT_EQ(list().maxRows(), 4);
    EXPECT_EQ(list().cell(4, 0), "4");
    EXPECT_EQ(list().cellBackColor(4, 1), ui::colors::Yellow);
    EXPECT_EQ(list().cellBackColor(1, 1), ui::colors::White);
    EXPECT_EQ(list().cell(1, 5), "07");
}

// Typing searches by prefix in the active search column. "BAN" lights row 3, and "BANX" matches
// nothing and clears the light. A lower-case search misses even the lower-case record, while
// capitals find it. Four RIGHT presses move from column 1 to 5.
TEST_F(BrowserTest, TypingFindsTheFirstProductByColumn) {
    open();
    type("BAN");
    EXPECT_EQ(form().currentRow(), 3);
    EXPECT_EQ(list().cellBackColor(3, 1), ui::colors::Yellow);
    EXPECT_EQ(list().cellBackColor(4, 1), ui::colors::White);
    type("X");  // "BANX": nothing found, nothing lit
    EXPECT_FALSE(form().rowHighlighted());
    EXPECT_EQ(list().cellBackColor(3, 1), ui::colors::White);

    // Lower case finds nothing; capitals find the lower-case record.
    search().setCell(1, 1, "");
    type("feij");
    EXPECT_FALSE(form().rowHighlighted());
    search().setCell(1, 1, "");
    type("FEIJ");
    EXPECT_EQ(form().currentRow(), 2);

    // Another column: the tax code.
    press("RIGHT");
    press("RIGHT");
    press("RIGHT");
    press("RIGHT");
    EXPECT_EQ(search().activeCol(), 5);
    type("07");
    EXPECT_EQ(form().currentRow(), 1);
}

// DOWN moves focus to the list and whitens the search grid. ENTER closes the browser and returns
// the code without leading zeros, shows Frame1 again and calls the listKey hook once.
TEST_F(BrowserTest, EnterChoosesTheProductForTheInputBox) {
    open();
    type("BAN");
    press("DOWN");
    EXPECT_EQ(form().focused(), &list());
    EXPECT_EQ(search().backColor(), ui::colors::White);
    EXPECT_FALSE(screen.at("Frame1").visible());
    press("ENTER");
    EXPECT_FALSE(form().visible());
    const auto& choice = form().choice();
    EXPECT_TRUE(choice.chosen);
    EXPECT_EQ(choice.row, 3);
    EXPECT_EQ(choice.code, "1014");  // without leading zeros
    EXPECT_EQ(choice.statusText, "BANANA NANICA KG");
    EXPECT_TRUE(screen.at("Frame1").visible());
    EXPECT_EQ(listKeys, 1);
}

// When codes are typed without a check digit, "0000000001014" loses both its zeros and its last
// digit and becomes "101". A full 13-digit EAN keeps every digit.
TEST_F(BrowserTest, ShortCodesLoseTheirCheckDigitWhenCodesAreTypedWithout) {
    ctx.SETUP0.set(S0::CODE_WITHOUT_CHECK_DIGIT, "S");
    open();
    type("BAN");
    press("DOWN");
    press("ENTER");
    EXPECT_EQ(form().choice().code, "101");
    open();
    press("DOWN");  // the last product: a full EAN keeps its 13 digits
    press("ENTER");
    EXPECT_EQ(form().choice().code, "7891910753642");
}

// UP from row 4 lands on row 3 and fires "moved". CTRL+HOME jumps to row 1, and UP there stays on
// row 1.
TEST_F(BrowserTest, MovingOnTheListAndLeaving) {
    open();
    press("DOWN");
    events.clear();
    press("UP");
    EXPECT_EQ(form().currentRow(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"moved"}));
    EXPECT_EQ(list().cellBackColor(3, 2), ui::colors::Yellow);
    EXPECT_EQ(list().cellBackColor(4, 2), ui::colors::White);
    press("CTRL+HOME");
    EXPECT_EQ(form().currentRow(), 1);
    press("UP");
    EXPECT_EQ(form().currentRow(), 1);

    // Blocked till: Enter refuses and the browser stays.
    cupomStatus = 2;
    press("ENTER");
    EXPECT_TRUE(form().visible());
    EXPECT_FALSE(form().choice().chosen);
    EXPECT_EQ(events.back(), "blocked");

    // Esc on the list goes back to the search grid, first cell; Esc there closes.
    press("RIGHT");
    press("ESC");
    EXPECT_EQ(form().focused(), &search());
    EXPECT_EQ(search().activeCol(), 1);
    press("ESC");
    EXPECT_FALSE(form().visible());
    EXPECT_FALSE(form().choice().chosen);
    EXPECT_TRUE(screen.at("Frame1").visible());
}

TEST_F(BrowserTest, LargeLayoutKeepsFrame1Hidden) {
    ctx.SETUP2.set(S2::SCREEN_SIZE, "2");
    open();
    EXPECT_EQ(list().height(), 9000);
    press("ESC");
    EXPECT_FALSE(screen.at("Frame1").visible());
}

// 40000 rows exceed 32767. Only one page is loaded, with its top at 40000 - page + 1. Names are
// zero-padded to five digits, so "PRODUTO 3" first matches "PRODUTO 30000". DOWN then PGUP moves
// one page back, and CTRL+END reaches the last row.
TEST_F(BrowserTest, PagesThroughALargeBase) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40000; ++i)
        lines.push_back(record(product(product_test::ean13("789100" + product_test::num(i, 6)),
                                       "PRODUTO " + product_test::num(i, 5))));
    base.loadBytes(baseFile(lines));
    open();
    const int page = form().pageRows();
    EXPECT_EQ(list().maxRows(), page);
    EXPECT_EQ(form().topRow(), 40000 - page + 1);
    EXPECT_EQ(list().cell(page, 0), "40000");
    EXPECT_EQ(list().activeRow(), page);

    type("PRODUTO 3");
    EXPECT_EQ(form().currentRow(), 30000);
    EXPECT_EQ(list().cell(list().activeRow(), 0), "30000");
    press("DOWN");
    press("PGUP");
    EXPECT_EQ(form().currentRow(), 30000 - page);
    press("CTRL+END");
    EXPECT_EQ(form().currentRow(), 40000);
    press("ENTER");
    EXPECT_EQ(form().choice().code, product_test::ean13("789100040000"));
    EXPECT_EQ(form().choice().statusText, "PRODUTO 40000");
}

// With no rows, every key leaves the current row at 0 and the browser open. DOWN has moved focus
// to the list, so two ESC presses are needed to close, and nothing is chosen.
TEST_F(BrowserTest, EmptyBase) {
    base.clear();
    open();
    EXPECT_EQ(list().maxRows(), 0);
    type("ARROZ");
    press("DOWN");
    press("ENTER");
    press("PGDN");
    EXPECT_TRUE(form().visible());
    EXPECT_EQ(form().currentRow(), 0);
    press("ESC");
    press("ESC");
    EXPECT_FALSE(form().visible());
    EXPECT_FALSE(form().choice().chosen);
}
