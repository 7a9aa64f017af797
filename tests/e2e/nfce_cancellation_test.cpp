// The last receipt cancelled in NFC-e mode, on hand-made files of its note (ULTIMO_XML.TXT, the
// XML folders, the monitor's copy): the authority asked first through the monitor stand-in;
// nothing of the sale reversed while it refuses or does not answer, and a later retry succeeds.
#include <functional>

#include "peers/lib/in_process.h"
#include "platform/ini.h"
#include "registration_fixture.h"

namespace {

using namespace registration_e2e;
namespace files = plat::files;

constexpr const char* kSale =
    "type 7891910588138\nkey ENTER\ntype 2*7891910079810\nkey ENTER\nkey PGDN\ntype 50\nkey ENTER\n";  // 38.88
constexpr const char* kCancel = "key F6\ntype 9876\nkey ENTER\n";
// The note of receipt 1: state 35, March 2026, the store's CNPJ, model 65, series 1, number 1.
const std::string kKey = "35260345789312000164650010000000011000000029";
const std::string kSent = R"(C:\VARELO\ENVIADAS\032026\)" + kKey + "-nfe.xml";
const std::string kMonitorCopy = R"(C:\ACBrMonitorPLUS\LOGS\)" + kKey + "-nfe.xml";
const std::string kTotals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";
const std::string kLastXml = R"(C:\VARELO\DADOS\ULTIMO_XML.TXT)";
const std::string kAccepted = R"(C:\VARELO\CANCELADAS\CANCELADAS_04-2026.TXT)";
const std::string kRefused = R"(C:\VARELO\PROBLEMAS\CANCELADAS_04-2026.TXT)";

class NfceCancellation : public RegistrationRun {
protected:
    // A cash sale of 38.88 closed, then the till turned to NFC-e with the sale's note authorised.
    void soldWithNote(const std::string& xml = kSent) {
        const auto r = sell(kSale);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        setCell(at(kTillData, "SETUP2.CFG"), till::S2::PRINTER_MODE, "S");
        const std::string note = "<NFe><infNFe Id=\"NFe" + kKey + "\"/></NFe>";
        ASSERT_TRUE(files::makeFolders(plat::folderOf(xml)));
        ASSERT_TRUE(files::writeText(xml, note));
        ASSERT_TRUE(files::makeFolders(R"(C:\ACBrMonitorPLUS\LOGS)"));
        ASSERT_TRUE(files::writeText(kMonitorCopy, note + "<protNFe><nProt>135260000000777</nProt></protNFe>"));
        ASSERT_TRUE(files::writeLines(kLastXml, {xml}));
    }
    // The till restarted with its stand-ins, the monitor in `mode`, and F6.
    TillRun cancel(const std::string& mode) {
        return run(std::string(kLogin) + "peer monitor " + mode + "\n" + kCancel + "show\n",
                   [](app::Services& s) { tools::startTillWithStandIns(s); });
    }
    static bool reversed() { return plat::LER_INI("Forma_Pagamento", "Cancelados", kTotals) == "38.88"; }
    static std::string printed() {
        return files::readText(R"(C:\Q7NFCE\IMPRESSOS\IMPRESSO_20260304.TXT)").value_or("");
    }
    // The authority was asked: its answer is logged as accepted or refused.
    static bool asked() { return files::exists(kAccepted) || files::exists(kRefused); }
    // The last number of the counter file.
    static int64_t counter() {
        const auto names = files::list(R"(C:\VARELO\DADOS\)", "CNPJ_*");
        return names.empty() ? -1 : plat::ValInt(plat::LER_INI("COO", "CUPOM", R"(C:\VARELO\DADOS\)" + names.front()));
    }
};

TEST_F(NfceCancellation, AnAuthorisedNote) {
    soldWithNote();
    const auto r = cancel("authorise");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE") << r.out;
    EXPECT_TRUE(reversed());
    EXPECT_EQ(journal("099#01-").size(), 1u);
    const auto accepted = files::readLines(kAccepted).value_or(std::vector<std::string>{});
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(accepted[0].starts_with(kKey + "  04/03/2026 10:0")) << accepted[0];
    EXPECT_TRUE(files::exists(R"(C:\VARELO\CANCELADAS\)" + kKey + "-nfe.xml"));
    EXPECT_FALSE(files::exists(kMonitorCopy));
    EXPECT_EQ(files::readLines(kLastXml), std::vector<std::string>{" "});
    // The voucher names the protocol and the key.
    const std::string voucher = printed();
    EXPECT_TRUE(has(voucher, "CANCELAMENTO DO CUPOM:               00001")) << voucher;
    EXPECT_TRUE(has(voucher, "PROTOCOLO: 133")) << voucher;
    EXPECT_TRUE(has(voucher, kKey)) << voucher;
}

// Refused or unanswered: nothing reversed, the reason shown and logged; the retry succeeds.
TEST_F(NfceCancellation, RefusedOrUnansweredThenRetried) {
    struct Case {
        const char* mode;
        const char* shown;
    };
    for (const auto& c : {Case{"reject", "Rejeicao: Prazo de Cancelamento superior ao previsto na Legislacao"},
                          Case{"silent", "CANCELAMENTO NÃO FEITO: SEM RESPOSTA DO MONITOR"}}) {
        SCOPED_TRACE(c.mode);
        freshStore();
        soldWithNote();
        auto r = cancel(c.mode);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(control(r, "Label1(0)"), c.shown) << r.out;
        EXPECT_FALSE(reversed());
        EXPECT_TRUE(journal("099#01-").empty());
        EXPECT_NE(files::firstLine(at(kTillData, "REGISTRO.TXT")), "-1");
        const std::string refused = files::readText(kRefused).value_or("");
        EXPECT_TRUE(has(refused, kKey)) << refused;
        if (std::string(c.mode) == "reject") EXPECT_TRUE(has(refused, c.shown)) << refused;
        EXPECT_TRUE(files::exists(kMonitorCopy));
        r = cancel("authorise");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE") << r.out;
        EXPECT_TRUE(reversed());
        EXPECT_EQ(journal("099#01-").size(), 1u);
    }
}

// The authority refuses a note it never authorised; a note it had cancelled already (the answer
// lost) is taken as cancelled.
TEST_F(NfceCancellation, NeverAuthorisedOrCancelledBefore) {
    soldWithNote();
    ASSERT_TRUE(files::remove(kMonitorCopy));
    auto r = cancel("authorise");
    EXPECT_EQ(control(r, "Label1(0)"), "Rejeicao: NF-e nao consta na base de dados da SEFAZ") << r.out;
    EXPECT_FALSE(reversed());
    ASSERT_TRUE(files::writeText(R"(C:\ACBrMonitorPLUS\LOGS\)" + kKey + "11011101-procEventoNFe.xml", "<procEventoNFe/>"));
    r = cancel("authorise");
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE") << r.out;
    EXPECT_TRUE(reversed());
}

// Notes that go to no authority: a contingency note (moved, its number given back), a blank
// ULTIMO_XML.TXT (the till alone); and a note of another receipt, which stops everything.
TEST_F(NfceCancellation, NotesThatAreNotSent) {
    const std::string contingency = R"(C:\VARELO\CONTINGENCIA\)" + kKey + "-nfe.xml";
    struct Case {
        const char* what;
        std::function<void()> files;
        const char* shown;
        bool reversed;
    };
    const std::vector<Case> cases = {
        {"contingency", [&] {}, "CAIXA LIVRE", true},
        {"blank", [] { ASSERT_TRUE(files::writeLines(kLastXml, {" "})); }, "CAIXA LIVRE", true},
        {"another receipt's note",
         [] { ASSERT_TRUE(files::writeLines(kLastXml, {R"(C:\VARELO\ENVIADAS\032026\35260345789312000164650010000000021000000039-nfe.xml)"})); },
         "CANCELAMENTO NÃO FEITO: A NOTA DO ULTIMO_XML.TXT NÃO É DESTE CUPOM", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshStore();
        soldWithNote(contingency);
        c.files();
        const auto r = cancel("authorise");
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(control(r, "Label1(0)"), c.shown) << r.out;
        EXPECT_EQ(reversed(), c.reversed);
        EXPECT_FALSE(asked());
        if (std::string(c.what) == "contingency") {
            EXPECT_FALSE(files::exists(contingency));
            EXPECT_TRUE(files::exists(R"(C:\VARELO\CANCELADAS\)" + kKey + "-nfe.xml"));
            EXPECT_EQ(counter(), 0);
        }
    }
}

}  // namespace
