// The item list during a sale on the demo store (non-fiscal receipts): items taken off with the
// Pause key and discounted with the Delete key after the supervisor (CARLOS, 9876), the discount
// dialog's limits, the bag discount of the cash key, a restart after a removal, and the panel of
// products not found after a sale.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "journal/sale_journal.h"
#include "platform/paths.h"
#include "registration_fixture.h"

using namespace registration_e2e;

namespace {

namespace files = plat::files;

constexpr const char* kBeans = "7896415797306";  // 8.99
constexpr const char* kSupervisor = "type 9876\nkey ENTER\n";
const std::string kPrinter = R"(C:\VARELO\IMPRESSORA.TXT)";
const std::string kComplaints = R"(C:\VARELO\LOG\CAIXA001\26030401.LOG)";

// Rice 27.90, milk 5.49 and beans 8.99: 42.38. List1 holds the receipt header (lines 0-10), then
// two lines an item; the last line (16) is selected.
std::string keys(const char* key, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += std::string("key ") + key + "\n";
    return s;
}
// The removal (Pause) or the item discount (Delete) of the item `up` lines above the selection.
std::string removeUp(int up) { return "key PAUSE\n" + std::string(kSupervisor) + keys("UP", up) + "key ENTER\n"; }
std::string discountUp(int up) { return "key DELETE\n" + std::string(kSupervisor) + keys("UP", up) + "key ENTER\n"; }

class ItemRemoval : public RegistrationRun {
protected:
    static std::string threeItems() { return enter(kRice) + enter(kMilk) + enter(kBeans); }
    // A fresh copy of the store for a case of a table, with its SETUP1 lines.
    std::unique_ptr<TempRoot> freshStore(const std::map<int, std::string>& setup1Lines = {}) {
        auto fresh = std::make_unique<TempRoot>();
        std::filesystem::copy(startup_e2e::kDemo, fresh->dir(), std::filesystem::copy_options::recursive);
        (void)files::writeLines(at(kTillData, "INI_LPT_04_03_26.INI"), {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"});  // set-up; a failure shows in the checks
        for (const auto& [line, value] : setup1Lines) setFileLine(at(kServerData, "SETUP1.CFG"), line + 1, value);
        return fresh;
    }
    static std::string line(const TillRun& r, size_t index) {
        const auto l = list1(r);
        return index < l.size() ? l[index] : "<no line " + std::to_string(index) + ">";
    }
    // The last three lines of TEMP.TXT: item count, total, tax accumulator.
    static std::vector<std::string> copyNumbers() {
        const auto copy = recoveryCopy();
        return copy.size() < 3 ? copy : std::vector<std::string>(copy.end() - 3, copy.end());
    }
    static std::vector<std::string> printed(const char* prefix) {
        std::vector<std::string> out;
        for (const auto& l : files::readLines(kPrinter).value_or(std::vector<std::string>{}))
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }
};

const std::string kMilkRemoved =
    "017,#017891910079810#02-5.49#03-1.000#0410:00#0504/03/2026#06-5.49#0700001#08LEITE UHT INTEGRAL VACA MALHADA 1L"
    "#09NUM_CUPOM=1#10-1.000";

}  // namespace

// The milk (item 2, line 13) taken off; what each attempt leaves on the screen, in the journal,
// in TEMP.TXT and on the printer.
TEST_F(ItemRemoval, TakingItemsOffTheList) {
    struct Case {
        const char* name;
        std::string script;
        std::string status;
        std::vector<std::string> removals;  // the journal's "017," records
        std::string total;
        std::string line13;                 // the milk's line, its first 46 characters
        std::vector<std::string> printedLines;
    };
    const std::string milk = "0002 789191007981-0 LEITE UHT INTEGRAL V  ";
    const Case cases[] = {
        {"one of three", removeUp(3), "PODE CONTINUAR", {kMilkRemoved}, "36.89", milk + "EXCL",
         {"* EXCLUIDO O ITEM NUMERO: 002       5.49"}},
        {"the same item again", removeUp(3) + "key PAUSE\n" + kSupervisor + "key ENTER\n", "PRODUTO JA FOI EXCLUIDO",
         {kMilkRemoved}, "36.89", milk + "EXCL", {"* EXCLUIDO O ITEM NUMERO: 002       5.49"}},
        {"a quantity line, then Esc", removeUp(2) + "key ESC\n", "CONTINUE A VENDER.", {}, "42.38", milk + "    ", {}},
        {"a quantity line", removeUp(2), "ATENÇÃO, ESCOLHA PELA DESCRIÇÃO", {}, "42.38", milk + "    ", {}},
        {"a sale discount pending is taken back",
         "key PGUP\n" + std::string(kSupervisor) + "type 10\nkey ENTER\nkey PGDN\n" + removeUp(7), "PODE CONTINUAR",
         {kMilkRemoved}, "36.89", milk + "EXCL", {"* EXCLUIDO O ITEM NUMERO: 002       5.49"}},
        {"the supervisor refuses", "key PAUSE\ntype 1111\nkey ENTER\n", "PODE CONTINUAR...", {}, "42.38", milk + "    ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = freshStore();
        const auto r = sell(threeItems() + c.script);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(control(r, "Label1(0)"), c.status) << r.out;
        EXPECT_EQ(journal("017,"), c.removals);
        EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ " + c.total);
        EXPECT_EQ(plat::Left(line(r, 13), 46), c.line13);
        EXPECT_EQ(plat::Mid(line(r, 11), 43, 4), "    ");  // the rice stays
        EXPECT_EQ(printed("* EXCLUIDO"), c.printedLines);
        // TEMP.TXT is the list as shown, the same three items counted, the total shown.
        const auto copy = recoveryCopy();
        ASSERT_GT(copy.size(), 13u);
        EXPECT_EQ(copy[13], line(r, 13));
        EXPECT_EQ(copyNumbers().at(0), "3");
        EXPECT_EQ(plat::ValAmount(copyNumbers().at(1)), plat::ValAmount(c.total));
    }
}

// Started again after a removal, the sale still holds it: the same line and total, the item
// refused as removed, and the next item numbered 4.
TEST_F(ItemRemoval, ARestartKeepsTheRemoval) {
    const auto first = sell(threeItems() + removeUp(3));
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const auto second = sell("key PAUSE\n" + std::string(kSupervisor) + "key HOME\n" + keys("DOWN", 13) +
                             "key ENTER\nexpect Label1(0) = PRODUTO JA FOI EXCLUIDO\nkey ESC\n" + enter(kMilk));
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    EXPECT_EQ(line(second, 13), line(first, 13));
    EXPECT_EQ(plat::Left(line(second, 17), 5), "0004 ");
    EXPECT_EQ(control(second, "Label3(0)"), "TOTAL: R$ 42.38");  // 36.89 + 5.49
    EXPECT_EQ(journal("017,"), std::vector<std::string>{kMilkRemoved});
    EXPECT_EQ(copyNumbers().at(0), "4");
}

// The Delete key: the item taken off and sold again with the discount typed in descp (percent
// first, as the demo store's SETUP1[12] "P" says; "em &Valor" for money); a second discount on
// the new item is refused.
TEST_F(ItemRemoval, ItemDiscounts) {
    struct Case {
        const char* name;
        std::string dialog;                 // what is typed in descp
        std::string discountLine;           // the new item's third line
        std::string itemTotal;              // the new item's, in its journal record
        std::string total;
        std::vector<std::string> boxes;     // message boxes of descp
    };
    const char* valueLimit = "MSGBOX ATENÇÃO: ATENÇÃO, O VALOR MÁXIMO PARA DESCONTO É DE 5.48, CONFIRA. -> OK (default)";
    const char* percentLimit =
        "MSGBOX ATENÇÃO: ATENÇÃO, O PERCENTUAL MÁXIMO PARA DESCONTO É DE 99.99, CONFIRA. -> OK (default)";
    const Case cases[] = {
        {"money", "click Option1(1)\ntype 1,00\nkey ENTER\n", "      DESCONTO DE    1.00           4.49", "4.49", "41.38", {}},
        {"percent", "type 10\nkey ENTER\n", "      DESCONTO DE   10%             4.94", "4.94", "41.83", {}},
        {"money at the limit", "click Option1(1)\ntype 5.49\nkey ENTER\ntype 5.48\nkey ENTER\n",
         "      DESCONTO DE    5.48           0.01", "0.01", "36.90", {valueLimit}},
        {"percent at the limit", "type 100\nkey ENTER\ntype 99.99\nkey ENTER\n",
         "      DESCONTO DE  .99%             0.00", "0.00", "36.89", {percentLimit}},  // the percentage in 3
        {"not a number", "type abc\nkey ENTER\nkey ESC\n", "<none>", "5.49", "42.38",
         {"MSGBOX ATENÇÃO: ATENÇÃO, DIGITE O DESCONTO EM NÚMEROS, CONFIRA. -> OK (default)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = freshStore();
        // The milk discounted, then Delete again on the new item (the selection is its last line).
        const auto r = sell(threeItems() + discountUp(3) + c.dialog + "key DELETE\n" + kSupervisor + keys("UP", 2) +
                            "key ENTER\n");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        const bool discounted = c.discountLine != "<none>";
        EXPECT_EQ(plat::Mid(line(r, 13), 43, 4), "EXCL");
        EXPECT_EQ(plat::Left(line(r, 17), 19), "0004 789191007981-0");
        EXPECT_EQ(plat::Mid(line(r, 17), 43, 4), discounted ? "DESC" : "    ");
        if (discounted) {
            EXPECT_EQ(line(r, 19), c.discountLine);
            EXPECT_EQ(control(r, "Label1(0)"), "PRODUTO JA COM DESCONTO") << r.out;
        }
        EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ " + c.total) << r.out;
        EXPECT_EQ(journal("017,"), std::vector<std::string>{kMilkRemoved});
        const auto sold = journal();
        ASSERT_EQ(sold.size(), 4u);
        EXPECT_EQ(sold[3].substr(0, 21), "062,#017891910079810#");
        EXPECT_TRUE(has(sold[3], "#06" + c.itemTotal + "#07")) << sold[3];
        std::vector<std::string> boxes;
        for (size_t at = r.out.find("MSGBOX "); at != std::string::npos; at = r.out.find("MSGBOX ", at + 1))
            boxes.push_back(r.out.substr(at, r.out.find('\n', at) - at));
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(copyNumbers().at(0), "4");
    }
}

// The bag discount of the cash key: SETUP1[46] for every 5 live items, never the whole total.
TEST_F(ItemRemoval, BagDiscount) {
    struct Case {
        const char* name;
        std::string perFive;
        std::string items;  // script
        bool asked;
        std::string discount;  // the journal's "DESCONTO SACOLA" amount, "" for none
        std::string total;
    };
    std::string thirteen;
    for (int i = 0; i < 13; ++i) thirteen += enter(kMilk);
    std::string four;
    for (int i = 0; i < 4; ++i) four += enter(kMilk);
    std::string five;
    for (int i = 0; i < 5; ++i) five += enter(kMilk);
    const Case cases[] = {
        {"12 live items of 13", "0.50", thirteen + removeUp(1), true, "1.00", "64.88"},  // 12 x 5.49 - 1.00
        {"4 live items", "0.50", four, false, "", "21.96"},
        {"above the total", "50", five, true, "27.44", "0.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = freshStore({{46, c.perFive}});
        const auto r = sell(c.items + "key PGDN\nanswer NO\n");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(has(r.out, "USA NOSSA SACOLA?"), c.asked) << r.out;
        EXPECT_EQ(journal("DESCONTO SACOLA"),
                  c.discount.empty() ? std::vector<std::string>{}
                                     : std::vector<std::string>{"DESCONTO SACOLA " + c.discount + " NUM_CUPOM=1"});
        EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ " + c.total) << r.out;
        if (!c.discount.empty()) {
            EXPECT_EQ(list1(r).back(), "   Desconto sacola do Cliente:" + plat::PadLeft(c.discount, 10));
        }
    }
}

// After a sale (SETUP1[90] "S") the products not found are typed into grid_reclamacao; Esc writes
// them to the day's complaints journal and frees the till.
TEST_F(ItemRemoval, ComplaintsAfterASale) {
    setup1(till::S1::SUGGESTED_PRODUCTS, "S");
    const auto r = sell(enter(kRice) + "key PGDN\ntype 50\nkey ENTER\n" +
                        "type FEIJÃO PRETO\nkey ENTER\nkey ENTER\ntype  preço alto \nkey ESC\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(files::readLines(kComplaints).value_or(std::vector<std::string>{}),
              (std::vector<std::string>{"1:FEIJÃO PRETO", "1:preço alto"}));
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE");
    EXPECT_FALSE(has(r.out, "grid_reclamacao")) << r.out;  // hidden again
}

// A removal the journal cannot take changes nothing: the item stays on the list, in the total and
// in TEMP.TXT, and the operator is told (here the day's journal cannot be opened at all).
TEST_F(ItemRemoval, ARemovalTheJournalRefusesChangesNothing) {
    const auto first = sell(threeItems());
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    const auto journalFile = *plat::mapPath(till::journal::saleJournal("1", plat::DateTime{2026, 3, 4}));
    std::filesystem::rename(journalFile, journalFile.string() + ".kept");
    std::filesystem::create_directory(journalFile);  // no file can be appended there
    const auto copyBefore = recoveryCopy();

    const auto r = sell("key PAUSE\n" + std::string(kSupervisor) + "key HOME\n" + keys("DOWN", 13) + "key ENTER\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(plat::Mid(line(r, 13), 43, 4), "    ");
    EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ 42.38");
    EXPECT_EQ(recoveryCopy(), copyBefore);
    EXPECT_TRUE(printed("* EXCLUIDO").empty());
    EXPECT_EQ(control(r, "Label1(0)"), till::kJournalNotWritten) << r.out;
}

// Page Up (a supervisor first in the demo store): the box waits for the sale discount in the
// kind SETUP1[12] says, and the amount typed comes off the total. On the item list, keyboards
// without arrows (SETUP2[54] "S") choose with "9" (up) and "s" (down); Esc on the receipt
// look-up ("C") empties the list.
TEST_F(ItemRemoval, TheSaleDiscountPromptAndTheListKeys) {
    struct Case {
        const char* name;
        std::map<int, std::string> setup1;
        bool noArrows;
        std::string script;
        std::vector<std::string> expects;  // script lines checked along the way
        std::string status, total;
        size_t removals;
    };
    const Case cases[] = {
        {"percent", {}, false, "key PGUP\n" + std::string(kSupervisor),
         {"expect Label1(0) = DIGITE PERC. DESCONTO", "expect Text1(0) = %", "type 10", "key ENTER"},
         "ESCOLHA FORMA DE PAGAMENTO", "38.14", 0},
        {"value", {{12, "V"}}, false, "key PGUP\n" + std::string(kSupervisor),
         {"expect Label1(0) = DIGITE O DESCONTO", "expect Text1(0) =", "type 2", "key ENTER"},
         "ESCOLHA FORMA DE PAGAMENTO", "40.38", 0},
        {"no arrows", {}, true, "key PAUSE\n" + std::string(kSupervisor) + "type 999s9\nkey ENTER\n", {},
         "PODE CONTINUAR", "36.89", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto store = freshStore(c.setup1);
        if (c.noArrows) setCell(at(kTillData, "SETUP2.CFG"), till::S2::NO_ARROW_KEYBOARD, "S");
        std::string script = threeItems() + c.script;
        for (const auto& e : c.expects) script += e + "\n";
        const auto r = sell(script);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(control(r, "Label1(0)"), c.status) << r.out;
        EXPECT_EQ(control(r, "Label3(0)"), "TOTAL: R$ " + c.total);
        EXPECT_EQ(journal("017,").size(), c.removals);
    }
    // The receipt look-up.
    const auto r = sell("type C\nkey ENTER\n" + std::string(kSupervisor) + "key ESC\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE") << r.out;
    EXPECT_TRUE(list1(r).empty()) << r.out;
    EXPECT_EQ(control(r, "Text1(0)"), "");
}

// The diagnostic list, shown by its hot spot, is printed by a double click.
TEST_F(ItemRemoval, TheDiagnosticListIsPrinted) {
    const auto r = sell("dblclick Image3\ndblclick List8\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(printed(" 1)NOME_DA_ACAO="), std::vector<std::string>{" 1)NOME_DA_ACAO="});
}
