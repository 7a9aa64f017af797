// Command round trips between the till's exchange and the monitor stand-in, in each mode.
#include "monitor/lib/monitor_standin.h"

#include <sstream>

#include "app/headless.h"
#include "app/script.h"
#include "fiscal/exchange_files.h"
#include "fiscal/fiscal_fixture.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "fiscal/sefaz_check.h"
#include "monitor/lib/monitor_note.h"
#include "peers/lib/in_process.h"
#include "platform/text.h"
#include "ui/toy_form.h"

namespace fiscal_test {
namespace {

using tools::MonitorMode;

class MonitorRoundTrip : public FiscalTest {
protected:
    // Every test starts with the request of note 42 already in place; tests that need another note
    // write a new one.
    MonitorRoundTrip() { request(42); }

    // The request INI of note `number`, as the builder writes it.
    void request(int number, const std::string& tpEmis = "") {
        std::vector<std::string> lines = {"[Identificacao]", "cUF=33", "Codigo=12", "Modelo=65", "Serie=1",
                                          "Numero=" + plat::Format(int64_t(number), "000000000")};
        // TPEmis is written only when an emission type is given, so the default request leaves it
        // out.
        if (!tpEmis.empty()) lines.push_back("TPEmis=" + tpEmis);
        for (const char* l : {"[Emitente]", "CNPJ=12345678000195", "[Total]", "ValorNota=10.00"}) lines.push_back(l);
        put(fiscal::cmd::kRequestFile, lines);
    }
    // Sends a command and waits for its answer, as every part of the till does.
    bool exchange(const std::string& command) {
        fiscal::sendCommand(ctx, command);
        return fiscal::CHECAR_SAINFE_TXT(ctx);
    }
    // The verdict is read for `number`, which must match the request written last.
    int emit(int number) {
        exchange(fiscal::cmd::CriarEnviarNFe(fiscal::cmd::Emission::Regime1));
        return fiscal::CONFERIR_RETORNO_SEFAZ(ctx, number);
    }
    std::string first() { return fiscal::answerFirstLine(ctx); }
    std::string value(const char* section, const char* key) { return fiscal::answerValue(ctx, section, key); }

    tools::MonitorStandIn monitor{clock, MonitorMode::Authorise, kMonitor};
    fiscal::ScopedPeer turns{monitor};
};

TEST_F(MonitorRoundTrip, AuthoriseGivesTheXmlTheDanfeReads) {
    const int64_t start = clock.ticksMs();
    EXPECT_EQ(emit(42), fiscal::sefaz::Authorised);
    // The virtual clock has not moved, so the answer was there at the first look.
    EXPECT_EQ(clock.ticksMs(), start);  // answered at once
    EXPECT_FALSE(plat::files::exists(kCommand));

    const std::string xml = fiscal::authorisedXmlPath(first());
    const std::string key = fiscal::accessKeyOf(xml);
    // The expected key is the 43 digits built from this request followed by the check digit that
    // keyCheckDigit computes from them.
    EXPECT_EQ(key, "3326031234567800019565001000000042100000012" + std::string(1, tools::keyCheckDigit(plat::Left(key, 43))));
    EXPECT_EQ(xml, "C:\\ACBRMON\\LOGS\\" + key + "-nfe.xml");
    EXPECT_EQ(fiscal::noteXmlPath(ctx, 42), xml);
    EXPECT_EQ(fiscal::protocolOf(ctx, 42), value("Envio", "NProt"));
    EXPECT_EQ(plat::Len(fiscal::protocolOf(ctx, 42)), 15);
    // Changing SETUP2 cell 20 to "13" leaves the protocol read for note 42 unchanged.
    setup2({{20, "13"}});
    EXPECT_EQ(fiscal::protocolOf(ctx, 42), value("Envio", "NProt"));

    // The DANFE's reading: the key between Id="NFe and the quote before "><ide>"; the QR text
    // from 17 characters after "<qrCode>".
    const std::string body = text(xml);
    const long id = plat::InStr(body, "Id=\"NFe");
    const long ide = plat::InStr(body, "\"><ide>");
    // `Id="NFe` is 7 characters long, so the key starts 7 after its position; if it is found at
    // 100 and the quote before "><ide>" at 151, Mid takes 44 characters from 107.
    EXPECT_EQ(plat::Mid(body, id + 7, ide - id - 7), key);
    const long qr = plat::InStr(body, "<qrCode>");
    // The DANFE skips 17 characters from the start of "<qrCode>", and the next 52 must be the
    // consultation address.
    EXPECT_EQ(plat::Mid(body, qr + 17, 52), "http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode?p=");
    EXPECT_NE(body.find("<nProt>" + fiscal::protocolOf(ctx, 42) + "</nProt>"), std::string::npos);
}

TEST_F(MonitorRoundTrip, RejectIsNotAuthorisedWithTheReasonInTheSefazBox) {
    monitor.setMode(MonitorMode::Reject);
    EXPECT_EQ(emit(42), fiscal::sefaz::NotAuthorised);
    // A refusal shows exactly one box, titled Sefaz, with the reason after the title.
    ASSERT_EQ(frontend.boxes.size(), 1u);
    EXPECT_TRUE(frontend.boxes[0].starts_with("Sefaz: Rejeicao: ")) << frontend.boxes[0];
    EXPECT_EQ(fiscal::emissionReason(ctx), value("Envio", "XMotivo"));
    EXPECT_EQ(fiscal::noteXmlPath(ctx, 42), "");
    // No XML is written to the monitor's log folder for a refused note.
    EXPECT_TRUE(plat::files::list("C:\\ACBRMON\\LOGS").empty());
}

TEST_F(MonitorRoundTrip, OfflineReportsConnectionErrorsButCreatesContingencyNotes) {
    monitor.setMode(MonitorMode::Offline);
    EXPECT_EQ(emit(42), fiscal::sefaz::MonitorError);
    // The first answer line is the error, and the second carries the network failure that
    // isNetworkError recognises.
    const auto lines = fiscal::answerLines(ctx);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(fiscal::isNetworkError(lines[1]));
    EXPECT_EQ(value("Envio", "XMotivo"), "");

    // While offline, no line of the status answer reports the service as up.
    exchange(fiscal::cmd::StatusServico());
    for (const auto& l : fiscal::answerLines(ctx)) EXPECT_EQ(l.find(fiscal::kServiceUp), std::string::npos);

    // The contingency request has TPEmis 9 and the emission type is set to 9 before the note is
    // only created, not sent.
    request(42, "9");
    exchange(fiscal::cmd::SetFormaEmissao(9));
    EXPECT_EQ(first(), "OK:");
    exchange(fiscal::cmd::CriarNFe(true));
    const std::string xml = fiscal::createdXmlPath(ctx, fiscal::answerLines(ctx, 100));
    ASSERT_FALSE(xml.empty());
    // Character 35 of the key, counted from 1, holds the emission type.
    EXPECT_EQ(plat::Mid(fiscal::accessKeyOf(xml), 35, 1), "9");  // emission type: offline contingency
    EXPECT_TRUE(plat::files::isFile(xml));
    EXPECT_EQ(text(xml).find("<nProt>"), std::string::npos);
}

TEST_F(MonitorRoundTrip, DuplicateRefusesTheNumberWithItsKeyThenAuthorisesTheNext) {
    monitor.setMode(MonitorMode::Duplicate);
    EXPECT_EQ(emit(42), fiscal::sefaz::MonitorError);
    const std::string reason = fiscal::emissionReason(ctx);
    // The prefix "Rejeicao: Duplicidade de NF-e [chNFe:" is 37 characters long, so the 44-digit
    // key starts at character 38.
    EXPECT_EQ(plat::Left(reason, 37), "Rejeicao: Duplicidade de NF-e [chNFe:");
    const std::string key = plat::Mid(reason, 38, 44);
    EXPECT_EQ(plat::DigitsOnly(key), key);
    // Characters 26 to 34 of the key hold the nine-digit note number.
    EXPECT_EQ(plat::Mid(key, 26, 9), "000000042");

    // The mode is still Duplicate, yet the next number is authorised, so only the number sent
    // first is treated as a duplicate.
    request(43);
    EXPECT_EQ(emit(43), fiscal::sefaz::Authorised);
}

TEST_F(MonitorRoundTrip, SilentNeverAnswers) {
    monitor.setMode(MonitorMode::Silent);
    const int64_t start = clock.ticksMs();
    EXPECT_EQ(emit(42), fiscal::sefaz::NotAuthorised);
    // The till waits exactly kAnswerWaitMs of virtual time before it gives up.
    EXPECT_EQ(clock.ticksMs() - start, fiscal::kAnswerWaitMs);
    // The Sefaz box shows no reason, because no answer was read.
    EXPECT_EQ(frontend.boxes, std::vector<std::string>{"Sefaz: "});
    EXPECT_TRUE(plat::files::exists(kCommand));
    EXPECT_TRUE(monitor.commands().empty());

    // The command left in the folder is answered at the next wait, once the monitor serves again.
    monitor.setMode(MonitorMode::Authorise);  // the monitor comes back and takes the waiting command
    EXPECT_TRUE(fiscal::CHECAR_SAINFE_TXT(ctx));
    EXPECT_EQ(monitor.answered(), 1);
}

TEST_F(MonitorRoundTrip, ALateAnswerIsNotReadAndTheNextCommandDeletesIt) {
    // The delay outlasts the till's wait, so the exchange reports no answer.
    monitor.setDelayMs(25000);
    EXPECT_FALSE(exchange(fiscal::cmd::StatusServico()));
    clock.advanceMs(5000);
    // Five more seconds pass; the monitor's poll then writes the late answer into the folder.
    monitor.poll();
    EXPECT_TRUE(plat::files::exists(kAnswer));
    // Sending the next command deletes the stale answer before it can be taken as the new one.
    fiscal::sendCommand(ctx, fiscal::cmd::SetFormaEmissao(1));
    EXPECT_FALSE(plat::files::exists(kAnswer));
}

TEST_F(MonitorRoundTrip, QueriesCancellationsAndVoidingInEachMode) {
    ASSERT_EQ(emit(42), fiscal::sefaz::Authorised);
    const std::string key = fiscal::accessKeyOf(fiscal::authorisedXmlPath(first()));

    exchange(fiscal::cmd::StatusServico());
    EXPECT_EQ(first(), "OK: Servico em Operacao");
    EXPECT_EQ(value("Status", "XMotivo"), "Servico em Operacao");

    exchange(fiscal::cmd::ConsultarNFe(key + "-nfe.xml"));
    EXPECT_EQ(value("CONSULTA", "XMotivo"), "Autorizado o uso da NF-e");
    // A key of forty-four ones is unknown to the authority.
    exchange(fiscal::cmd::ConsultarNFe(std::string(44, '1') + "-nfe.xml"));
    EXPECT_EQ(value("CONSULTA", "XMotivo"), "Rejeicao: NF-e nao consta na base de dados da SEFAZ");

    exchange(fiscal::cmd::CANCELARNFE(key, "CLIENTE DESISTIU"));
    EXPECT_EQ(value("CANCELAMENTO", "XMotivo"), "Evento registrado e vinculado a NF-e");
    EXPECT_FALSE(value("CANCELAMENTO", "NProt").empty());

    const auto voiding = fiscal::cmd::InutilizarNFe("12345678000195", "DEFEITO O MICRO", "26", "65", "1", "10", "10");
    exchange(voiding);
    EXPECT_NE(value("INUTILIZACAO", "XMotivo").find("Inutilizacao de numero"), std::string::npos);

    // In Duplicate mode, voiding the same range again is refused as a repeated request.
    monitor.setMode(MonitorMode::Duplicate);
    exchange(voiding);
    EXPECT_NE(first().find("ERRO: Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao"),
              std::string::npos);

    monitor.setMode(MonitorMode::Reject);
    exchange(fiscal::cmd::CANCELARNFE(key, "CLIENTE DESISTIU"));
    EXPECT_TRUE(value("CANCELAMENTO", "XMotivo").starts_with("Rejeicao:"));
    exchange(voiding);
    EXPECT_TRUE(value("INUTILIZACAO", "XMotivo").starts_with("Rejeicao:"));

    monitor.setMode(MonitorMode::Offline);
    // Offline, each kind of command answers with an error line whose second line is a network
    // error.
    for (const auto& command : {fiscal::cmd::ConsultarNFe(key + "-nfe.xml"), fiscal::cmd::CANCELARNFE(key, "X"), voiding}) {
        exchange(command);
        EXPECT_TRUE(fiscal::isErrorLine(first())) << command;
        EXPECT_TRUE(fiscal::isNetworkError(fiscal::answerLines(ctx).at(1))) << command;
    }
}

TEST_F(MonitorRoundTrip, ContingencyResendInEachMode) {
    request(42, "9");
    exchange(fiscal::cmd::CriarNFe(false));
    const std::string created = fiscal::createdXmlPath(ctx, fiscal::answerLines(ctx));
    // The created XML is copied into the till's contingency folder, and each resend goes from
    // there.
    const std::string sent = "C:\\VARELO\\CONTINGENCIA\\" + plat::fileNameOf(created);
    EXPECT_TRUE(plat::files::makeFolders("C:\\VARELO\\CONTINGENCIA"));
    ASSERT_TRUE(plat::files::copy(created, sent));

    monitor.setMode(MonitorMode::Offline);
    exchange(fiscal::cmd::EnviarNFeResend(sent));
    EXPECT_EQ(value("Envio", "XMotivo"), "");
    EXPECT_TRUE(fiscal::isNetworkError(fiscal::answerLines(ctx).at(1)));

    monitor.setMode(MonitorMode::Reject);
    exchange(fiscal::cmd::EnviarNFeResend(sent));
    EXPECT_TRUE(value("Envio", "XMotivo").starts_with("Rejeicao:"));
    exchange(fiscal::cmd::LerNFe(sent));
    EXPECT_EQ(value("infNFe", "ID"), "NFe" + fiscal::accessKeyOf(sent));

    monitor.setMode(MonitorMode::Authorise);
    exchange(fiscal::cmd::EnviarNFeTool(sent));
    EXPECT_EQ(value("RETORNO", "XMotivo"), "Autorizado o uso da NF-e");
    EXPECT_EQ(value("Envio", "XMotivo"), "Autorizado o uso da NF-e");
    // The protocol is written into the monitor's own created file, not only into the copy that was
    // sent.
    EXPECT_NE(text(created).find("<nProt>"), std::string::npos);  // the monitor's copy now holds the protocol
}

TEST_F(MonitorRoundTrip, BadCommandsAndPathsOutsideTheRoot) {
    exchange("NFe.Qualquer(\"x\")");
    EXPECT_TRUE(first().starts_with("ERRO: Comando nao reconhecido"));
    // A path outside the root is answered as a missing file.
    exchange("NFE.CriarEnviarNFe (\"/etc/passwd\",1,1,1)");
    EXPECT_TRUE(first().starts_with("ERRO: Arquivo nao encontrado"));
    exchange(fiscal::cmd::LerNFe("/etc/hostname"));
    EXPECT_TRUE(first().starts_with("ERRO:"));
    // Five raw bytes, one of them a zero, make a command that cannot be read; the monitor still
    // answers it with an error.
    EXPECT_TRUE(plat::files::writeBytes(kCommand, std::string("\x00\xff\x01(\"", 5)));
    EXPECT_TRUE(fiscal::CHECAR_SAINFE_TXT(ctx));
    EXPECT_TRUE(first().starts_with("ERRO:"));
    // Each of the four bad commands got an answer.
    EXPECT_EQ(monitor.answered(), 4);
}

TEST(MonitorNote, KeyCheckDigit) {
    EXPECT_EQ(tools::keyCheckDigit("3324011234567800019565001000000123100000012"), '5');
}

TEST(MonitorModes, Names) {
    for (auto m : {MonitorMode::Authorise, MonitorMode::Reject, MonitorMode::Offline, MonitorMode::Duplicate,
                   MonitorMode::Silent})
        EXPECT_EQ(tools::monitorModeByName(tools::monitorModeName(m)), m);
    // Names are matched whatever their case, but "authorize" is not a mode name.
    EXPECT_EQ(tools::monitorModeByName("REJECT"), MonitorMode::Reject);
    EXPECT_FALSE(tools::monitorModeByName("authorize"));
}

TEST(MonitorModes, EveryModeByNameAndInScriptsAlsoAsASequence) {
    // Walks every value from the first mode up to Loop, so every mode up to Loop must have a name
    // that reads back.
    for (int i = 0; i <= static_cast<int>(MonitorMode::Loop); ++i) {
        const auto m = static_cast<MonitorMode>(i);
        EXPECT_EQ(tools::monitorModeByName(tools::monitorModeName(m)), m) << i;
        EXPECT_TRUE(app::isMonitorMode(tools::monitorModeName(m))) << tools::monitorModeName(m);
    }
    EXPECT_EQ(tools::monitorSequenceByName("offline,offline,authorise"),
              (std::vector<MonitorMode>{MonitorMode::Offline, MonitorMode::Offline, MonitorMode::Authorise}));
    // An empty sequence, a trailing or leading comma and an unknown name are each refused as a
    // whole.
    for (const char* bad : {"", "offline,", "offline,crash", ",authorise"}) {
        EXPECT_FALSE(tools::monitorSequenceByName(bad)) << bad;
        EXPECT_FALSE(app::isMonitorMode(bad)) << bad;
    }
    EXPECT_TRUE(app::isMonitorMode("lost,authorise"));
}

TEST(HeadlessPeer, ScriptLineChangesTheModeOfTheInProcessMonitor) {
    std::istringstream script("peer monitor reject\npeer monitor silent\npeer monitor offline,authorise\n");
    std::ostringstream out, err;
    std::vector<std::string> seen;
    const int status = app::runHeadless({}, script, out, err, [&](app::Services& s) {
        auto& peers = tools::attachStandIns(s);
        auto set = s.monitorMode;
        s.monitorMode = [&, set](const std::string& mode) {
            set(mode);
            seen.push_back(tools::monitorModeName(peers.monitor.mode()));
        };
        s.keep(std::make_unique<toy::ToyForm>(s.ui)).show();
    });
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(seen, (std::vector<std::string>{"reject", "silent", "offline"}));
}

// The authority cancels only a note it authorised, and only once.
TEST_F(MonitorRoundTrip, ACancellationOnlyOfAnAuthorisedNoteAndOnce) {
    struct Step {
        std::string key;
        const char* cStat;
    };
    ASSERT_EQ(emit(43), fiscal::sefaz::Authorised);
    const std::string key = fiscal::accessKeyOf(fiscal::authorisedXmlPath(first()));
    // An unknown key and a garbled one both get 217, the authorised key gets 135 the first time
    // and 218 when cancelled again.
    for (const auto& s : {Step{std::string(44, '1'), "217"}, Step{"garbled", "217"}, Step{key, "135"}, Step{key, "218"}}) {
        exchange(fiscal::cmd::CANCELARNFE(s.key, "CLIENTE DESISTIU"));
        EXPECT_EQ(value("CANCELAMENTO", "CStat"), s.cStat) << s.key;
    }
    // The reason checked here is the one given for the second cancellation, the last step.
    EXPECT_EQ(value("CANCELAMENTO", "XMotivo"), "Rejeicao: NF-e ja esta cancelada na base de dados da SEFAZ");
}

}  // namespace
}  // namespace fiscal_test
