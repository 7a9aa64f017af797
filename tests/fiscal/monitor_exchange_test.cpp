// Sending a command and waiting for the answer.
#include "fiscal/monitor_exchange.h"

#include "fiscal/exchange_files.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal_fixture.h"

namespace fiscal_test {
namespace {

using MonitorExchange = FiscalTest;

// Both an old answer and a two-line command file exist beforehand. Sending must overwrite the
// command file whole, not append to it, and must delete the answer left by the previous command.
TEST_F(MonitorExchange, ACommandReplacesTheCommandFileAndDeletesAnOldAnswer) {
    put(kAnswer, {"OK: the answer to the last command"});
    put(kCommand, {"NFe.StatusServico", "a second line"});
    ASSERT_TRUE(fiscal::sendCommand(ctx, fiscal::cmd::SetFormaEmissao(1)));
    // Only the new command remains, ending in CRLF; the old file's second line is gone.
    EXPECT_EQ(text(kCommand), "NFe.SetFormaEmissao(1)\r\n");
    EXPECT_FALSE(plat::files::exists(kAnswer));
    // With the answer file gone, answerFirstLine gives an empty string rather than the stale "OK:"
    // text.
    EXPECT_EQ(fiscal::answerFirstLine(ctx), "");
    // Written under a temporary name renamed into place: nothing else is left in the folder.
    EXPECT_EQ(plat::files::list(kMonitor), std::vector<std::string>{"ENTNFE.TXT"});
}

// No peer ever writes an answer, so the wait runs to its timeout on the fixture's clock.
TEST_F(MonitorExchange, NoAnswerWaitsTwentyOneSecondsOfTheClock) {
    const int64_t start = clock.ticksMs();
    EXPECT_FALSE(fiscal::CHECAR_SAINFE_TXT(ctx));
    // Exactly 21000 ms elapse: the last poll neither stops short of the limit nor runs past it.
    EXPECT_EQ(clock.ticksMs() - start, 21000);
}

TEST_F(MonitorExchange, TheWaitEndsSoonAfterTheAnswerComes) {
    const int64_t start = clock.ticksMs();
    // The peer runs on each turn of the wait loop and writes the answer once 3100 ms have passed.
    // The exists check stops it from rewriting the file on later turns.
    FnPeer monitor([&] {
        if (clock.ticksMs() - start >= 3100 && !plat::files::exists(kAnswer)) put(kAnswer, {"OK:"});
    });
    fiscal::ScopedPeer turns(monitor);
    EXPECT_TRUE(fiscal::CHECAR_SAINFE_TXT(ctx));
    EXPECT_GE(clock.ticksMs() - start, 3100);
    // The answer must be seen within one poll interval of its arrival, so polls are at most
    // kAnswerPollMs apart.
    EXPECT_LE(clock.ticksMs() - start, 3100 + fiscal::kAnswerPollMs);
}

TEST_F(MonitorExchange, AnAnswerAlreadyThereEndsTheWaitAtOnce) {
    put(kAnswer, {"OK:"});
    const int64_t start = clock.ticksMs();
    EXPECT_TRUE(fiscal::CHECAR_SAINFE_TXT(ctx));
    // An answer already present is found before any pause, so no ticks pass at all.
    EXPECT_EQ(clock.ticksMs(), start);
}

// This command times out and its answer arrives only afterwards. The next command must delete that
// answer so it is not read as the reply to the new command.
TEST_F(MonitorExchange, ALateAnswerIsDeletedByTheNextCommand) {
    fiscal::sendCommand(ctx, fiscal::cmd::StatusServico(), true);
    EXPECT_FALSE(fiscal::CHECAR_SAINFE_TXT(ctx));
    put(kAnswer, {"OK: Servico em Operacao"});  // after the 21 seconds
    fiscal::sendCommand(ctx, fiscal::cmd::SetFormaEmissao(9));
    EXPECT_FALSE(plat::files::exists(kAnswer));
    EXPECT_EQ(text(kCommand), "NFe.SetFormaEmissao(9)\r\n");
}

TEST_F(MonitorExchange, AStoredCommandGoesOutAsACopy) {
    put(kAnswer, {"OK:"});
    const std::string stored = "\\dados\\ultxmlimpresso.txt";
    EXPECT_TRUE(plat::files::makeFolders("C:\\VARELO\\DADOS"));
    ASSERT_TRUE(fiscal::storeAndSendCommand(ctx, fiscal::cmd::ImprimirDanfe("C:\\X\\1-nfe.xml"), stored));
    EXPECT_EQ(text(kCommand), "NFE.ImprimirDanfe (\"C:\\X\\1-nfe.xml\")\r\n");
    EXPECT_EQ(text("C:\\VARELO\\DADOS\\ULTXMLIMPRESSO.TXT"), text(kCommand));
    EXPECT_FALSE(plat::files::exists(kAnswer));

    (void)plat::files::remove(kCommand);  // absent or not: the test needs it gone
    // The stored text is copied back into the command file; a stored name with no file behind it
    // gives false.
    EXPECT_TRUE(fiscal::sendStoredCommand(ctx, stored));  // the reprint
    EXPECT_EQ(text(kCommand), "NFE.ImprimirDanfe (\"C:\\X\\1-nfe.xml\")\r\n");
    EXPECT_FALSE(fiscal::sendStoredCommand(ctx, "\\dados\\nenhum.txt"));
}

// With ctx.monitorFolder empty, both paths come from SETUP2 entry 38. Its trailing backslash is
// kept and the file names are appended directly.
TEST_F(MonitorExchange, MonitorFolderFallsBackToTheSetupBeforeStartUp) {
    ctx.monitorFolder.clear();
    setup2({{38, "D:\\MONITOR\\"}});
    EXPECT_EQ(fiscal::commandFile(ctx), "D:\\MONITOR\\ENTNFE.TXT");
    EXPECT_EQ(fiscal::answerFile(ctx), "D:\\MONITOR\\SAINFE.TXT");
}

// Each builder's text is compared character for character, including its spacing and where the
// parentheses close. The RegimeNormal form closes early and ends ",bImprimirPDF,1", and the
// monitor expects these exact strings.
TEST(MonitorCommands, TextsAreExactlyWhatTheMonitorExpects) {
    using namespace fiscal::cmd;
    const std::string req = R"("c:\varelo\dados\arquivo_nfe.ini")";
    const std::pair<std::string, std::string> table[] = {
        {LERINI(), "ACBr.LERINI"},
        {SetFormaEmissao(1), "NFe.SetFormaEmissao(1)"},
        {SetFormaEmissao(9), "NFe.SetFormaEmissao(9)"},
        {StatusServico(), "NFe.StatusServico"},
        {CriarEnviarNFe(Emission::MonitorPrints), "NFE.CriarEnviarNFe (" + req + ",1,1,1)"},
        {CriarEnviarNFe(Emission::Regime1), "NFE.CriarEnviarNFe (" + req + ",1,bImprimirPDF,1)"},
        {CriarEnviarNFe(Emission::RegimeNormal), "NFE.CriarEnviarNFe (" + req + ",1),bImprimirPDF,1"},
        {CriarNFe(true), "NFE.CriarNFe (" + req + ",1,bImprimirPDF)"},
        {CriarNFe(false), "NFE.CriarNFe (" + req + ",1)"},
        {ImprimirDanfe("C:\\V\\k-nfe.xml"), R"(NFE.ImprimirDanfe ("C:\V\k-nfe.xml"))"},
        {LerNFe("C:\\V\\k-nfe.xml"), R"(NFe.LerNFe("C:\V\k-nfe.xml"))"},
        {EnviarNFeResend("C:\\V\\k-nfe.xml"), R"(NFe.EnviarNFe("C:\V\k-nfe.xml",1,0,,,1))"},
        {EnviarNFeTool("c:\\quelmar\\serie1\\k-nfe.xml"), R"(NFe.EnviarNFe("c:\quelmar\serie1\k-nfe.xml",1,0,0))"},
        {ConsultarNFe("3326-nfe.xml"), R"(NFe.ConsultarNFe("3326-nfe.xml"))"},
        {CANCELARNFE("3326", "CLIENTE DESISTIU"), R"(NFE.CANCELARNFE("3326" ,"CLIENTE DESISTIU"))"},
        {InutilizarNFe("12345678000195", "DEFEITO O MICRO", "26", "65", "1", "10", "10"),
         R"(NFE.InutilizarNFe("12345678000195","DEFEITO O MICRO","26","65","1","10","10"))"},
    };
    for (const auto& [built, expected] : table) EXPECT_EQ(built, expected);
}

}  // namespace
}  // namespace fiscal_test
