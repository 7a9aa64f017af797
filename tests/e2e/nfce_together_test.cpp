// The NFC-e parts on one till, each step's files made by the step before: an offline day's
// contingency notes sent by the X reading once the monitor is back; the cancellation of a note
// the cycle issued (authorised or in contingency); the replay of missing numbers from the number
// tools' panel through quotes, in offline contingency.
#include <regex>
#include <string>
#include <vector>

#include "fiscal/exchange_peers.h"
#include "nfce_fixture.h"
#include "platform/database.h"

namespace {

using namespace nfce_e2e;

constexpr const char* kCommandFile = R"(C:\ACBrMonitorPLUS\ENTNFE.TXT)";
constexpr const char* kXReading = "key F3\nkey UP\nkey UP\nkey ENTER\n";
constexpr const char* kCancel = "key F6\ntype 9876\nkey ENTER\n";  // CARLOS authorises
constexpr const char* kVoucher = R"(C:\Q7NFCE\IMPRESSOS\IMPRESSO_20260304.TXT)";
constexpr const char* kCancelledFolder = R"(C:\VARELO\CANCELADAS\)";
constexpr const char* kAccepted = R"(C:\VARELO\CANCELADAS\CANCELADAS_04-2026.TXT)";
constexpr const char* kRefused = R"(C:\VARELO\PROBLEMAS\CANCELADAS_04-2026.TXT)";
constexpr const char* kTotals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";

// Every command the till gives the monitor, seen before the monitor stand-in takes it.
class CommandLog final : public fiscal::ExchangePeer {
public:
    std::vector<std::string> commands;
    void poll() override {
        const auto line = files::firstLine(kCommandFile);
        if (line && !line->empty() && (commands.empty() || commands.back() != *line)) commands.push_back(*line);
    }
    std::string all() const {
        std::string text;
        for (const auto& c : commands) text += c + "\n";
        return text;
    }
    int naming(const std::string& verb, const std::string& text) const {
        int n = 0;
        for (const auto& c : commands)
            if (plat::UCase(c).find(plat::UCase(verb)) != std::string::npos && c.find(text) != std::string::npos) ++n;
        return n;
    }
};

std::vector<std::string> keysIn(const std::string& folder) {
    std::vector<std::string> keys;
    for (const auto& name : files::list(folder, "*-nfe.xml")) keys.push_back(name.substr(0, 44));
    return keys;
}

class NfceTogether : public NfceCycle {
protected:
    TillRun script(const std::string& lines) {
        return run(std::string(kLogin) + lines + "show\n", [](app::Services& s) { tools::startTillWithStandIns(s); });
    }
    static std::string conta() { return plat::LER_INI("CONTA_CLIENTES", "CONTA", counterFile()); }
    static bool reversed() { return plat::LER_INI("Forma_Pagamento", "Cancelados", kTotals) == "27.90"; }
};

// An offline day, then the monitor back: the X reading from the menu sends the day's notes and
// starts the offline customer count again. The day offline by the network, or by the setting of
// the offline mode (its count at 3 of SETUP2[14]'s 3).
TEST_F(NfceTogether, OfflineDayThenTheXReadingSendsTheNotes) {
    struct Case {
        const char* monitor;
        const char* alwaysOffline;  // SETUP2[40]
        const char* countAfterDay;
    };
    for (const auto& c : {Case{"offline", "N", ""}, Case{"authorise", "S", "3"}}) {
        SCOPED_TRACE(c.alwaysOffline);
        freshStore();
        nfceMode();
        setup2(S2::RESEND_AT_X, "S");
        setup2(S2::RESEND_TRANSMITS, "S");
        setup2(S2::OFFLINE_NUMBER_SKIP, "3");
        setup2(S2::ALWAYS_OFFLINE, c.alwaysOffline);
        auto r = sell(c.monitor, 3);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        ASSERT_EQ(contingent(), 3) << r.out;
        ASSERT_EQ(sent(), 0);
        EXPECT_EQ(conta(), c.countAfterDay);
        const auto day = keysIn(kContingency);
        for (const auto& key : day) EXPECT_EQ(key[34], '9') << key;  // issued in contingency

        CommandLog log;
        fiscal::ScopedPeer first{log};
        r = script(std::string("peer monitor authorise\n") + kXReading);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(contingent(), 0) << r.out;
        EXPECT_EQ(keysIn(kSentMonth), day);
        for (const auto& key : day) {
            EXPECT_EQ(log.naming("EnviarNFe", key), 1) << key;
            EXPECT_TRUE(files::isFile(R"(C:\VARELO\nfces\)" + key + "-nfe.xml")) << key;
        }
        EXPECT_EQ(conta(), "4");  // the count starts again
        EXPECT_EQ(lastNumber(), 3);
        EXPECT_EQ(plat::Trim(control(r, "Label1(0)")), "C O N T I N U E") << r.out;  // the X reading's end
    }
}

// The cancellation of a note the cycle had authorised: the request names its key, the authority's
// acceptance is logged, the voucher shows protocol and key.
TEST_F(NfceTogether, CancellingAnAuthorisedSale) {
    ASSERT_EQ(sell("authorise").status, 0);
    const auto keys = keysIn(kSentMonth);
    ASSERT_EQ(keys.size(), 1u);
    const std::string key = keys.front();
    CommandLog log;
    fiscal::ScopedPeer first{log};
    const auto r = script(std::string("peer monitor authorise\n") + kCancel);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(plat::Trim(control(r, "Label1(0)")), "CAIXA LIVRE") << r.out;
    EXPECT_EQ(log.naming("CancelarNFe", key), 1) << log.all();
    EXPECT_TRUE(reversed());
    const auto accepted = files::readLines(kAccepted).value_or(std::vector<std::string>{});
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_TRUE(accepted[0].starts_with(key + "  04/03/2026 10:0")) << accepted[0];
    EXPECT_TRUE(files::exists(kCancelledFolder + key + "-nfe.xml"));
    const std::string voucher = files::readText(kVoucher).value_or("");
    EXPECT_TRUE(std::regex_search(voucher, std::regex("PROTOCOLO: \\d{15}\\s"))) << voucher;
    EXPECT_TRUE(has(voucher, key)) << voucher;
}

// Refused or unanswered: nothing of the sale reversed; the retry with the monitor back succeeds.
TEST_F(NfceTogether, CancellationRefusedOrUnansweredThenRetried) {
    for (const char* mode : {"reject", "silent"}) {
        SCOPED_TRACE(mode);
        freshStore();
        nfceMode();
        ASSERT_EQ(sell("authorise").status, 0);
        const std::string key = keysIn(kSentMonth).at(0);
        auto r = script(std::string("peer monitor ") + mode + "\n" + kCancel);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_FALSE(reversed());
        EXPECT_TRUE(journal("099#01-").empty());
        EXPECT_TRUE(has(files::readText(kRefused).value_or(""), key));
        EXPECT_FALSE(has(files::readText(kAccepted).value_or(""), key));
        r = script(std::string("peer monitor authorise\n") + kCancel);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(plat::Trim(control(r, "Label1(0)")), "CAIXA LIVRE") << r.out;
        EXPECT_TRUE(reversed());
        EXPECT_EQ(journal("099#01-").size(), 1u);
        EXPECT_TRUE(files::exists(kCancelledFolder + key + "-nfe.xml"));
    }
}

// A sale that went out in contingency: no request to the authority, its XML to CANCELADAS and
// its number given back.
TEST_F(NfceTogether, CancellingAContingencySale) {
    ASSERT_EQ(sell("offline").status, 0);
    const auto keys = keysIn(kContingency);
    ASSERT_EQ(keys.size(), 1u);
    CommandLog log;
    fiscal::ScopedPeer first{log};
    const auto r = script(std::string("peer monitor authorise\n") + kCancel);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(plat::Trim(control(r, "Label1(0)")), "CAIXA LIVRE") << r.out;
    EXPECT_EQ(log.naming("Cancelar", ""), 0) << log.all();
    EXPECT_TRUE(reversed());
    EXPECT_EQ(contingent(), 0);
    EXPECT_TRUE(files::exists(kCancelledFolder + keys.front() + "-nfe.xml"));
    EXPECT_EQ(lastNumber(), 0);
    // The number given back goes to the next note, which the authority takes.
    ASSERT_EQ(sell("authorise").status, 0);
    EXPECT_EQ(lastNumber(), 1);
    const auto next = keysIn(kSentMonth);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next.front().substr(25, 9), keys.front().substr(25, 9));
}

// A contingency note the X reading has since sent is at the authority: its cancellation is asked.
TEST_F(NfceTogether, CancellingAContingencySaleSentSince) {
    setup2(S2::RESEND_AT_X, "S");
    setup2(S2::RESEND_TRANSMITS, "S");
    ASSERT_EQ(sell("offline").status, 0);
    const std::string key = keysIn(kContingency).at(0);
    CommandLog log;
    fiscal::ScopedPeer first{log};
    const auto r = script(std::string("peer monitor authorise\n") + kXReading + kCancel);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(contingent(), 0);
    EXPECT_EQ(log.naming("CancelarNFe", key), 1) << log.all();
    EXPECT_TRUE(has(files::readText(kAccepted).value_or(""), key)) << r.out;
    EXPECT_TRUE(reversed());
    EXPECT_EQ(lastNumber(), 1);
}

}  // namespace

namespace {

constexpr const char* kQuotes = R"(\\SERVIDOR\TRIVANO\dados\CLIENTES_LOJA.mdb)";
constexpr const char* kMissing = R"(c:\varelo\DADOS\nfces_faltantes.mdb)";
constexpr const char* kReplay = "peer monitor offline\nclick Command4\nanswer YES\n";  // the panel shown

// Numbers 5 and 7 missing from series 1 below a counter at 10, a quote prepared for each.
class NfceReplay : public NfceTogether {
protected:
    void missingWithQuotes(const char* rows = "(1, 1), (5, 5), (7, 7)") {
        setup2(S2::REPLAY_MODE, "S");
        ASSERT_EQ(sell("offline").status, 0);  // number 1, in contingency
        ASSERT_TRUE(plat::GRAVAR_INI("COO", "CUPOM", "000000010", counterFile()));
        {
            auto quotes = plat::Database::open(kQuotes);
            ASSERT_TRUE(quotes);
            for (const char* number : {"5", "7"})
                ASSERT_TRUE(quotes->exec("INSERT INTO ORCAMENTOS VALUES (CAST(? AS INTEGER), 1, ?, 1, 27.90, "
                                         "'ARROZ', '09:30:00', NULL, NULL, '03/03/2026')",
                                         {number, kRice}))
                    << quotes->lastError();
        }
        auto db = plat::Database::open(kMissing, true);
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE numeros_serie_1 (indice INTEGER PRIMARY KEY, inicio INTEGER, fim INTEGER)"));
        ASSERT_TRUE(db->exec("INSERT INTO numeros_serie_1 (inicio, fim) VALUES " + std::string(rows)));
    }
    static std::vector<int64_t> contingentNumbers() {
        std::vector<int64_t> numbers;
        for (const auto& key : keysIn(kContingency)) numbers.push_back(plat::ValInt(key.substr(25, 9)));
        return numbers;
    }
};

// The replay tool in offline contingency: each missing number with a quote becomes a contingency
// note of that number; number 1, held already, is not sold again; the counter and the clock end
// as they were. Label12 shows the number, and with a value limit in Text5 what is left of it
// after the notes of the run (27.90 for number 5's).
TEST_F(NfceReplay, MissingNumbersBecomeContingencyNotes) {
    const std::pair<const char*, const char*> cases[] = {{"", "7"}, {"100", "7 - 72.10"}};
    for (const auto& [limit, label] : cases) {
        SCOPED_TRACE(limit);
        freshStore();
        nfceMode();
        missingWithQuotes();
        const std::string typed = *limit ? std::string("click Text5\ntype ") + limit + "\n" : "";
        const auto r = script(std::string("dblclick Image7\n") + typed + kReplay + "expect Label12 = " + label + "\n" + kSale);
        ASSERT_EQ(r.status, 0) << r.out << r.err;
        EXPECT_EQ(contingentNumbers(), (std::vector<int64_t>{1, 5, 7, 11})) << r.out;
        EXPECT_EQ(lastNumber(), 11);
        // The replayed sales on the quotes' day and time; the sale after them on the till's own clock.
        const auto yesterday = till::journal::readJournal(till::journal::saleJournal("1", plat::DateTime{2026, 3, 3}));
        ASSERT_TRUE(yesterday) << r.out;
        int replayed = 0;
        for (const auto& record : yesterday->records) replayed += record.starts_with("062,") ? 1 : 0;
        EXPECT_EQ(replayed, 2);
        EXPECT_EQ(journal().size(), 2u);  // today: the first offline sale and the one after the replay
        // Each replayed sale raised the signal the tool waits on (a missed one costs a minute's wait).
        EXPECT_TRUE(has(journal().back(), "#0410:00#0504/03/2026")) << journal().back();
    }
}

// A missing number without a quote sells nothing: the tool waits its bounded while and goes on;
// the number is not forced on the next note.
TEST_F(NfceReplay, ANumberWithoutAQuoteIsPassedOver) {
    missingWithQuotes("(5, 7)");
    const auto r = script(std::string("dblclick Image7\n") + kReplay + kSale);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(contingentNumbers(), (std::vector<int64_t>{1, 5, 7, 11})) << r.out;
    EXPECT_EQ(lastNumber(), 11);
    EXPECT_TRUE(files::exists(R"(C:\VARELO\PROBLEMAS\SERIE_1_INEXISTENTES.txt)"));
}

}  // namespace
