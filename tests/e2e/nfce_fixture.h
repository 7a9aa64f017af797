#pragma once
// The demo store in NFC-e mode (regime 1, no connection retries unless a test says otherwise),
// sold on through the headless driver with the monitor stand-in: the cash sale of 27.90 the
// tests repeat, the NFC-e folders and the counter file they read.
#include <string>
#include <vector>

#include "app/headless.h"
#include "core/setup_index.h"
#include "peers/lib/in_process.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "procedures/nfce_cycle.h"
#include "registration_fixture.h"

namespace nfce_e2e {

using namespace registration_e2e;
using namespace till;
namespace files = plat::files;

inline const std::string kSale = std::string("type ") + kRice + "\nkey ENTER\nkey PGDN\nkey ENTER\n";
inline const std::string kSentMonth = R"(C:\VARELO\ENVIADAS\032026\)";
inline const std::string kContingency = R"(C:\VARELO\CONTINGENCIA\)";

inline int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}
inline int lineCount(const std::string& path) { return static_cast<int>(files::readLines(path).value_or(std::vector<std::string>{}).size()); }

class NfceCycle : public RegistrationRun {
protected:
    NfceCycle() { nfceMode(); }
    // The store in NFC-e mode (again after freshStore()).
    void nfceMode() {
        setCell(at(kTillData, "SETUP2.CFG"), S2::PRINTER_MODE, "S");
        setCell(at(kServerData, "SETUP0.CFG"), S0::TAX_REGIME, "1");
        setCell(at(kTillData, "SETUP2.CFG"), S2::CONNECTION_RETRIES, "0");
    }
    void setup2(const SetupKey& key, const std::string& value) { setCell(at(kTillData, "SETUP2.CFG"), key, value); }

    // Logs in, sets the monitor's outcomes and sells `sales` times.
    TillRun sell(const std::string& monitor, int sales = 1) {
        std::string script = std::string(kLogin) + "peer monitor " + monitor + "\n";
        for (int i = 0; i < sales; ++i) script += kSale;
        return run(script + "show\n", tools::startTillWithStandIns);
    }
    static std::string counterFile() {
        const auto names = files::list(kTillData, "CNPJ_*");
        return names.empty() ? std::string() : std::string(kTillData) + names.front();
    }
    static int64_t lastNumber() { return plat::ValInt(plat::LER_INI("COO", "CUPOM", counterFile())); }
    static int sent() { return static_cast<int>(files::list(kSentMonth, "*-nfe.xml").size()); }
    static int contingent() { return static_cast<int>(files::list(kContingency, "*-nfe.xml").size()); }
    static int problemCopies() { return static_cast<int>(files::list(fiscal::kProblemsDir, "arquivo_nfe_*.ini").size()); }
    static std::string lastXml() { return plat::Trim(files::readText(fiscal::kLastXmlFile).value_or("<missing>")); }
};

}  // namespace nfce_e2e
