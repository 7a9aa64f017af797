// The NFC-e emission cycle on the demo store in NFC-e mode (regime 1 unless a case says
// otherwise), with the monitor stand-in in each of its emission outcomes: one cash sale of 27.90
// (the counter starting at 0), then what the till filed, logged and told the operator.
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "peers/lib/in_process.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "fiscal/exchange_peers.h"
#include "procedures/nfce_cycle.h"
#include "sale/sale_screen_files.h"
#include "nfce_fixture.h"
#include "core/setup_index.h"

using namespace registration_e2e;
using namespace till;
namespace files = plat::files;

namespace {

using namespace nfce_e2e;

// What one sale leaves, by the monitor's outcome.
struct Outcome {
    const char* monitor;
    const char* retries;     // SETUP2[49]
    int sent, contingent;    // XMLs in ENVIADAS\032026 and in CONTINGENCIA
    int64_t lastNumber;      // the counter after the sale (0 before it)
    bool refused;            // the end of the sale took the refusal way
    int networkLog, serviceLog, problemCopies;
    const char* shown;       // a text the operator was shown ("" none checked)
};

const Outcome kOutcomes[] = {
    {"authorise", "0", 1, 0, 1, false, 0, 0, 0, ""},
    {"reject", "0", 0, 0, 1, true, 0, 0, 0, "MSGBOX Sefaz: Rejeicao: Valor"},
    // Network errors: SETUP2[49] + 1 retries, each logged with the service check, then contingency.
    {"offline", "0", 0, 1, 1, false, 2, 0, 0, ""},
    {"net10054", "3", 0, 1, 1, false, 8, 0, 0, ""},
    {"net40001", "0", 0, 1, 1, false, 2, 0, 0, ""},
    {"offline,offline,authorise", "3", 1, 0, 1, false, 4, 0, 0, ""},
    {"inactive", "0", 0, 1, 1, false, 0, 1, 0, ""},
    // The number is used: its key logged, the next number.
    {"duplicate", "0", 1, 0, 2, false, 0, 0, 0, ""},
    {"voided,authorise", "0", 1, 0, 2, false, 0, 0, 0, ""},
    {"duplicates", "0", 0, 0, 20, true, 0, 0, 1, "DUPLICIDADE"},
    // The note reached the authority but its answer was lost: the re-send is a duplicate of it.
    {"lost,authorise", "0", 1, 0, 1, false, 2, 0, 0, ""},
    {"autherror", "0", 1, 0, 1, false, 0, 0, 0, ""},
    // No answer (or none readable): the number stays used and is logged; contingency with the next.
    {"noanswer,authorise", "0", 0, 1, 2, false, 0, 0, 1, ""},
    {"late,authorise", "0", 0, 1, 2, false, 0, 0, 1, ""},
    {"cut,authorise", "0", 0, 1, 2, false, 0, 0, 1, ""},
    {"garbled,authorise", "0", 0, 1, 2, false, 0, 0, 1, ""},
    // Not issued.
    {"ncm", "0", 0, 0, 1, true, 0, 0, 1, ""},
    {"emptyerror", "0", 0, 0, 1, true, 0, 0, 1, ""},
    {"schema", "0", 0, 0, 1, true, 0, 0, 1, "MSGBOX TrivanoN4: ERRO: Falha na valida"},
};

}  // namespace

class NfceOutcome : public NfceCycle, public ::testing::WithParamInterface<Outcome> {};

TEST_P(NfceOutcome, OfOneSale) {
    const Outcome& o = GetParam();
    setup2(S2::CONNECTION_RETRIES, o.retries);
    const auto r = sell(o.monitor);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(sent(), o.sent) << r.out;
    EXPECT_EQ(contingent(), o.contingent) << r.out;
    EXPECT_EQ(lastNumber(), o.lastNumber);
    // A refused sale is cancelled at once (no note to cancel at the authority: the till reverses it).
    EXPECT_EQ(count(r.out, fiscal::kCancelledBecause), o.refused ? 1 : 0) << r.out;
    EXPECT_EQ(lineCount(fiscal::kNetworkLog), o.networkLog);
    EXPECT_EQ(lineCount(fiscal::kServiceLog), o.serviceLog);
    EXPECT_EQ(problemCopies(), o.problemCopies);
    if (*o.shown) EXPECT_NE(r.out.find(o.shown), std::string::npos) << r.out;
    // ULTIMO_XML.TXT names this sale's note, or nothing.
    const std::string xml = lastXml();
    if (o.sent + o.contingent == 0) EXPECT_EQ(xml, "");
    else EXPECT_TRUE(files::isFile(xml)) << xml;
    EXPECT_FALSE(files::exists(fiscal::kPendingMark));
}

INSTANTIATE_TEST_SUITE_P(Monitor, NfceOutcome, ::testing::ValuesIn(kOutcomes), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.monitor; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name + "_" + info.param.retries;
});

TEST_F(NfceCycle, AuthorisedThenRejectedCancelsWithoutSupervisor) {
    setup1(S1::CANCEL_NEEDS_SUPERVISOR, "S");
    const auto r = sell("authorise,reject", 2);
    ASSERT_EQ(r.status, 0) << r.out << r.err;  // no supervisor form was left waiting
    ASSERT_EQ(sent(), 1);
    const std::string first = kSentMonth + files::list(kSentMonth, "*-nfe.xml").front();
    EXPECT_NE(files::readText(first).value_or("").find("<nProt>"), std::string::npos);
    EXPECT_EQ(lastXml(), "");  // never the first sale's note
    EXPECT_NE(r.out.find("MSGBOX Sefaz: "), std::string::npos) << r.out;
    // The refused sale is cancelled in the till, without the supervisor; the first note stays.
    EXPECT_EQ(count(r.out, fiscal::kCancelledBecause), 1) << r.out;
    EXPECT_EQ(count(r.out, fiscal::kRefusedSaleStands), 0) << r.out;
    EXPECT_EQ(lastNumber(), 2);
}

TEST_F(NfceCycle, TheSaleAfterARefusalIsIssued) {
    const auto r = sell("reject,authorise", 2);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(sent(), 1);
    EXPECT_TRUE(files::isFile(lastXml()));
    EXPECT_EQ(lastNumber(), 2);
    EXPECT_EQ(plat::Trim(control(r, "Label1(0)")), "CAIXA LIVRE") << r.out;
}

TEST_F(NfceCycle, OfflineModeCountsCustomersAndKeepsEveryNumber) {
    setup2(S2::ALWAYS_OFFLINE, "S");
    setup2(S2::OFFLINE_NUMBER_SKIP, "3");
    setup2(S2::RESEND_TRANSMITS, "S");
    setup2(S2::RESEND_AT_X, "S");
    const std::pair<int, const char*> runs[] = {{1, "1"}, {1, "2"}, {1, "3"}, {1, "1"}};
    int sales = 0;
    for (const auto& [n, conta] : runs) {
        sales += n;
        const auto r = sell("authorise", n);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(plat::LER_INI("CONTA_CLIENTES", "CONTA", counterFile()), conta);
        EXPECT_EQ(lastNumber(), sales);
        EXPECT_EQ(contingent(), sales);
        EXPECT_EQ(sent(), 0);
    }
    EXPECT_EQ(plat::LER_INI("Geral", "FormaEmissao", R"(C:\ACBrMonitorPLUS\ACBrMonitor.ini)"), "1");
}

TEST_F(NfceCycle, RegimeNormalRefusesOtherReasonsWithoutContingency) {
    setCell(at(kServerData, "SETUP0.CFG"), S0::TAX_REGIME, "3");
    auto r = sell("authorise");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(sent(), 1);
    r = sell("ncm");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(sent(), 1);
    EXPECT_EQ(contingent(), 0);
    EXPECT_EQ(problemCopies(), 1);
    EXPECT_EQ(count(r.out, fiscal::kCancelledBecause), 1) << r.out;
}

namespace {

// Stops the till as a power cut would, when the note is on its way to the monitor.
class KillAtEmission final : public fiscal::ExchangePeer {
public:
    void poll() override {
        const auto line = files::firstLine(R"(C:\ACBrMonitorPLUS\ENTNFE.TXT)");
        if (line && plat::UCase(*line).find("CRIARENVIARNFE") != std::string::npos) throw std::runtime_error("killed");
    }
};

}  // namespace

TEST_F(NfceCycle, KilledDuringTheAnswerWait) {
    {
        KillAtEmission kill;
        fiscal::ScopedPeer first{kill};
        const auto r = sell("authorise");
        ASSERT_NE(r.status, 0) << r.out;
    }
    ASSERT_TRUE(files::exists(fiscal::kPendingMark));
    ASSERT_TRUE(files::exists(R"(C:\VARELO\DADOS\TEMP.TXT)"));
    const std::string journal = R"(C:\VARELO\LOG\CAIXA001\26030400.LOG)";
    const std::string before = files::readText(journal).value_or("");
    // Started again: told which note to check, the sale not reopened, the next sale a new number.
    const auto r = run(std::string(kLogin) + "show\n", [](app::Services& s) { tools::startTillWithStandIns(s); });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find(std::string(fiscal::kPendingFound) + "1."), std::string::npos) << r.out;
    EXPECT_FALSE(files::exists(R"(C:\VARELO\DADOS\TEMP.TXT)"));
    EXPECT_TRUE(files::exists(R"(C:\VARELO\DADOS\TEMP_NFCE_1.TXT)"));
    EXPECT_FALSE(files::exists(fiscal::kPendingMark));
    EXPECT_EQ(files::readText(journal).value_or(""), before);
    ASSERT_EQ(sell("authorise").status, 0);
    EXPECT_EQ(lastNumber(), 2);
    EXPECT_EQ(sent(), 1);
}

TEST(NfceKeyPeriod, MonthAndYearOfTheKey) {
    EXPECT_EQ(fiscal::keyPeriod("22210623636541000297650010005839601005839610"), "062021");
}

namespace {

// Types a value limit into the sale screen's hidden box Text5 (the number tools' panel does it on
// the real screen) as soon as the till talks to the monitor.
class TypeValueLimit final : public fiscal::ExchangePeer {
public:
    ui::Ui* ui = nullptr;
    void poll() override {
        ui::Form* f = ui ? ui->activeForm() : nullptr;
        if (ui::Control* box = f ? f->find("Text5") : nullptr) box->setText("20");
    }
};

}  // namespace

TEST_F(NfceCycle, OfflineValueLimitEndsTheProgramAfterTheSale) {
    setup2(S2::ALWAYS_OFFLINE, "S");
    TypeValueLimit limit;
    fiscal::ScopedPeer first{limit};
    const auto r = run(std::string(kLogin) + kSale + "show\n", [&limit](app::Services& s) {
        limit.ui = &s.ui;
        tools::startTillWithStandIns(s);
    });
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    // The sale finished first: its note, its DANFE, its journal; then the message and the end.
    EXPECT_EQ(contingent(), 1);
    EXPECT_TRUE(files::exists(R"(C:\Q7NFCE\CUPOM\000001.TXT)"));
    const size_t message = r.out.find("PRONTO, LIMITE DE 20.00 ALCANCADO.");
    ASSERT_NE(message, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("END", message), std::string::npos) << r.out;
    EXPECT_FALSE(files::exists(R"(C:\VARELO\DADOS\TEMP.TXT)"));
}

TEST_F(NfceCycle, VoucherInsteadOfANote) {
    setup2(S2::OUTPUT_OVERRIDE, "S");
    const auto r = sell("authorise");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(sent() + contingent(), 0);
    EXPECT_EQ(lineCount(till::kLastToCancelFile) > 0, true);
    EXPECT_EQ(count(r.out, fiscal::kRefusedSaleStands), 0) << r.out;
}

TEST_F(NfceCycle, ContingencyDanfeThroughTheMonitor) {
    setup2(S2::ALWAYS_OFFLINE, "S");
    setup2(S2::MONITOR_PRINTS_DANFE, "S");
    const auto r = sell("authorise");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    ASSERT_EQ(contingent(), 1);
    const std::string stored = plat::Trim(files::readText(R"(C:\VARELO\dados\ultxmlimpresso.txt)").value_or(""));
    EXPECT_EQ(stored.rfind("NFE.ImprimirDanfe (\"", 0), 0u) << stored;
    EXPECT_NE(stored.find("-nfe.xml\")"), std::string::npos) << stored;
    EXPECT_FALSE(files::exists(R"(C:\Q7NFCE\CUPOM\000001.TXT)"));  // the till printed nothing itself
}
