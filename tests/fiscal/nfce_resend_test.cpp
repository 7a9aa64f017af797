// The resend of contingency notes at sale-screen level (the X reading's hook), with the monitor
// stand-in in-process: where each note goes for each answer, the retries, the service down, the
// flags that skip it, the copies that must be whole, the order, and the 20-hour warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "fiscal/fiscal_fixture.h"
#include "monitor/lib/monitor_note.h"
#include "monitor/lib/monitor_standin.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "procedures/contingency_folder.h"
#include "procedures/nfce_resend.h"
#include "sale/aberto.h"
#include "core/setup_index.h"

namespace fiscal_test {
namespace {

namespace files = plat::files;
using tools::MonitorMode;

// Paths the resend works on: kFolder holds the contingency notes, kProblems receives copies and
// logs of notes that did not go through, kCounter is the counter file whose CONTA key the resend
// sets, and kErrors collects one line per error.
const std::string kFolder = "C:\\VARELO\\CONTINGENCIA\\";
const std::string kProblems = "C:\\VARELO\\PROBLEMAS\\";
const std::string kCounter = "C:\\VARELO\\DADOS\\CNPJ_11222333000181_CX001_CONTA_NFCe_PRODUCAO.txt";
const std::string kErrors = "C:\\VARELO\\PROBLEMAS\\erros_nfces.txt";

class Resend : public FiscalTest {
protected:
    Resend() {
        // The digits of this CNPJ are the ones putNote writes into each note.
        ctx.SETUP0.set(till::S0::CNPJ, "11.222.333/0001-81");
        resendSetup({});
        sale = &ctx.form<till::ABERTO>();
        // The sale reads and writes its counter here; CUPOM=50 under [COO] is expected unchanged
        // after a resend.
        sale->sync.nfceCounterFile = kCounter;
        put(kCounter, {"[COO]", "CUPOM=000000050", "[CONTA_CLIENTES]", "CONTA=2"});
    }

    // SETUP2 with the resend on (41 "S", 44 "S"), an offline count of 3, one retry; plus `cells`.
    void resendSetup(std::map<int, std::string> cells) {
        // try_emplace keeps every cell the caller passed and only fills in the missing defaults;
        // e.g. {{49, "3"}} keeps 49 at 3 and adds 14, 41 and 44.
        for (auto [n, v] : std::map<int, std::string>{{14, "3"}, {41, "S"}, {44, "S"}, {49, "1"}}) cells.try_emplace(n, v);
        setup2(cells);
    }

    // A contingency note of number `number` issued at `issued`, as the emission files it; its name.
    std::string putNote(int number, plat::DateTime issued) {
        tools::Note n;
        n.cnpj = "11222333000181";
        n.number = number;
        // 9 is the emission type the contingency notes in these tests carry.
        n.emissionType = 9;
        // The numeric code is number + 1 padded to eight digits; for note 51 that gives
        // "00000052".
        n.numericCode = plat::Format(int64_t(number + 1), "00000000");
        n.total = "10.00";
        n.issued = issued;
        // The key is built from the note's fields, and the file name is that key plus "-nfe.xml",
        // the form the resend accepts in the folder.
        n.key = tools::accessKey(n);
        const std::string name = n.key + "-nfe.xml";
        put(kFolder + name, {tools::noteXml(n, std::nullopt)});
        return name;
    }

    void resend() { sale->calls.NFCE_ENVIAR_CONTINGENCIA(); }
    // The note folders emptied, the counter back at 2, for the next case of a table.
    void fresh() {
        // Mapped paths are removed whole, so sent copies and logs from an earlier case cannot
        // satisfy the next one's checks.
        for (const char* f : {"C:\\VARELO\\CONTINGENCIA", "C:\\VARELO\\PROBLEMAS", "C:\\VARELO\\ENVIADAS", "C:\\VARELO\\nfces"})
            std::filesystem::remove_all(*plat::mapPath(f));
        // The counter is rewritten without [COO] and with CONTA back at 2, so each case reaches
        // its expected "4" from the same start.
        put(kCounter, {"[CONTA_CLIENTES]", "CONTA=2"});
    }

    // Counts only commands that begin with NFe.EnviarNFe(: InStr is 1-based and returns 1 for a
    // match at the start.
    int sent() const {
        int n = 0;
        for (const auto& c : monitor.commands()) n += plat::InStr(c, "NFe.EnviarNFe(") == 1;
        return n;
    }
    std::string conta() const { return plat::LER_INI("CONTA_CLIENTES", "CONTA", kCounter); }
    static bool there(const std::string& path) { return files::isFile(path); }
    static std::vector<std::string> lines(const std::string& path) {
        // A missing file reads as no lines, so size assertions fail instead of throwing.
        return files::readLines(path).value_or(std::vector<std::string>{});
    }

    till::ABERTO* sale = nullptr;
    // Starts in Authorise; cases switch the answer with setMode.
    tools::MonitorStandIn monitor{clock, MonitorMode::Authorise, kMonitor};
    fiscal::ScopedPeer turns{monitor};
};

TEST_F(Resend, AnEmptyFolderChecksTheServiceShowsTheSendingAndResetsTheCount) {
    std::vector<std::string> shown;
    // Records each distinct non-empty LETREIRO as it changes during the call, with consecutive
    // repeats dropped, so the list shows the order of the messages.
    FnPeer watch([&] {
        if (!sale->LETREIRO.empty() && (shown.empty() || shown.back() != sale->LETREIRO)) shown.push_back(sale->LETREIRO);
    });
    fiscal::ScopedPeer watching{watch};
    resend();
    // With an empty folder only the status check and the emission form switch reach the monitor,
    // and nothing is sent.
    EXPECT_EQ(monitor.commands(), (std::vector<std::string>{"NFe.StatusServico", "NFe.SetFormaEmissao(9)"}));
    EXPECT_EQ(shown, (std::vector<std::string>{"CHECANDO CONEXÃO SEFAZ", "ENVIANDO NFES EM CONTINGÊNCIA"}));
    EXPECT_EQ(sale->LETREIRO, "CAIXA LIVRE");
    // CONTA moves from 2 to 4 while CUPOM under [COO] stays at 50.
    EXPECT_EQ(conta(), "4");
    EXPECT_EQ(plat::LER_INI("COO", "CUPOM", kCounter), "000000050");
}

TEST_F(Resend, EachAnswerSendsTheNoteWhereItBelongs) {
    // Month and year in the form the sent folder and the per-month log names use.
    const std::string day = "032026";
    struct Case {
        MonitorMode mode;
        std::vector<std::string> copies;  // files that hold the note afterwards (<name> for its name)
        bool stays;
        std::string log;     // a log with one line, and that line after its time
        std::string logged;
    };
    // One row per monitor answer: where the note's copies must end up, whether the original stays,
    // and the single log line expected.
    const Case cases[] = {
        {MonitorMode::Authorise, {"C:\\VARELO\\ENVIADAS\\" + day + "\\<name>", "C:\\VARELO\\nfces\\<name>"}, false, "", ""},
        {MonitorMode::Reject, {kProblems + "<name>"}, false, "C:\\VARELO\\problemas\\Rejeicao_03_2026.TXT",
         "<name>--Rejeicao: Valor total do pagamento difere do valor da nota"},
        {MonitorMode::ResendCfop, {kProblems + "<name>"}, false, kProblems + "CFOP_" + day + ".txt",
         "NFE 51 NFC-e com CFOP invalido"},
        {MonitorMode::ResendBcIcms, {kProblems + "<name>"}, false,
         kProblems + "Total da BC ICMS difere do somatorio dos itens_" + day + ".txt",
         "NFE 51 Total da BC ICMS difere do somatorio dos itens"},
        {MonitorMode::ResendCertificate, {kProblems + "<name>"}, false,
         kProblems + "Certificado Assinatura Data Validade_" + day + ".txt",
         "NFE 51 Certificado Assinatura Data Validade vencido em 01/01/2026"},
        {MonitorMode::ResendPending, {}, true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(tools::monitorModeName(c.mode));
        fresh();
        const std::string name = putNote(51, {2026, 3, 4, 8, 0, 0});
        // The written XML is kept so that each copy can be compared with it as text.
        const std::string xml = text(kFolder + name);
        monitor.setMode(c.mode);
        resend();
        // Only the pending answer leaves the note in the folder; every other answer in the table
        // moves it out.
        EXPECT_EQ(there(kFolder + name), c.stays);
        for (const auto& copy : c.copies) EXPECT_EQ(text(plat::Replace(copy, "<name>", name)), xml) << copy;
        if (!c.log.empty()) {
            const auto logged = lines(c.log);
            ASSERT_EQ(logged.size(), 1u);
            // The CFOP, BC ICMS and certificate logs carry a time prefix, which Mid from 21
            // (1-based) drops by skipping the first 20 characters; the Rejeicao log is compared
            // whole.
            const bool timed = plat::InStr(c.log, "Rejeicao_") == 0;
            EXPECT_EQ(timed ? plat::Mid(logged[0], 21) : logged[0], plat::Replace(c.logged, "<name>", name));
        }
        // Whatever the answer, Text1 shows the number of the note handled.
        EXPECT_EQ(sale->textBox("Text1", 0).text(), "NFCe:51");
        EXPECT_EQ(conta(), "4");
    }
}

TEST_F(Resend, ARejectedNoteLeavesTheMonitorsReadingWithTheReason) {
    const std::string name = putNote(51, {2026, 3, 4, 8, 0, 0});
    monitor.setMode(MonitorMode::Reject);
    resend();
    // A rejected note leaves exactly one reading file in the problems folder, named after the
    // clock's time.
    const auto copies = files::list(kProblems, "arquivo_nfe_*.ini");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], "arquivo_nfe_04-03-2026_10-00-00.ini");
    EXPECT_EQ(plat::LER_INI("SUPORTEN4", "RETORNO", kProblems + copies[0]),
              "Rejeicao: Valor total do pagamento difere do valor da nota");
    EXPECT_EQ(plat::LER_INI("Identificacao", "nNF", kProblems + copies[0]), "51");
    // The last command reads the note back from its place in the contingency folder, and the
    // copied file holds that reading with the rejection reason.
    EXPECT_EQ(monitor.commands().back(), "NFe.LerNFe(\"" + kFolder + name + "\")");
}

TEST_F(Resend, NetworkErrorsAreRetriedWhileTheServiceAnswersThenCopiedToProblems) {
    // For 0 and 3 retries each note gets retries + 2 sends (e.g. "3" gives 5 EnviarNFe commands),
    // with one line per send in both the network log and kErrors.
    for (const char* retries : {"0", "3"}) {
        SCOPED_TRACE(retries);
        fresh();
        resendSetup({{49, retries}});
        const std::string name = putNote(51, {2026, 3, 4, 8, 0, 0});
        const int before = sent();
        monitor.setMode(MonitorMode::SendFails);
        resend();
        const int tries = int(plat::ValInt(retries)) + 2;
        EXPECT_EQ(sent() - before, tries);
        EXPECT_TRUE(there(kFolder + name));  // stays, and a copy for support
        EXPECT_TRUE(there(kProblems + name));
        const auto network = lines(kProblems + "Erro Interno 10060_10054_10091_11004_40001032026.txt");
        ASSERT_EQ(int(network.size()), tries);
        EXPECT_EQ(plat::Mid(network[0], 21), "NFE 51 Erro Interno: 10054 - Conexao encerrada pelo servidor");
        EXPECT_EQ(int(lines(kErrors).size()), tries);
        EXPECT_EQ(conta(), "4");
    }
}

TEST_F(Resend, NothingIsSentNorResetWhenTheServiceIsDownOrUnreachable) {
    // In each of these modes the status check fails or gets no answer, so nothing is sent, the
    // note stays and CONTA remains at 2.
    for (MonitorMode mode : {MonitorMode::ServiceDown, MonitorMode::Offline, MonitorMode::Silent}) {
        SCOPED_TRACE(tools::monitorModeName(mode));
        fresh();
        const std::string name = putNote(51, {2026, 3, 4, 8, 0, 0});
        const int before = sent();
        monitor.setMode(mode);
        resend();
        EXPECT_EQ(sent(), before);
        EXPECT_TRUE(there(kFolder + name));
        EXPECT_EQ(conta(), "2");
    }
}

TEST_F(Resend, TheSwitchesDecideWhatRuns) {
    struct Case {
        const char* name;
        std::map<int, std::string> cells;
        // inZ sets the Z printing flag; checked means any monitor command was issued, and sent
        // means an EnviarNFe was.
        bool inZ, checked, sent;
    };
    // With 41 N, outside the Z only the count is set; inside the Z cell 48 decides whether the
    // service is checked and the note sent; with 44 N the service is checked but nothing is sent.
    const Case cases[] = {
        {"41 N: only the reset", {{41, "N"}}, false, false, false},
        {"41 N in the Z with 48 S", {{41, "N"}, {48, "S"}}, true, true, true},
        {"41 N in the Z with 48 N", {{41, "N"}, {48, "N"}}, true, false, false},
        {"44 N: checked, not sent", {{44, "N"}}, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        resendSetup(c.cells);
        const std::string name = putNote(51, {2026, 3, 4, 8, 0, 0});
        const size_t before = monitor.commands().size();
        const int sentBefore = sent();
        // Set in every case, so the Z state of one row never carries over to the next.
        ctx.authorisationFlag = c.inZ ? till::auth::ZPrinting : 0;
        resend();
        EXPECT_EQ(monitor.commands().size() > before, c.checked);
        EXPECT_EQ(sent() > sentBefore, c.sent);
        EXPECT_EQ(there(kFolder + name), !c.sent);
        EXPECT_EQ(conta(), "4");
    }
}

TEST_F(Resend, ANoteLeavesTheFolderOnlyOnceBothCopiesAreThere) {
    const std::string name = putNote(51, {2026, 3, 4, 8, 0, 0});
    // A folder sitting at the second copy's file path makes that write fail, so the note must stay
    // in the contingency folder although the copy under ENVIADAS was written.
    ASSERT_TRUE(files::makeFolders("C:\\VARELO\\nfces\\" + name));  // the second copy cannot be written
    resend();
    EXPECT_TRUE(there(kFolder + name));
    EXPECT_TRUE(there("C:\\VARELO\\ENVIADAS\\032026\\" + name));
}

TEST_F(Resend, OldestFirstAndStrangeNamesStayLogged) {
    // Against the 10:00 clock this note is 26 hours old and the only one past 24 hours; middle is
    // 14 hours old and recent 1 hour old.
    const std::string late = putNote(53, {2026, 3, 3, 8, 0, 0});      // 26 hours ago
    const std::string middle = putNote(51, {2026, 3, 3, 20, 0, 0});
    const std::string recent = putNote(52, {2026, 3, 4, 9, 0, 0});
    put(kFolder + "nota.xml", {"<nfeProc/>"});
    std::string wrongDigit = late;
    // Changes the last of the 44 key characters, 9 wrapping to 0, so the name still looks like a
    // key but fails the key check.
    wrongDigit[43] = wrongDigit[43] == '9' ? '0' : char(wrongDigit[43] + 1);
    put(kFolder + wrongDigit, {"<nfeProc/>"});
    resend();
    std::vector<std::string> order;
    for (const auto& c : monitor.commands())
        if (plat::InStr(c, "NFe.EnviarNFe(") == 1) order.push_back(plat::Mid(c, plat::InStr(c, "CONTINGENCIA\\") + 13, 44));
    // Notes go out by issue time, oldest first, rather than by number: 53, then 51, then 52.
    EXPECT_EQ(order, (std::vector<std::string>{plat::Left(late, 44), plat::Left(middle, 44), plat::Left(recent, 44)}));
    EXPECT_TRUE(there(kFolder + "nota.xml"));
    EXPECT_TRUE(there(kFolder + wrongDigit));
    const std::string errors = text(kErrors);
    EXPECT_TRUE(support::contains(errors, "nota.xml nao tem o nome de uma chave de acesso valida")) << errors;
    EXPECT_TRUE(support::contains(errors, wrongDigit + " nao tem o nome")) << errors;
    // Only the note past 24 hours gets the late line; 51, at 14 hours, gets none.
    EXPECT_TRUE(support::contains(errors, "NFE 53 emitida em contingencia em 03/03/2026 08:00:00, enviada depois de 24 horas"))
        << errors;
    EXPECT_FALSE(support::contains(errors, "NFE 51 emitida")) << errors;
    EXPECT_TRUE(there("C:\\VARELO\\ENVIADAS\\032026\\" + late));  // still sent
}

TEST_F(Resend, TheStatusLineWarnsWhileANoteIsOlderThanTwentyHours) {
    ctx.SETUP0.set(till::S0::TAX_REGIME, "1");
    putNote(51, {2026, 3, 3, 15, 0, 0});  // 19 hours before the test's 10:00
    // Puts the screen back in the free state in which the warning may replace the status line.
    auto freeScreen = [&] {
        sale->CUPOM_STATUS = till::cupom::LIVRE;
        sale->setLetreiro(till::status_text::CAIXA_LIVRE);
    };
    freeScreen();
    sale->onActivate();
    EXPECT_EQ(sale->LETREIRO, "CAIXA LIVRE");
    // 61 minutes later the 19-hour-old note is 20 hours and 1 minute old, past the twenty-hour
    // mark.
    clock.advanceMs(int64_t(61) * 60 * 1000);
    sale->onActivate();
    EXPECT_EQ(sale->LETREIRO, fiscal::kContingencyWarning);
    EXPECT_EQ(sale->statusShown(), till::StatusShown::Free);  // the screen still counts as free
    // A sale open: the status line is the sale's.
    sale->CUPOM_STATUS = till::cupom::ABERTO;
    sale->setLetreiro("VENDENDO");
    sale->calls.contingencyAgeWarning();
    EXPECT_EQ(sale->LETREIRO, "VENDENDO");
    // Sent: no more warning.
    resend();
    freeScreen();
    sale->calls.contingencyAgeWarning();
    EXPECT_EQ(sale->LETREIRO, "CAIXA LIVRE");
}

}  // namespace
}  // namespace fiscal_test
