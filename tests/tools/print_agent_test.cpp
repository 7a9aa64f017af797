// The printing-agent stand-in: takes each print file into the day's archive, in-process with the
// till's hand-over and its wait for a free print folder.
#include "print_agent/lib/print_agent.h"

#include "fiscal/exchange_startup.h"
#include "fiscal/print_files.h"
#include "fiscal/fiscal_fixture.h"

namespace fiscal_test {
namespace {

class PrintAgent : public FiscalTest {
protected:
    tools::PrintAgent agent{clock};
    fiscal::ScopedPeer turns{agent};
    const std::string archive = "C:\\Q7NFCE\\IMPRESSOS\\IMPRESSO_20260304.TXT";
};

TEST_F(PrintAgent, FindsThePrintFolderAsTheTillConfiguresIt) {
    put("C:\\VARELO\\DADOS\\SETUP2.CFG", {"1"});  // no monitor folder yet
    EXPECT_EQ(agent.printFolder(), "C:\\Q7NFCE");
    std::vector<std::string> setup(38, "");
    setup[25] = "S";
    setup[37] = kMonitor;
    put("C:\\VARELO\\DADOS\\SETUP2.CFG", setup);
    put("C:\\ACBRMON\\envia.ini", {"[NFCe]", "Pasta=C:\\OUTRA"});
    EXPECT_EQ(agent.printFolder(), "C:\\OUTRA");
}

TEST_F(PrintAgent, ArchivesEachDocumentAndFreesTheFolder) {
    fiscal::composePrintFile(ctx, fiscal::Staging::X, {"</zera><n></ce>CUPOM", "item 1"});
    fiscal::handOver(ctx, fiscal::Staging::X, fiscal::HandOver::Copy);
    EXPECT_FALSE(plat::files::exists(kPrintFile));  // taken at once
    EXPECT_EQ(agent.printed(), 1);

    clock.advanceMs(61000);
    fiscal::checar_arquivo_autocom(ctx);
    fiscal::writePrintFile(ctx, {"</gaveta>"});
    EXPECT_EQ(agent.printed(), 2);
    EXPECT_EQ(text(archive),
              "===== DOCUMENTO 1 04/03/2026 10:00:00 =====\r\n"
              "                   **CUPOM**\r\n"
              "item 1\r\n"
              "===== DOCUMENTO 2 04/03/2026 10:01:01 =====\r\n"
              "[GAVETA ABERTA]\r\n");
    EXPECT_TRUE(frontend.inputs.empty());
}

TEST_F(PrintAgent, ANewDayStartsANewArchive) {
    fiscal::writePrintFile(ctx, {"a"});
    clock.advanceMs(24LL * 3600 * 1000);
    fiscal::writePrintFile(ctx, {"b"});
    EXPECT_NE(text(archive).find("a\r\n"), std::string::npos);
    EXPECT_NE(text("C:\\Q7NFCE\\IMPRESSOS\\IMPRESSO_20260305.TXT").find("b\r\n"), std::string::npos);
}

// Beside a non-fiscal till the agent is the receipt printer too: between sales it archives what
// the till wrote to the printer path and removes it; during a sale it waits.
TEST_F(PrintAgent, TakesTheReceiptPrinterBetweenSales) {
    std::vector<std::string> setup(45, "");
    setup[25] = "N";
    setup[44] = R"(C:\VARELO\IMPRESSORA.TXT)";
    put(R"(C:\VARELO\DADOS\SETUP2.CFG)", setup);
    // The printer file was written before the agent's clock shows (a second at least).
    plat::VirtualClock later{plat::DateTime{2031, 1, 2, 9, 0, 0}};
    tools::PrintAgent printer{later};
    put(R"(C:\VARELO\IMPRESSORA.TXT)", {"CUPOM", "ITEM 1"});
    put(R"(C:\VARELO\DADOS\TEMP.TXT)", {"FIM"});
    EXPECT_FALSE(printer.takePrinterOutput());  // a sale is open
    (void)plat::files::remove(R"(C:\VARELO\DADOS\TEMP.TXT)");  // absent or not: the test needs it gone
    EXPECT_TRUE(printer.takePrinterOutput());
    EXPECT_FALSE(plat::files::exists(R"(C:\VARELO\IMPRESSORA.TXT)"));
    EXPECT_EQ(text(R"(C:\Q7NFCE\IMPRESSOS\IMPRESSO_20310102.TXT)"),
              "===== DOCUMENTO 1 02/01/2031 09:00:00 =====\r\nCUPOM\r\nITEM 1\r\n");
    EXPECT_FALSE(printer.takePrinterOutput());  // nothing new
    // In-process (the default) the agent leaves the printer file to whoever reads it.
    put(R"(C:\VARELO\IMPRESSORA.TXT)", {"CUPOM 2"});
    printer.poll();
    EXPECT_TRUE(plat::files::exists(R"(C:\VARELO\IMPRESSORA.TXT)"));
}

}  // namespace
}  // namespace fiscal_test
