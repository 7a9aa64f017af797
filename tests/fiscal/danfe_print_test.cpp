// Printing a DANFE from the sale screen and reprinting: the archive copy, the monthly log, the
// print question, and the three ways of the reprint.
#include "procedures/danfe.h"
#include "fiscal/drawer.h"
#include "procedures/reprint.h"
#include "procedures/nonfiscal_voucher.h"

#include "fiscal_fixture.h"
#include "sale/aberto.h"
#include "core/setup_index.h"
#include "platform/text.h"
#include "sale/item_lines.h"

namespace fiscal_test {
namespace {

using plat::Amount;

class DanfePrint : public FiscalTest {
protected:
    // Makes the log folder first so the monthly log can be written, then adds the header before
    // the body so the rows keep a real sale's order: header, items, then the five closing rows.
    DanfePrint() {
        (void)plat::files::makeFolders("C:\\VARELO\\DADOS");  // set-up; the checks that follow show a failure
        sale().openSale.addLines(kHeader);
        // The last five rows stand for the sale's closing rows, which the DANFE leaves out of its
        // body.
        sale().openSale.addLines({"0001 789191058813-8 ARROZ", "   TOTAL  27.90", "E1", "E2", "E3", "E4", "E5"});
    }
    // The final COO row carries receipt 000012, which names the archive copy below; note() uses
    // the matching number 12.
    const std::vector<std::string> kHeader = {" =====", " MERCADO", " RUA", " CENTRO", " CEP", " SP", " FONE",
                                              " 04/03/2026 10:00:00", " CNPJ: 45.789.312/0001-64", " IE: 1",
                                              "               COO:000012"};
    till::ABERTO& sale() { return ctx.form<till::ABERTO>(); }
    // The agent: takes each print file, noting its text.
    std::vector<std::string> taken;
    // On each turn a wait gives it, the agent copies the print file's text into taken and deletes
    // the file, so a later print never finds the folder busy. A turn with no file does nothing.
    FnPeer agent{[this] {
        if (!plat::files::exists(kPrintFile)) return;
        taken.push_back(text(kPrintFile));
        (void)plat::files::remove(kPrintFile);  // set-up; the checks that follow show a failure
    }};
    // Declared after taken and agent, so it is built after them and destroyed before them; the
    // lambda captures this and must not outlive the fixture.
    fiscal::ScopedPeer agentTurns{agent};
    // 1.20 of tax on 27.90 of sale gives 1.20 / 27.90 = 4.30 %, which the tax line prints as 4.3%.
    fiscal::DanfeNote note() {
        return {.number = 12, .series = "1", .taxTotal = *Amount::parse("1.20"), .saleTotal = *Amount::parse("27.90")};
    }
    const std::string archive = "C:\\Q7NFCE\\CUPOM\\000012.TXT";
};

TEST_F(DanfePrint, PrintedArchivedLoggedAndTheCardVouchersAfter) {
    int cardVouchers = 0;
    // The callback checks that one print file was already taken when the card vouchers print, so
    // the order DANFE then vouchers is tested, not only the counts.
    sale().calls.printCardVouchers = [&] {
        ++cardVouchers;
        EXPECT_EQ(taken.size(), 1u);  // the DANFE went first
    };
    // The sale starts open so the last check shows that the print freed it.
    sale().CUPOM_STATUS = till::cupom::ABERTO;
    const auto printed = fiscal::na_marra_2(ctx, sale(), note());
    EXPECT_EQ(printed.archiveCopy, archive);
    EXPECT_EQ(printed.approximateTax, "Val.Aprox.Tributos 1.20(4.3%)Fonte:IBPT");
    // The agent got exactly the archive copy, so what was printed and what was kept are the same
    // text.
    EXPECT_EQ(taken, std::vector<std::string>{text(archive)});
    EXPECT_NE(text(archive).find("<c>0001 789191058813-8 ARROZ"), std::string::npos);
    // The monthly log, named by the sale's month and year, must hold 18 lines after one print.
    EXPECT_EQ(plat::files::readLines("c:\\varelo\\dados\\log_03_2026.txt").value_or(std::vector<std::string>{}).size(), 18u);
    EXPECT_EQ(cardVouchers, 1);
    EXPECT_EQ(sale().CUPOM_STATUS, till::cupom::LIVRE);
}

// The tax line carries the items' approximate taxes as the NFC-e does (a removed item left out),
// not the print queue's accumulator.
TEST_F(DanfePrint, TheTaxLineCarriesTheItemsApproximateTaxes) {
    auto& open = sale().openSale;
    const auto item = [](const char* total, const char* federal, const char* state) {
        till::SaleItem i;
        i.total = *Amount::parse(total);
        i.federalTaxRate = *Amount::parse(federal);
        i.stateTaxRate = *Amount::parse(state);
        return i;
    };
    // Item 2 (10.00 at 10 %) is removed below, so only items 1 and 3 enter the expected sum.
    open.registerItem(item("27.90", "4.20", "18.00"), {});
    open.registerItem(item("10.00", "10.00", "0"), {});
    open.registerItem(item("3.33", "7.00", "3.00"), {});
    // markRemoved counts from 1, so 2 is the second item registered.
    ASSERT_TRUE(open.markRemoved(2));
    // The accumulator gets 9.99 to show that approximateTaxOf ignores it and still equals the
    // items' sum.
    open.addTax(*Amount::parse("9.99"));
    const Amount want = till::approximateTaxes(*Amount::parse("27.90"), *Amount::parse("4.20"), *Amount::parse("18.00")) +
                        till::approximateTaxes(*Amount::parse("3.33"), *Amount::parse("7.00"), *Amount::parse("3.00"));
    EXPECT_EQ(fiscal::approximateTaxOf(sale()), want);
    EXPECT_EQ(fiscal::approximateTaxOf(sale()), open.approximateTaxes());
    auto n = note();
    n.taxTotal = fiscal::approximateTaxOf(sale());
    n.saleTotal = open.total();
    // The printed line must match approximateTaxLine with no prefix, built from the same sum and
    // the sale's total.
    EXPECT_EQ(fiscal::na_marra_2(ctx, sale(), n).approximateTax,
              fiscal::approximateTaxLine("", want, n.saleTotal));
}

// The body comes from the open sale, whatever the list shows meanwhile; an item taken off the sale
// prints with its removal mark, marked or not on its line.
TEST_F(DanfePrint, TheBodyIsTheOpenSalesLinesWithRemovedItemsMarked) {
    auto& open = sale().openSale;
    open.open(12, "04/03/2026 10:00:00");
    open.addLines(kHeader);
    // Builds an item line and overwrites the four characters at column 42, where the removal mark
    // sits, with mark.
    const auto line = [](int64_t n, const char* mark) {
        return till::itemLine(n, "7891910588138", "ARROZ BRANCO TIPO 1 ", "07", *Amount::parse("1.20"))
            .replace(42, 4, mark);
    };
    till::SaleItem item;
    item.total = *Amount::parse("27.90");
    // Only item 3 gets EXCL on its own line. Item 2 is removed only through markRemoved, so both
    // ways of marking are covered.
    for (int64_t n = 1; n <= 3; ++n) open.registerItem(item, {line(n, n == 3 ? "EXCL" : "    "), "   QTESP"});
    ASSERT_TRUE(open.markRemoved(2));
    ASSERT_TRUE(open.markRemoved(3));
    open.addLines({"E1", "E2", "E3", "E4", "E5"});
    // The list box is filled with unrelated text to show that the body is not read from it.
    sale().listBox("List1").clear();
    sale().listBox("List1").addItem("A MONTHLY LOG BEING BROWSED");
    fiscal::na_marra_2(ctx, sale(), note());
    const std::string danfe = text(archive);
    for (int64_t n = 1; n <= 3; ++n)
        EXPECT_NE(danfe.find("<c>" + plat::Left(line(n, n == 1 ? "    " : "EXCL"), 60)), std::string::npos) << n;
    EXPECT_EQ(danfe.find("MONTHLY"), std::string::npos);
}

TEST_F(DanfePrint, AnsweredNoThenReprintedAfterADrawerOpening) {
    // ASK_TO_PRINT set to "SN" makes the print ask first; the queued No answers that question.
    ctx.SETUP1.set(till::S1::ASK_TO_PRINT, "SN");
    frontend.answers = {ui::Answer::No};
    fiscal::na_marra_2(ctx, sale(), note());
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{"PDVN4: Imprimir cupom?"});
    // Declining leaves no print file, but the archive copy is still written and is read next.
    EXPECT_TRUE(taken.empty());
    const std::string danfe = text(archive);
    fiscal::ABRE_GAVETA_LPT1(ctx);
    fiscal::reimpressao(ctx, sale());
    // The drawer file is taken before the reprint, and the reprint sends the archive text
    // unchanged.
    EXPECT_EQ(taken, (std::vector<std::string>{"</gaveta>\r\n", danfe}));
}

TEST_F(DanfePrint, TheCooRowReprintsItsReceiptFromTheArchive) {
    // The selected row is a COO row, so the reprint looks for that receipt's archive copy.
    sale().listBox("List1").setText("               COO:000012");
    fiscal::reimpressao(ctx, sale());
    // With no archive copy yet, the reprint shows only the not-found box.
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{"Quelmar Sistemas: Não encontrei o cupom!"});
    put(archive, {"<c></ce>OLD DANFE"});
    fiscal::reimpressao(ctx, sale());
    EXPECT_EQ(taken, std::vector<std::string>{"<c></ce>OLD DANFE\r\n"});
    // receiptOfRow gives 000012 for the plain and the space-led COO rows and an empty string for
    // the rest, so a row holding a path or extra text names no file.
    for (const char* row : {"COO:000012", "  COO:000012", "COO:..\\..\\X", "COO: 12 A", "0001 ARROZ"})
        EXPECT_EQ(fiscal::receiptOfRow(row), std::string(row).find("000012") != std::string::npos ? "000012" : "") << row;
}

TEST_F(DanfePrint, TheMonitorReprintsItsLastCommand) {
    setup2({{43, "S"}});
    put("C:\\VARELO\\dados\\ultxmlimpresso.txt", {"NFE.ImprimirDanfe(\"x.xml\")"});
    put(kAnswer, {"OK"});
    fiscal::reimpressao(ctx, sale());
    EXPECT_EQ(text(kCommand), "NFE.ImprimirDanfe(\"x.xml\")\r\n");
    // Along with the resent command, the stale answer file is removed.
    EXPECT_EQ(text(kAnswer), "<missing>");
}

TEST_F(DanfePrint, NonFiscalVouchers) {
    struct Case {
        std::string output, mode;
        bool fiftyEight;
        std::vector<std::string> lines;  // lines the voucher holds
        bool printed;
    };
    // Each case gives SETUP2 cells 25 and 26, whether the 58 variant runs, lines the archive must
    // hold, and whether the agent gets a print file. Mode "N" rules 60 '=' and "NPE" 55, the 58
    // variant rules 40 dashes, and output "L" prints nothing.
    const Case cases[] = {
        {"S", "N", false, {"<c></ce>***ITENS DO CUPOM***", "<c></ce>" + std::string(60, '='), "</zera>",
                           "<c></ce>CNPJ/CPF: 123.456.789-09", "<c></ce>ENDERECO: RUA B, 2", "</ce>OBRIGADO POR TER VINDO"},
         true},
        {"N", "NPE", false, {"<c></ce>***CUPOM SEM VALOR FISCAL***", "<c></ce>" + std::string(55, '=')}, true},
        {"S", "N", true, {"<c></ce>***ITENS DO CUPOM***", "<c></ce>" + std::string(40, '-'), "<c></ce>CLIENTE: ANA"},
         true},
        {"L", "N", false, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output + c.mode);
        // setup2 rewrites all of SETUP2, so each case starts from the defaults plus its own two
        // cells.
        setup2({{25, c.output}, {26, c.mode}});
        ctx.customer.element = {"", "ANA", "RUA B, 2", "123.456.789-09", "", ""};
        // Clearing the previous case's print, archive and log keeps each case's counts its own.
        taken.clear();
        (void)plat::files::remove(archive);  // set-up; the checks that follow show a failure
        (void)plat::files::remove("c:\\varelo\\dados\\log_03_2026.txt");  // set-up; the checks that follow show a failure
        if (c.fiftyEight) fiscal::Na_marra_nao_58(ctx, sale(), 12);
        else fiscal::Na_marra_nao(ctx, sale(), 12);
        // The log gets its 18 lines even when nothing is printed.
        EXPECT_EQ(plat::files::readLines("c:\\varelo\\dados\\log_03_2026.txt").value_or(std::vector<std::string>{}).size(), 18u);
        ASSERT_EQ(taken.size(), c.printed ? 1u : 0u);
        if (!c.printed) continue;
        EXPECT_EQ(taken.front(), text(archive));
        const auto lines = plat::files::readLines(archive).value_or(std::vector<std::string>{});
        for (const auto& want : c.lines) EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end()) << want;
        // After a printed voucher the customer's name is cleared, so the next sale starts
        // unidentified.
        EXPECT_EQ(ctx.customer.element[1], "");  // the identification is cleared
    }
}

}  // namespace
}  // namespace fiscal_test
