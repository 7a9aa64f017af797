#pragma once
// The sale screen of till 1 (not shown) on 4 March 2026 for the X and Z readings and the exit
// menu: a print folder whose print file a stand-in agent takes at each turn (noting the bytes),
// today's running totals, and helpers that write journals.
#include <string>
#include <vector>

#include "fiscal/exchange_files.h"
#include "fiscal/exchange_peers.h"
#include "journal/journal_paths.h"
#include "journal/journal_records.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "sale/aberto.h"
#include "shifts_fixture.h"

namespace readings_test {

inline const std::string kTotals = R"(C:\VARELO\DADOS\INI_LPT_04_03_26.INI)";
inline const std::string kPrintFolder = R"(C:\Q7NFCE)";
inline const std::string kStaging = R"(C:\Q7NFCE\acbr_comando_X.txt)";
inline const std::string kPrinter = R"(C:\VARELO\IMPRESSORA.TXT)";

// The printing agent: takes each print file, noting its text and when it was taken.
class Agent final : public fiscal::ExchangePeer {
public:
    explicit Agent(plat::Clock& clock) : clock_(clock) {}
    void poll() override {
        const std::string file = kPrintFolder + "\\acbr_comando.txt";
        if (const auto text = plat::files::readText(file)) {
            documents.push_back(*text);
            times.push_back(clock_.now());
            (void)plat::files::remove(file);  // set-up; the checks that follow show a failure
        }
    }
    std::vector<std::string> documents;
    std::vector<plat::DateTime> times;

private:
    plat::Clock& clock_;
};

class ReadingsTest : public shifts_test::ShiftsTest {
protected:
    ReadingsTest() {
        (void)plat::files::makeFolders(kPrintFolder);  // set-up; the checks that follow show a failure
        (void)plat::files::makeFolders(R"(C:\VARELO\LOG\CAIXA001)");  // set-up; the checks that follow show a failure
        ctx.printFolder = kPrintFolder;
        ctx.tillNumber = "1";
        ctx.SETUP2.set(till::S2::TILL_NUMBER, "1");
        ctx.SETUP2.set(till::S2::PRINTER_MODE, "S");
        ctx.SETUP0.set(till::S0::LEGAL_NAME, " Mercado Bom Preço ");
        ctx.operatorCode = "7";
        ctx.operatorName = ctx.saleScreenOperator = "MARIA";
        sale().runningTotalsFile = kTotals;
        (void)plat::files::writeLines(kTotals, {"[Variaveis]", "Reducao_Z=0"});  // set-up; the checks that follow show a failure
    }

    till::ABERTO& sale() { return ctx.form<till::ABERTO>(); }
    std::string totals(const char* section, const char* key) const { return plat::LER_INI(section, key, kTotals); }

    static std::string journalOf(const plat::DateTime& day) { return till::journal::saleJournal("1", day); }
    static void journal(const plat::DateTime& day, const std::vector<std::string>& records) {
        ASSERT_TRUE(plat::files::writeLines(journalOf(day), records));
    }
    // A sale in one tender, closed on `date` by `op`.
    static std::vector<std::string> closedSale(const char* date, const char* amount, const char* tender, const char* op = "7") {
        const till::journal::SaleRef ref{std::string(date) + " 10:00:00", 5};
        const auto a = *plat::Amount::parse(amount);
        return {"MAQ 1#", till::journal::tenderRecord(ref, a, tender, op), till::journal::totalRecord(ref, a, op),
                std::string("CLIENTE") + date};
    }
    static std::vector<std::string> join(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    // Does a printed document hold this line?
    static bool hasLine(const std::string& document, const std::string& line) {
        return document.find(line + "\r\n") != std::string::npos;
    }
    // The server answers: its data folder holds a stamped SETUP0.CFG.
    void serverReachable() {
        ctx.SETUP2.set(till::S2::SERVER_DATA_FOLDER, shifts_test::kServer);
        (void)plat::files::writeLines(std::string(shifts_test::kServer) + "DADOS\\SETUP0.CFG", {"20260304080000"});  // set-up; the checks that follow show a failure
    }

    Agent agent{clock};
    fiscal::ScopedPeer agentTurns{agent};
};

}  // namespace readings_test
