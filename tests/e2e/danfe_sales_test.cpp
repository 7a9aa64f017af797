// Whole NFC-e sales on the demo store with the monitor and the printing agent beside the till:
// the archive copy of each DANFE or voucher, "C:\Q7NFCE\CUPOM\" + number + ".TXT", compared byte for byte with tests/e2e/expected/danfe/<case>.TXT,
// and what the agent printed: how many DANFEs and vouchers, each QR code read as a phone would.
//
// To make the expected files again after a deliberate change of a layout, run the test with
// VARELO_UPDATE_EXPECTED=1 in the environment, then read every changed line before keeping it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless.h"
#include "peers/lib/in_process.h"
#include "platform/files.h"
#include "registration_fixture.h"

using namespace registration_e2e;
using namespace till;
namespace files = plat::files;

namespace {

const std::filesystem::path kExpected =
    std::filesystem::path(VARELO_SOURCE_DIR) / "tests" / "e2e" / "expected" / "danfe";
constexpr const char* kArchive = R"(C:\Q7NFCE\CUPOM\000001.TXT)";
constexpr const char* kPrintFile = R"(C:\Q7NFCE\acbr_comando.txt)";
constexpr const char* kPrinted = R"(C:\Q7NFCE\IMPRESSOS\IMPRESSO_20260304.TXT)";

// Rice and milk, then the cash key and Enter: paid exactly.
const std::string kItems = std::string("type ") + kRice + "\nkey ENTER\ntype " + kMilk + "\nkey ENTER\n";
const std::string kFirstItem = std::string("type ") + kRice + "\nkey ENTER\n";
const std::string kSecondItem = std::string("type ") + kMilk + "\nkey ENTER\n";
constexpr const char* kPay = "key PGDN\nkey ENTER\n";
constexpr const char* kSupervisor = "type 9876\nkey ENTER\n";
// F8: name, address, CPF, no CNPJ, Enter on the last row confirms.
constexpr const char* kCustomer =
    "key F8\ntype MARIA DA SILVA\nkey ENTER\ntype RUA DAS FLORES, 10\nkey ENTER\ntype 39053344705\nkey ENTER\n"
    "key ENTER\nkey ENTER\n";

struct Case {
    const char* name;
    const char* printerMode;  // SETUP2[26]
    const char* output;       // SETUP2[25]: "S" voucher, "L" log only, "" the note
    const char* ask;          // SETUP1[97]
    const char* monitor;
    std::string script;       // after the login
    const char* compared;     // the till's file compared with the expected one
    int danfes, vouchers;     // documents the agent printed
    bool contingency;         // the contingency texts instead of the QR reader line
    bool accounts = false;    // SETUP0[104] "S" and a customer base with account 12
};

const Case kCases[] = {
    {"authorised_55", "SD", "", "", "authorise", kItems + kPay, kArchive, 1, 0, false},
    {"authorised_60", "S", "", "", "authorise", kItems + kPay, kArchive, 1, 0, false},
    {"contingency", "S", "", "", "offline", kItems + kPay, kArchive, 1, 0, true},
    {"customer_before_first_item", "S", "", "", "authorise", kCustomer + kItems + kPay, kArchive, 1, 0, false},
    {"customer_after_first_item", "S", "", "", "authorise", kFirstItem + kCustomer + kSecondItem + kPay, kArchive, 1,
     0, false},
    // Asked with No as the default (taken when no answer is given): nothing printed, the archive
    // kept; End prints it.
    {"asked_no", "S", "", "SN", "authorise", kItems + kPay, kArchive, 0, 0, false},
    {"asked_no_then_end", "S", "", "SN", "authorise", kItems + kPay + "answer NO\nkey END\n", kArchive, 1, 0, false},
    // The drawer between the sale and the reprint.
    {"drawer_then_end", "S", "", "", "authorise", kItems + kPay + "key F5\n" + kSupervisor + "key END\n", kArchive, 2, 0, false},
    {"voucher", "S", "S", "", "authorise", kItems + kPay, kArchive, 0, 1, false},
    // "L" (no printer of its own) still issues the note: the voucher is only for "S".
    {"no_printer_issues_the_note", "S", "L", "", "authorise", kItems + kPay, kArchive, 1, 0, false},
    // A customer account (keypad "+" and its code) before the items: club prices, na_marra_3.
    {"customer_account", "S", "", "", "authorise", "type +\ntype 12\nkey ENTER\n" + kItems + kPay, kArchive, 1, 0,
     false, true},
    {"voucher_58", "SP", "S", "", "authorise", kItems + kPay, kArchive, 0, 1, false},
    {"voucher_customer", "S", "S", "", "authorise", kCustomer + kItems + kPay, kArchive, 0, 1, false},
};

// The documents the agent printed, each as its lines joined, less the drawer openings.
std::vector<std::string> printedDocuments() {
    std::vector<std::string> docs;
    for (const auto& line : files::readLines(kPrinted).value_or(std::vector<std::string>{})) {
        if (line.rfind("===== DOCUMENTO", 0) == 0) docs.emplace_back();
        else if (!docs.empty()) docs.back() += line + "\n";
    }
    std::erase(docs, std::string("[GAVETA ABERTA]\n"));
    return docs;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

bool updating() {
    const char* v = std::getenv("VARELO_UPDATE_EXPECTED");
    return v && std::string(v) == "1";
}

std::string readExpected(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing expected file " + path.string() + ">";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class DanfeSale : public RegistrationRun, public ::testing::WithParamInterface<Case> {
protected:
    TillRun sell(const Case& c) {
        setCell(at(kServerData, "SETUP0.CFG"), S0::TAX_REGIME, "1");
        setCell(at(kTillData, "SETUP2.CFG"), S2::CONNECTION_RETRIES, "0");
        setCell(at(kTillData, "SETUP2.CFG"), S2::PRINTER_MODE, c.printerMode);
        if (*c.output) setCell(at(kTillData, "SETUP2.CFG"), S2::OUTPUT_OVERRIDE, c.output);
        if (*c.ask) setup1(S1::ASK_TO_PRINT, c.ask);
        if (c.accounts) {
            setCell(at(kServerData, "SETUP0.CFG"), S0::CUSTOMER_BASE, "S");
            EXPECT_TRUE(files::writeLines(at(kTillData, "basecliente.txt"), {"00000000000012ANA MARIA DE SOUZA"}));
        }
        return run(std::string(kLogin) + "peer monitor " + c.monitor + "\n" + c.script + "show\n",
                   tools::startTillWithStandIns);
    }
};

}  // namespace

TEST_P(DanfeSale, ArchiveCopyAndPrint) {
    const Case& c = GetParam();
    const auto r = sell(c);
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto produced = files::readBytes(c.compared);
    ASSERT_TRUE(produced) << c.compared << " was not written\n" << r.out;
    const auto expected = kExpected / (std::string(c.name) + ".TXT");
    if (updating()) std::ofstream(expected, std::ios::binary) << *produced;
    else EXPECT_EQ(*produced, readExpected(expected)) << c.name;

    if (*c.ask) {
        EXPECT_NE(r.out.find("MSGBOX PDVN4: Imprimir cupom? -> NO"), std::string::npos) << r.out;
    }
    EXPECT_FALSE(files::exists(kPrintFile));  // nothing left waiting for the agent

    const auto docs = printedDocuments();
    int danfes = 0, vouchers = 0;
    const std::string* firstDanfe = nullptr;
    for (const auto& d : docs) {
        if (d.find("DOCUMENTO AUXILIAR DA NOTA FISCAL") != std::string::npos) {
            ++danfes;
            if (!firstDanfe) firstDanfe = &d;
            EXPECT_EQ(d, *firstDanfe);  // a reprint is the same document
            EXPECT_EQ(count(d, "[QR CODE]"), 1) << d;
            EXPECT_EQ(count(d, "INVÁLIDO"), 0) << d;
            EXPECT_EQ(count(d, "EMITIDA EM CONTINGENCIA"), c.contingency ? 1 : 0) << d;
            EXPECT_EQ(count(d, "Consulta via leitor de QR Code"), c.contingency ? 0 : 1) << d;
        } else if (d.find("OBRIGADO POR TER VINDO") != std::string::npos) {
            ++vouchers;
        }
    }
    EXPECT_EQ(danfes, c.danfes) << r.out;

    EXPECT_EQ(vouchers, c.vouchers) << r.out;
}

INSTANTIATE_TEST_SUITE_P(Sales, DanfeSale, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
