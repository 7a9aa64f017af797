// The number maintenance tools of the panel Frame2 and the number pass of the Z, against the
// monitor stand-in playing the authority.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <optional>

#include "fiscal/exchange_peers.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "platform/paths.h"
#include "fiscal_fixture.h"
#include "monitor/lib/monitor_standin.h"
#include "platform/database.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_checks.h"
#include "procedures/number_tools_pass.h"
#include "fiscal/nfce_counter.h"
#include "procedures/number_tools_voiding.h"
#include "core/setup_index.h"
#include "sale/aberto.h"

namespace fiscal_test {
namespace {

using tools::MonitorMode;
namespace nt = fiscal::numbers;

// CNPJ digits matching the SETUP0 value the fixture sets; every key built here carries them.
constexpr const char* kCnpj = "12345678000195";
// kVoidedList gets one line per voided number; kRunLog is the log a voiding run writes for series
// 1 on the test day.
constexpr const char* kVoidedList = "C:\\varelo\\INUTILIZACAO\\INUTILIZACAO.TXT";
const std::string kRunLog = "C:\\VARELO\\INUTILIZACAO\\12345678000195_SERIE_1_EM_04_03_2026.TXT";

// DIGITO_DA_CHAVE gives the check digit of a 43-digit string as text, and "" for text with a
// non-digit or for empty text; toolAccessKey builds the full 44-character key from yyMM, CNPJ,
// series and number.
TEST(NumberKey, CheckDigitAndToolKey) {
    const std::pair<const char*, const char*> digits[] = {
        {"3324011234567800019565001000000123100000012", "5"},
        {"12A4", ""},
        {"", ""},
        {"2221062363654100029765001000583960100583961", "0"},
    };
    for (auto [text, digit] : digits) EXPECT_EQ(nt::DIGITO_DA_CHAVE(text), digit) << text;
    // The two keys differ only in the nine-digit number field; both use the code 00000012 and end
    // in the same check digit.
    EXPECT_EQ(nt::toolAccessKey("2503", kCnpj, 1, 5), "33250312345678000195650010000000051000000120");
    EXPECT_EQ(nt::toolAccessKey("2503", kCnpj, 1, 10), "33250312345678000195650010000000101000000120");
}

class NumberTools : public FiscalTest {
protected:
    NumberTools() {
        setup2({{42, "1"}});
        ctx.SETUP0.set(till::S0::CNPJ, "12.345.678/0001-95");
        sale = &ctx.form<till::ABERTO>();
        fresh(MonitorMode::Authorise);
    }
    void type(const char* box, int index, const std::string& text) { sale->textBox(box, index).setText(text); }
    void click(const char* button, int index = -1) { sale->button(button, index).onClick(); }
    // Each call is one run: it opens the panel, fills the series, first and last boxes, and
    // presses the first Command1.
    void voidRange(const std::string& first, const std::string& last, const std::string& series = "1") {
        sale->at("Image7").onDblClick();
        type("Text4", -1, series);
        type("Text2", 0, first);
        type("Text2", 1, last);
        click("Command1", 0);
    }
    // A note's XML named by the key of `number` in `folder`, last written at `when`.
    void noteFile(const std::string& folder, int64_t number, const plat::DateTime& when, int64_t series = 1,
                  const std::string& firstLine = "<nfeProc/>", char emission = '1') {
        // The key is built for the month of `when`, so a file dated in another month carries that
        // month's yyMM.
        std::string key = nt::toolAccessKey(plat::Format(when, "yyMM"), kCnpj, series, number);
        // Overwrites the character right after the number field, letting a note be filed under
        // emission '9' as well as '1'.
        key[34] = emission;
        const std::string path = folder + "\\" + key + "-nfe.xml";
        // The second line repeats the key in the Id, so a reader that takes the key from the
        // contents finds the same one as in the name.
        put(path, {firstLine, "<infNFe Id=\"NFe" + key + "\">"});
        // Only year, month, day and hour are set; tm_isdst = -1 lets mktime settle daylight saving
        // for local time.
        std::tm local{};
        local.tm_year = when.year - 1900;
        local.tm_mon = when.month - 1;
        local.tm_mday = when.day;
        local.tm_hour = when.hour;
        local.tm_isdst = -1;
        // Access and modification times are both set to that hour, so file dates follow `when` and
        // not the moment the file was written.
        const timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, plat::mapPath(path)->c_str(), times, 0), 0);
    }
    // The monitor authorises note `number` sent with numeric code `code`.
    void authorised(int64_t number, const char* code) {
        put(fiscal::cmd::kRequestFile, {"[Identificacao]", "cUF=33", std::string("Codigo=") + code, "Modelo=65", "Serie=1",
                                        "Numero=" + plat::Format(number, "000000000"), "[Emitente]",
                                        std::string("CNPJ=") + kCnpj, "[Total]", "ValorNota=10.00"});
        fiscal::sendCommand(ctx, fiscal::cmd::CriarEnviarNFe(fiscal::cmd::Emission::Regime1));
        ASSERT_TRUE(fiscal::CHECAR_SAINFE_TXT(ctx));
        ASSERT_TRUE(plat::InStr(fiscal::answerFirstLine(ctx), "OK:") == 1) << fiscal::answerFirstLine(ctx);
    }
    std::string boxes() const {
        std::string all;
        for (const auto& b : frontend.boxes) all += (all.empty() ? "" : "|") + b;
        return all;
    }
    // The n-th quoted argument of a command (from 0).
    static std::string argument(const std::string& command, int n) {
        // Finds the first quote; each step skips past the closing quote of the current argument to
        // the next opening quote, e.g. n = 2 on X("a","b","c") gives c; too few quotes give "".
        size_t open = command.find('"');
        for (int i = 0; i < n && open != std::string::npos; ++i) open = command.find('"', command.find('"', open + 1) + 1);
        return open == std::string::npos ? "" : command.substr(open + 1, command.find('"', open + 1) - open - 1);
    }

    // A case of a table: a new monitor stand-in (no memory), no voiding, sent or contingency
    // files, no boxes noted.
    void fresh(MonitorMode mode, const plat::DateTime& now = support::kTestDay) {
        turns.reset();
        standIn.emplace(clock, mode, kMonitor);
        turns.emplace(*standIn);
        for (const char* folder : {nt::kVoidingFolder, nt::kSentFolder, nt::kContingencyFolder, "C:\\VARELO\\DADOS"})
            std::filesystem::remove_all(*plat::mapPath(folder));
        fiscal::clearExchangeFiles(ctx);
        // DADOS was removed along with the note folders, so it is made again, empty.
        EXPECT_TRUE(plat::files::makeFolders("C:\\VARELO\\DADOS"));
        frontend.boxes.clear();
        clock.setNow(now);
    }
    std::vector<std::string> commands() const { return standIn->commands(); }

    // Both are optional so that fresh() can rebuild them; standIn is declared first, so it
    // outlives turns at teardown.
    std::optional<tools::MonitorStandIn> standIn;
    std::optional<fiscal::ScopedPeer> turns;
    till::ABERTO* sale = nullptr;
};

TEST_F(NumberTools, PanelShowsOnDoubleClickAndSairHidesIt) {
    EXPECT_FALSE(sale->at("Frame2").visible());
    sale->at("Image7").onDblClick();
    EXPECT_TRUE(sale->at("Frame2").visible());
    EXPECT_EQ(sale->at("Frame2").text(), " Inutilizar faixa de números ");
    EXPECT_EQ(sale->textBox("Text4").text(), "1");  // the series of SETUP2[42] while the box reads 0
    type("Text4", -1, "7");
    // Moving focus away from Text4 keeps the typed 7.
    sale->textBox("Text2", 1).setFocus();
    EXPECT_EQ(sale->textBox("Text4").text(), "7");
    click("Command1", 1);
    EXPECT_FALSE(sale->at("Frame2").visible());
    EXPECT_FALSE(sale->at("Text4").visible());
}

TEST_F(NumberTools, RangeVoiding) {
    struct Case {
        const char* name;
        MonitorMode mode;
        const char *first, *last, *series;
        int runs, commands, voided;
        const char* logHas;  // "" when no run log is written
        const char* box;     // "" when no message
        // A number filed in the contingency folder before the runs; 0 files none.
        int64_t contingency = 0;
    };
    // runs is how often the same range is voided, commands the monitor commands expected, and
    // voided the lines in the list; e.g. "contingency number" issues 2 commands because 11 is held
    // in contingency and only logged.
    const Case cases[] = {
        {"10 to 12", MonitorMode::Authorise, "10", "12", "1", 1, 3, 3, "Inutilizacao de numero homologado - Protocolo: 133", ""},
        {"voided before", MonitorMode::Authorise, "10", "10", "1", 2, 2, 2, "já inutilizado antes: ERRO: Rejeicao: Ja existe", ""},
        {"refused", MonitorMode::Reject, "10", "11", "1", 1, 2, 0, "numero 11 - RECUSADO: Rejeicao:", ""},
        {"silent", MonitorMode::Silent, "10", "12", "1", 1, 0, 0, "numeros 10 a 12 - NÃO INUTILIZADO: SEM RESPOSTA DO MONITOR", ""},
        {"throttle voids after the wait", MonitorMode::Throttle, "10", "10", "1", 1, 2, 1, "ERRO: Consumo Indevido - Inutilizacao - numero 10 AGUARDANDO 04/03/2026 10:00:01", ""},
        {"throttle-always ends", MonitorMode::ThrottleAlways, "10", "12", "1", 1, 4, 0, "numeros 10 a 12 - NÃO INUTILIZADO: SEFAZ RECUSANDO", ""},
        {"empty boxes", MonitorMode::Authorise, "", "", "1", 1, 0, 0, "", nt::kWrongNumbers},
        {"first above last", MonitorMode::Authorise, "12", "10", "1", 1, 0, 0, "", nt::kWrongNumbers},
        {"bad series", MonitorMode::Authorise, "10", "12", "1;", 1, 0, 0, "", nt::kWrongSeries},
        {"contingency number", MonitorMode::Authorise, "10", "12", "1", 1, 2, 2, "numero 11 - NÃO INUTILIZADO: o XML", "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.mode);
        if (c.contingency) noteFile(nt::kContingencyFolder, c.contingency, clock.now());
        const int64_t start = clock.ticksMs();
        for (int i = 0; i < c.runs; ++i) voidRange(c.first, c.last, c.series);
        EXPECT_EQ(int(commands().size()), c.commands) << text(kRunLog);
        // Argument order puts year 26, model 65 and series 1 in every command.
        for (const auto& command : commands()) EXPECT_NE(command.find(",\"26\",\"65\",\"1\","), std::string::npos) << command;
        EXPECT_EQ(int(support::fileLines(kVoidedList).size()), c.voided);
        if (c.voided) {
            // In every row that voids something, the first line is for number 10.
            EXPECT_EQ(support::fileLines(kVoidedList)[0], "CNPJ:12345678000195 Série: 1 Número: 10 inutilizado.");
        }
        if (*c.logHas) {
            EXPECT_TRUE(support::contains(text(kRunLog), c.logHas)) << text(kRunLog);
        } else {
            // Rows refused before any command reach the monitor write no run log.
            EXPECT_FALSE(plat::files::exists(kRunLog));
        }
        // Expected boxes: none, or exactly one with the row's message after the fixed prefix.
        EXPECT_EQ(boxes(), *c.box ? std::string("Quelmar Sistemas: ") + c.box : "");
        // Measured on the test clock: no run waits longer than kRefusalWaitsPerRun + 1 refusal
        // waits, so the throttled rows end.
        EXPECT_LE(clock.ticksMs() - start, (nt::kRefusalWaitsPerRun + 1) * nt::kRefusalWaitMs);
        // After a single run that reached the monitor, Text3 shows the run log's path.
        if (c.commands && c.runs == 1) {
            EXPECT_EQ(sale->textBox("Text3").text(), kRunLog);
        }
    }
}

TEST_F(NumberTools, RangeVoidingCommandAndTheVoidedNumberRefusedLater) {
    voidRange("10", "10");
    ASSERT_EQ(commands().size(), 1u);
    // Arguments in order: CNPJ, reason, year, model, series, first number, last number.
    EXPECT_EQ(commands()[0], "NFE.InutilizarNFe(\"12345678000195\",\"DEFEITO O MICRO\",\"26\",\"65\",\"1\",\"10\",\"10\")");
    put(fiscal::cmd::kRequestFile, {"[Identificacao]", "Codigo=12", "Modelo=65", "Serie=1", "Numero=000000010",
                                    "[Emitente]", std::string("CNPJ=") + kCnpj, "[Total]", "ValorNota=1.00"});
    fiscal::sendCommand(ctx, fiscal::cmd::CriarEnviarNFe(fiscal::cmd::Emission::Regime1));
    ASSERT_TRUE(fiscal::CHECAR_SAINFE_TXT(ctx));
    EXPECT_EQ(fiscal::emissionReason(ctx), "Rejeicao: NF-e ja esta inutilizada na Base de dados da SEFAZ");
    // An authorised number is not voided.
    authorised(20, "12");
    voidRange("20", "20");
    EXPECT_TRUE(support::contains(text(kRunLog), "numero 20 - RECUSADO: Rejeicao: Um numero da faixa ja foi utilizado"));
}

TEST_F(NumberTools, ThrottleWaitEndsWithSair) {
    standIn->setMode(MonitorMode::ThrottleAlways);
    sale->at("Image7").onDblClick();
    type("Text2", 0, "10");
    type("Text2", 1, "11");
    // "Sair" once the first refusal is in: taken during the wait that follows.
    bool posted = false;
    // Posts a click on Sair once, when the first refusal has arrived; `posted` stays true
    // afterwards, so there is never a second click.
    FnPeer operatorAtTheTill([&] {
        if (!posted && commands().size() == 1) ui.postClick(sale->button("Command1", 1));
        posted = posted || commands().size() == 1;
    });
    fiscal::ScopedPeer turn(operatorAtTheTill);
    const int64_t start = clock.ticksMs();
    click("Command1", 0);
    // The wait ended in under 10 s of test clock, and no second command went out.
    EXPECT_LT(clock.ticksMs() - start, 10000);
    EXPECT_EQ(commands().size(), 1u);
    EXPECT_TRUE(support::contains(text(kRunLog), "numeros 10 a 11 - NÃO INUTILIZADO: INTERROMPIDO PELO OPERADOR"));
    EXPECT_TRUE(sale->at("Frame2").visible());  // Sair ended the wait, not the panel
}

TEST_F(NumberTools, NumberPass) {
    struct File {
        int dayOffset;  // -1 yesterday, 0 today
        int64_t number;
        int64_t series = 1;
        const char* folder = "";  // "" the sent folder of its day
    };
    struct Case {
        const char* name;
        std::vector<File> files;
        std::vector<std::string> voided;  // "number/yy" of each command
        const char* logHas = "";
        MonitorMode mode = MonitorMode::Authorise;
        plat::DateTime now = support::kTestDay;
    };
    // Gaps between the numbers sent on the same day are voided, and the year follows that day: 10,
    // 12 yesterday and 20, 22 today give 11 and 21, while the last day of a year gives 6/25.
    const Case cases[] = {
        {"yesterday 10 11 14", {{-1, 10}, {-1, 11}, {-1, 14}}, {"12/26", "13/26"}},
        {"one file", {{-1, 10}}, {}},
        {"no file", {}, {}},
        {"another series ignored", {{-1, 10}, {-1, 12, 2}, {-1, 11}}, {}},
        {"yesterday and today", {{-1, 10}, {-1, 12}, {0, 20}, {0, 22}}, {"11/26", "21/26"}},
        {"a gap in CONTINGENCIA kept", {{-1, 10}, {-1, 14}, {-1, 12, 1, nt::kContingencyFolder}}, {"11/26", "13/26"},
         "numero 12 - NÃO INUTILIZADO: o XML"},
        {"a month boundary", {{-1, 5}, {-1, 7}}, {"6/25"}, "", MonitorMode::Authorise, {2026, 1, 1, 10, 0, 0}},
        {"silent", {{-1, 10}, {-1, 14}, {0, 20}, {0, 22}}, {}, "numeros 11 a 13 - NÃO INUTILIZADO: SEM RESPOSTA DO MONITOR",
         MonitorMode::Silent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh(c.mode, c.now);
        for (const File& f : c.files) {
            // Each file is dated one hour before the clock time on its day, which keeps today's
            // files within today.
            const plat::DateTime day = clock.now().plusDays(f.dayOffset).plusMillis(-3600000);
            noteFile(*f.folder ? f.folder : nt::sentFolderOf(day), f.number, day, f.series);
        }
        sale->calls.INUTILIZAR_NOTAS_NAO_ENVIADAS();
        std::vector<std::string> voided;
        // Argument 5 is the first number and argument 2 the year, giving "number/yy".
        for (const auto& command : commands()) voided.push_back(argument(command, 5) + "/" + argument(command, 2));
        EXPECT_EQ(voided, c.voided);
        if (*c.logHas) {
            EXPECT_TRUE(support::contains(text(nt::kVoidingFolder + std::string("\\12345678000195_SERIE_1_EM_") +
                                                           plat::Format(clock.now(), "dd_mm_yyyy") + ".TXT"),
                                                      c.logHas));
        }
        // The screen ends on the same message in every case, with or without files.
        EXPECT_EQ(sale->LETREIRO, "QUASE TERMINANDO....");
    }
}

TEST_F(NumberTools, Query) {
    struct Case {
        const char* name;
        const char *aamm, *first, *last;
        MonitorMode mode;
        int commands;
        std::vector<std::string> lines;  // of the status file, with KEY(n) for the key of n
        const char* box = "";
    };
    // 42 is sent with code 12, which matches the tool's fixed code, but 44 is sent with 99; the
    // query by the tool's key for 44 therefore misses and is repeated with real44.
    authorised(42, "12");
    authorised(44, "99");
    const std::string real44 = fiscal::accessKeyOf(fiscal::authorisedXmlPath(fiscal::answerFirstLine(ctx)));
    // Keys built by the tool for 2603, with its fixed numeric code.
    auto key = [this](int64_t n) { return nt::toolAccessKey("2603", kCnpj, 1, n) + "-nfe.xml"; };
    const Case cases[] = {
        {"AAMM 241", "241", "42", "42", MonitorMode::Authorise, 0, {}, nt::kWrongAamm},
        {"month 13", "2613", "42", "42", MonitorMode::Authorise, 0, {}, nt::kWrongAamm},
        {"first 0", "2603", "0", "42", MonitorMode::Authorise, 0, {}, nt::kWrongNumbers},
        {"authorised", "2603", "42", "42", MonitorMode::Authorise, 1, {key(42) + " NProt:"}},
        {"not found", "2603", "43", "43", MonitorMode::Authorise, 1,
         {key(43) + " S:001 N:000000043 Rejeicao: NF-e nao consta na base de dados da SEFAZ"}},
        {"the real key next", "2603", "44", "44", MonitorMode::Authorise, 2, {real44 + "-nfe.xml NProt:"}},
        {"loop stops", "2603", "42", "43", MonitorMode::Loop, 2,
         {key(42) + " Rejeicao: Codigo Numerico", key(43) + " Rejeicao: Codigo Numerico"}},
    };
    const std::string status = "c:\\varelo\\dados\\status_nf_serie_001_04_03_26.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)plat::files::remove(status);
        frontend.boxes.clear();
        standIn->setMode(c.mode);
        const size_t before = commands().size();
        sale->at("Image7").onDblClick();
        type("Text2", 2, c.first);
        type("Text2", 3, c.last);
        type("Text2", 4, c.aamm);
        click("Command3");
        EXPECT_EQ(int(commands().size() - before), c.commands);
        const auto lines = support::fileLines(status);
        ASSERT_EQ(lines.size(), c.lines.size());
        // A line only has to begin with the expected text; the rest, such as protocol numbers, may
        // vary.
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(c.lines[i])) << lines[i];
        EXPECT_EQ(boxes(), *c.box ? std::string("Quelmar Sistemas: ") + c.box : "");
    }
    ASSERT_EQ(commands().size(), 8u);  // two emissions, then the queries
    // Commands 4 and 5 are the "the real key next" row: first the tool's key, then the authorised
    // key.
    EXPECT_EQ(commands()[4], "NFe.ConsultarNFe(\"" + key(44) + "\")");
    EXPECT_EQ(commands()[5], "NFe.ConsultarNFe(\"" + real44 + "-nfe.xml\")");
}

TEST_F(NumberTools, KeyList) {
    sale->at("Image7").onDblClick();
    type("Text2", 2, "10");
    type("Text2", 3, "11");
    type("Text2", 4, "2503");
    // Writes one key file name per number from 10 to 11 for 2503, without sending any command.
    click("Command5");
    EXPECT_EQ(support::fileLines("C:\\VARELO\\DADOS\\CHAVES\\CHAVES.TXT"),
              (std::vector<std::string>{"33250312345678000195650010000000101000000120.xml",
                                        "33250312345678000195650010000000111000000128.xml"}));
    EXPECT_TRUE(commands().empty());
}

TEST_F(NumberTools, XmlResendSendsOnlyContingencyFilesNotAuthorised) {
    const std::string folder = "c:\\quelmar\\serie1";
    // Only 10 is sent: 11 has emission '1', and 12, although '9', already holds a protocol.
    noteFile(folder, 10, clock.now(), 1, "<nfeProc/>", '9');
    noteFile(folder, 11, clock.now(), 1, "<nfeProc/>", '1');
    noteFile(folder, 12, clock.now(), 1, "<nfeProc><nProt>1</nProt>", '9');
    sale->at("Image7").onDblClick();
    click("Command2");
    ASSERT_EQ(commands().size(), 1u);
    EXPECT_TRUE(support::contains(commands()[0], "serie1\\3326031234567800019565001000000010900000012"));
    // One line in the occurrences file and two entries in List11 for the three files.
    EXPECT_EQ(support::fileLines(folder + "\\ocorrencias.txt").size(), 1u);
    EXPECT_EQ(sale->listBox("List11").listCount(), 2);
    EXPECT_EQ(boxes(), "Quelmar Sistemas: ACABEI.");
}

TEST_F(NumberTools, TableRebuild) {
    const std::string mdb = "c:\\varelo\\DADOS\\nfces_faltantes.mdb";
    sale->at("Image7").onDblClick();
    frontend.answers.push_back(ui::Answer::Yes);
    click("Command6");  // no database: a message, nothing made
    EXPECT_TRUE(support::contains(boxes(), "Nada foi alterado."));
    {
        auto db = plat::Database::open(mdb, true);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE CORRECAO (INICIO TEXT)"));
        ASSERT_TRUE(db->exec("CREATE TABLE numeros_serie_1 (indice INTEGER PRIMARY KEY, inicio INTEGER, fim INTEGER)"));
        ASSERT_TRUE(db->exec("INSERT INTO numeros_serie_1 (inicio, fim) VALUES (1, 2)"));
        // "100 / 105" becomes 100-105 and "77" becomes 77-77; "lixo" cannot be read and "9 / 3"
        // has its first above its last, so both are left out and named in the closing box.
        for (const char* row : {"100 / 105", "77", "lixo", "9 / 3"})
            ASSERT_TRUE(db->exec("INSERT INTO CORRECAO (INICIO) VALUES (?)", {row}));
    }
    auto rows = [&] {
        auto db = plat::Database::open(mdb);
        std::vector<std::string> out;
        const auto result = db->query("SELECT inicio, fim FROM numeros_serie_1 ORDER BY indice");
        for (const auto& r : result.value()) out.push_back(*r[0] + "-" + *r[1]);
        return out;
    };
    frontend.boxes.clear();
    // Answering No leaves the old row 1-2 in place.
    frontend.answers.push_back(ui::Answer::No);
    click("Command6");
    EXPECT_EQ(rows(), std::vector<std::string>{"1-2"});
    frontend.answers.push_back(ui::Answer::Yes);
    click("Command6");
    // Yes replaces the table's rows with those built from CORRECAO, in order.
    EXPECT_EQ(rows(), (std::vector<std::string>{"100-105", "77-77"}));
    EXPECT_EQ(frontend.boxes.back(), "Quelmar Sistemas: PRONTO.\nLinhas de CORRECAO deixadas de fora:\n\"lixo\"\n\"9 / 3\"");
}

TEST_F(NumberTools, ReplaySellsTheMissingNumbersNotHeld) {
    const std::string counter = "C:\\VARELO\\DADOS\\CONTADOR_NFCE.txt";
    put(counter, {"[COO]", "CUPOM=000000200"});
    sale->sync.nfceCounterFile = counter;
    ctx.CONECTADO = "SIM";
    sale->at("Image7").onDblClick();
    // An open sale blocks the replay with a message and starts nothing.
    sale->CUPOM_STATUS = till::cupom::ABERTO;
    click("Command4");
    EXPECT_EQ(boxes(), "Quelmar Sistemas: Termine a venda aberta antes de iniciar as vendas.");
    sale->CUPOM_STATUS = till::cupom::LIVRE;

    // Answering No ends it without asking for a quote, and the panel is moved to top 1125.
    frontend.answers.push_back(ui::Answer::No);
    click("Command4");
    EXPECT_EQ(sale->at("Frame2").top(), 1125);
    EXPECT_EQ(sale->quoteNumber, 0);

    {
        auto db = plat::Database::open("c:\\varelo\\DADOS\\nfces_faltantes.mdb", true);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE numeros_serie_1 (indice INTEGER PRIMARY KEY, inicio INTEGER, fim INTEGER)"));
        // Range 100 to 102; 101 is filed as sent below, so only 100 and 102 are sold.
        ASSERT_TRUE(db->exec("INSERT INTO numeros_serie_1 (inicio, fim) VALUES (100, 102)"));
    }
    noteFile(nt::sentFolderOf(clock.now()), 101, clock.now());
    // The emission cycle stands in: each quote asked for moves the clock to the quote's day,
    // takes a number below CUPOM, and raises the signal.
    std::vector<int64_t> sold;
    FnPeer cycle([&] {
        // Skips turns with no quote or with the quote just sold, so each number is sold once.
        if (sale->quoteNumber == 0 || (!sold.empty() && sold.back() == sale->quoteNumber)) return;
        sold.push_back(sale->quoteNumber);
        clock.setNow({2025, 12, 1, 8, 0, 0});
        // Counter CUPOM set to the quote, as an emission of that number would leave it.
        ASSERT_TRUE(plat::files::writeLines(counter, {"[COO]", "CUPOM=" + std::to_string(sale->quoteNumber)}));
        ctx.nfce.replayDone = true;
    });
    fiscal::ScopedPeer turn(cycle);
    frontend.answers.push_back(ui::Answer::Yes);
    const int64_t start = clock.ticksMs();
    click("Command4");
    EXPECT_EQ(sold, (std::vector<int64_t>{100, 102}));
    EXPECT_EQ(sale->label("Label12").text(), "102");
    // Afterwards the counter is back at 200 and the clock back in the test's year, although each
    // sale moved both.
    EXPECT_EQ(fiscal::lastNfceNumber(counter), 200);
    EXPECT_EQ(clock.now().year, 2026);
    EXPECT_LT(clock.ticksMs() - start, 10000);
    // The signal is cleared once the replay ends.
    EXPECT_FALSE(ctx.nfce.replayDone);
    EXPECT_EQ(sale->at("Frame2").top(), 1125);
}

}  // namespace
}  // namespace fiscal_test
