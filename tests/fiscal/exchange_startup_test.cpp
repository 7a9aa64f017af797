// Start-up of the exchange: folders, monitor folder, agent settings, monitor settings,
// "ACBr.LERINI", the version check and the environment.
#include "fiscal/exchange_startup.h"

#include "fiscal/exchange_files.h"
#include "fiscal_fixture.h"
#include "platform/ini.h"

namespace fiscal_test {
namespace {

class ExchangeStartup : public FiscalTest {
protected:
    // Both folders are cleared so each test shows what prepareExchange or startExchange fills in.
    ExchangeStartup() {
        ctx.monitorFolder.clear();
        ctx.printFolder.clear();
    }
    // Writes a minimal monitor settings file holding only the WebService version and environment,
    // which later reads take.
    void monitorSettings(const std::string& versao, const std::string& ambiente) {
        put("C:\\ACBRMON\\ACBrMonitor.ini", {"[WebService]", "Versao=" + versao, "Ambiente=" + ambiente});
    }
};

TEST_F(ExchangeStartup, PreparesFoldersAndWritesTheAgentSettingsWhenMissing) {
    fiscal::prepareExchange(ctx);
    EXPECT_TRUE(plat::files::isFolder("C:\\Q7"));
    EXPECT_TRUE(plat::files::isFolder("C:\\Q7nfce"));
    EXPECT_EQ(ctx.monitorFolder, kMonitor);
    EXPECT_EQ(plat::LER_INI("NFCe", "Pasta", "C:\\ACBRMON\\envia.ini"), "C:\\Q7NFCE");
    EXPECT_EQ(ctx.printFolder, "C:\\Q7NFCE");
    EXPECT_EQ(fiscal::printFile(ctx), "C:\\Q7NFCE\\acbr_comando.txt");
}

TEST_F(ExchangeStartup, KeepsThePrintFolderOfExistingAgentSettings) {
    // An existing Pasta value wins over the default, and staging files are named inside it.
    put("C:\\ACBRMON\\envia.ini", {"[NFCe]", "Pasta=D:\\IMPRIME"});
    fiscal::prepareExchange(ctx);
    EXPECT_EQ(ctx.printFolder, "D:\\IMPRIME");
    EXPECT_EQ(fiscal::stagingFile(ctx, fiscal::Staging::X), "D:\\IMPRIME\\acbr_comando_X.txt");
}

TEST_F(ExchangeStartup, BlankMonitorFolderEndsTheProgram) {
    // A value of only spaces counts as no folder: one message box, then ProgramEnd.
    setup2({{38, "   "}});
    EXPECT_THROW(fiscal::prepareExchange(ctx), ui::ProgramEnd);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0], "Quelmar Sistemas: PRECISA LOCALIZAR O ACBrMonitorPLUS NO CONFIGURADOR NA LINHA 38.");
}

TEST_F(ExchangeStartup, OutsideNfceModeNothingHappens) {
    setup2({{26, "N"}, {38, ""}});
    fiscal::startExchange(ctx);
    EXPECT_TRUE(frontend.boxes.empty());
    EXPECT_FALSE(plat::files::exists("C:\\Q7"));
    EXPECT_FALSE(plat::files::exists(kCommand));
}

TEST_F(ExchangeStartup, ConfiguresThePrinterOfTheMonitorAndAsksItToReloadItsSettings) {
    monitorSettings("4.00", "1");
    put(kAnswer, {"OK: old answer"});
    // Start-up writes every PosPrinter key into the monitor settings and keeps the other keys. It
    // sends the reload command and removes the old answer, so a stale OK is not taken as the
    // reply.
    fiscal::startExchange(ctx);
    const char* ini = "C:\\ACBRMON\\ACBrMonitor.ini";
    for (const auto& [key, value] : fiscal::kPosPrinterSettings)
        EXPECT_EQ(plat::LER_INI("PosPrinter", key, ini), value) << key;
    EXPECT_EQ(plat::LER_INI("WebService", "Versao", ini), "4.00");  // other keys kept
    EXPECT_EQ(text(kCommand), "ACBr.LERINI\r\n");
    EXPECT_FALSE(plat::files::exists(kAnswer));
    EXPECT_EQ(fiscal::monitorVersion(ctx), "4.00");
    EXPECT_TRUE(frontend.boxes.empty());
}

TEST_F(ExchangeStartup, EnvironmentChoosesAccountAndNotice) {
    monitorSettings("4.00", "1");
    fiscal::startExchange(ctx);
    // Ambiente 1 selects homologation, and the account name and notice follow from it.
    EXPECT_TRUE(fiscal::homologation(ctx));
    EXPECT_EQ(fiscal::accountName(ctx), "CONTA_NFCe_HOMOLOGACAO");
    EXPECT_EQ(fiscal::homologationNotice(ctx), "NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

    // Only "1" selects homologation. "0", "2" and an empty value give the production account and
    // no notice.
    for (const char* production : {"0", "2", ""}) {
        monitorSettings("4.00", production);
        // readEnvironment rereads the settings without a full start.
        fiscal::readEnvironment(ctx);
        EXPECT_EQ(fiscal::accountName(ctx), "CONTA_NFCe_PRODUCAO") << production;
        EXPECT_EQ(fiscal::homologationNotice(ctx), "") << production;
    }
}

TEST_F(ExchangeStartup, Version310EndsTheProgramAfterSeptember2018Only) {
    monitorSettings("3.10", "1");
    // Version 3.10 is still accepted one hour before the cut-off.
    clock.setNow({2018, 9, 30, 23, 0, 0});
    EXPECT_NO_THROW(fiscal::startExchange(ctx));
    EXPECT_TRUE(frontend.boxes.empty());

    // One hour later, configureMonitor ends the program after a single critical box.
    clock.setNow({2018, 10, 1, 0, 0, 0});
    EXPECT_THROW(fiscal::configureMonitor(ctx), ui::ProgramEnd);
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_EQ(frontend.boxes[0], std::string("Quelmar Sistemas: ") + fiscal::kOutdatedMonitor);
    EXPECT_EQ(frontend.icons[0], ui::Icon::Critical);
}

}  // namespace
}  // namespace fiscal_test
