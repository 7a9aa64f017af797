#pragma once
// Selling on a copy of the demo store through the headless driver: the operator logs in, types
// codes into the sale screen and presses Enter; the tests read what the screen showed, the
// recovery copy TEMP.TXT, the day's sale journal and the printer file.
#include <string>
#include <vector>

#include "journal/journal_file.h"
#include "journal/journal_paths.h"
#include "platform/text.h"
#include "sale/product_fixture.h"
#include "core/setup_index.h"
#include "startup_fixture.h"

namespace registration_e2e {

using startup_e2e::at;
using startup_e2e::kServerData;
using startup_e2e::kTillData;
using startup_e2e::TillRun;

inline constexpr const char* kLogin = "key ENTER\ntype 1234\nkey ENTER\n";
// Codes of the demo store.
inline constexpr const char* kRice = "7891910588138";     // 27.90, tax 07
inline constexpr const char* kMilk = "7891910079810";     // 5.49, tax 07
inline constexpr const char* kCachaca = "7897001370286";  // 14.90, special product
// Products the tests add to the store's base: an in-store code (a "2" code of its own), three
// flavours of ice lolly under one code.
inline const std::string kCake = product_test::ean13("200000000101");
inline const std::string kLolly = product_test::ean13("789000000001");

class RegistrationRun : public startup_e2e::DemoStoreRun {
protected:
    RegistrationRun() {
        // The till already sold today: no date question, no clean start of the day.
        EXPECT_TRUE(plat::files::writeLines(at(kTillData, "INI_LPT_04_03_26.INI"), {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"}));
    }

    // The store copied afresh (for the cases of a table), the till already started today.
    void freshStore() {
        for (const auto& e : std::filesystem::directory_iterator(root.dir())) std::filesystem::remove_all(e.path());
        std::filesystem::copy(support::kDemoStore, root.dir(), std::filesystem::copy_options::recursive);
        ASSERT_TRUE(plat::files::writeLines(at(kTillData, "INI_LPT_04_03_26.INI"), {"[DATA_ULTIMO_Z]", "DATA_Z=04/03/2026"}));
    }
    // A SETUP1 line on the server (the till copies it at start).
    void setup1(const till::SetupKey& key, const std::string& value) {
        setCell(at(kServerData, "SETUP1.CFG"), key, value);
    }
    // Products appended to the server's base.
    void addProducts(const std::vector<product_test::Product>& products) {
        const std::string path = at(kServerData, "BASEPDV.TXT");
        std::string bytes = plat::files::readBytes(path).value_or("");
        for (const auto& p : products) bytes += product_test::record(p) + "\r\n";
        ASSERT_TRUE(plat::files::writeBytes(path, bytes));
    }
    void addInStoreAndSharedCodes() {
        using product_test::product;
        auto cake = product(kCake, "BOLO DE FUBÁ CASEIRO", 1290);
        cake.secondPriceCents = 1290;
        cake.taxCode = "12";
        std::vector<product_test::Product> list = {cake};
        const std::pair<const char*, int> flavours[] = {
            {"PICOLÉ DE MORANGO", 350}, {"PICOLÉ DE LIMÃO", 300}, {"PICOLÉ DE UVA", 400}};
        for (const auto& [name, cents] : flavours) {
            auto lolly = product(kLolly, name, cents);
            lolly.secondPriceCents = cents;
            lolly.taxCode = "18";
            list.push_back(lolly);
        }
        addProducts(list);
    }

    // Logs in, runs the lines and shows the sale screen at the end.
    TillRun sell(const std::string& lines) { return run(std::string(kLogin) + lines + "show\n"); }
    // Enter after the code.
    static std::string enter(const std::string& entry) { return "type " + entry + "\nkey ENTER\n"; }

    // What the last `show` printed of the sale screen.
    static std::vector<std::string> shown(const TillRun& r, const std::string& prefix) {
        const size_t from = r.out.rfind("FORM ABERTO\n");
        std::vector<std::string> lines;
        if (from == std::string::npos) return lines;
        std::string rest = r.out.substr(from);
        for (size_t pos = 0; pos < rest.size();) {
            size_t end = rest.find('\n', pos);
            if (end == std::string::npos) end = rest.size();
            const std::string line = rest.substr(pos, end - pos);
            if (line.rfind(prefix, 0) == 0) lines.push_back(line.substr(prefix.size()));
            pos = end + 1;
        }
        return lines;
    }
    static std::vector<std::string> list1(const TillRun& r) {
        std::vector<std::string> items;
        for (size_t k = 0;; ++k) {
            const auto line = shown(r, "List1[" + std::to_string(k) + "]: ");
            if (line.empty()) return items;
            items.push_back(line.front());
        }
    }
    static std::string control(const TillRun& r, const std::string& name) {
        const auto with = shown(r, name + ": ");
        if (!with.empty()) return with.front();
        return shown(r, name + ":").empty() ? "<not shown>" : "";
    }

    // The recovery copy, the item records of today's journal, the printer file.
    static std::vector<std::string> recoveryCopy() {
        return plat::files::readLines(at(kTillData, "TEMP.TXT")).value_or(std::vector<std::string>{});
    }
    static std::vector<std::string> journal(const std::string& kind = "062,") {
        std::vector<std::string> out;
        const auto j = till::journal::readJournal(till::journal::saleJournal("1", plat::DateTime{2026, 3, 4}));
        if (j)
            for (const auto& r : j->records)
                if (r.rfind(kind, 0) == 0) out.push_back(r);
        return out;
    }
    // The demo store's receipt header that the sale opening puts above the items of List1 (and
    // so of TEMP.TXT): store, address, phone of the printer settings, sale start, CNPJ, IE, COO.
    static std::vector<std::string> withHeader(const std::vector<std::string>& items,
                                               const std::string& start = "04/03/2026 10:00:00") {
        std::vector<std::string> lines = {
            "   =====================================",
            "     SUPERMERCADO DEMONSTRAÇÃO LTDA",
            "         RUA DOS ANDRADAS, 1250",
            "             SANTA IFIGÊNIA",
            "           CEP: 01208-000",
            "             SÃO PAULO - SP",
            "             (11) 3222-0000",
            "          " + start,
            "        CNPJ: 45.789.312/0001-64",
            "          IE: 147.258.361.017",
            "               COO:000001",
        };
        lines.insert(lines.end(), items.begin(), items.end());
        return lines;
    }
    // The recovery copy is List1, "FIM", the item count, the total and the tax accumulator.
    static std::vector<std::string> copyOf(std::vector<std::string> items, const std::string& count,
                                           const std::string& total, const std::string& tax) {
        for (const auto& l : {std::string("FIM"), count, total, tax}) items.push_back(l);
        return items;
    }
};

}  // namespace registration_e2e
