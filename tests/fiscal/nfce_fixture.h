#pragma once
// A store in Rio de Janeiro in NFC-e mode with a small product base, the sale screen built (not
// shown), and helpers that write a closed sale as the closing leaves it: the recovery copy
// TEMP.TXT (item lines as registration writes them), the tenders of Ultimo_Cupom and the total
// charged. The emission cycle is noted, not run.
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "procedures/nfce_builder.h"
#include "procedures/nfce_request.h"
#include "fiscal_fixture.h"
#include "journal/journal_paths.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/item_lines.h"
#include "sale/product_record.h"
#include "sale/product_fixture.h"
#include "sale/recovery_copy.h"
#include "core/setup_index.h"
#include "support/open_sale_state.h"

namespace fiscal_test {

inline const std::string kCounterFile = "C:\\VARELO\\DADOS\\CNPJ_11222333000181_CX001_CONTA_NFCe_PRODUCAO.txt";

// A product of the base (its record: product_test::record).
using Product = product_test::Product;

// One item of a sale as the item list holds it.
struct SoldItem {
    std::string code;
    const char* quantity = "1";
    std::string mark;                  // "", "EXCL", "DESC"
    const char* discountedTotal = "";  // DESC: the item total after its discount
};

inline plat::Amount amt(const char* text) { return *plat::Amount::parse(text); }

class NfceTest : public FiscalTest {
protected:
    NfceTest() {
        setup2({{42, "1"}});
        ctx.SETUP0.set(till::S0::LEGAL_NAME, "mercadinho çúâ da esquina ltda");
        ctx.SETUP0.set(till::S0::CNPJ, "11.222.333/0001-81");
        ctx.SETUP0.set(till::S0::STATE_REGISTRATION, " 86.123.456 ");
        ctx.SETUP0.set(till::S0::STREET_AND_NUMBER, "RUA DAS FLORES, 120");
        ctx.SETUP0.set(till::S0::DISTRICT, "Jardim Botânico");
        ctx.SETUP0.set(till::S0::CITY, "Rio de Janeiro");
        ctx.SETUP0.set(till::S0::STATE, "RJ");
        ctx.SETUP0.set(till::S0::POSTAL_CODE, "22460-030");
        ctx.SETUP0.set(till::S0::TAX_REGIME, "1");
        ctx.SETUP0.set(till::S0::PAYMENT_MODALITIES, "N");
        put(std::string(kMonitor) + "\\ACBrMonitor.ini", {"[WebService]", "Ambiente=0"});
        put(kCounterFile, {"[COO]", "CUPOM=000000041", "[SERIE]", "SERIE=1"});
        // Approximate taxes 13.45% federal and 18% state, but none on the rice.
        products = {
            {.code = "7891000100103", .priceCents = 999, .description = "REFRIGERANTE COLA 2L", .taxCode = "FF",
             .ncm = "22021000", .federalRate = 1345, .stateRate = 1800},
            {.code = "7896004000015", .priceCents = 550, .description = "ARROZ BRANCO 1KG", .taxCode = "FF",
             .ncm = "10063021", .csosn = "500", .federalRate = 0, .stateRate = 0},
            {.code = "7891234567895", .priceCents = 1290, .description = "CAFE TORRADO 500G", .taxCode = "FF",
             .ncm = "09012100", .cfop = "0000", .csosn = "000", .federalRate = 1345, .stateRate = 1800},
            {.code = "2000001000005", .priceCents = 2490, .description = "QUEIJO MINAS KG", .unit = "KG",
             .taxCode = "FF", .ncm = "04069010", .federalRate = 1345, .stateRate = 1800},
        };
        sale = &ctx.form<till::ABERTO>();
        sale->sync.nfceCounterFile = kCounterFile;
        sale->runningTotalsFile = totalsFile;
        sale->calls.nfceEmission = [this](fiscal::NfceBuild& b) { builds.push_back(b); };
        loadBase();
    }

    void loadBase() {
        std::string bytes = "20260304080000\r\n";
        for (const auto& p : products) bytes += product_test::record(p) + "\r\n";
        sale->productBase.loadBytes(bytes);
    }

    const Product& product(const std::string& code) const {
        for (const auto& p : products)
            if (p.code == code) return p;
        throw std::runtime_error("no product " + code);
    }

    // TEMP.TXT of a sale of `items` as registration writes it; the recovery copy's total is the
    // sum of the live items.
    void sell(const std::vector<SoldItem>& items) {
        std::vector<std::string> lines = {"========================================", "          MERCADINHO"};
        plat::Amount total;
        int64_t n = 0;
        for (const auto& item : items) {
            const Product& p = product(item.code);
            const plat::Amount q = amt(item.quantity), unit = plat::Amount::fromCents(p.priceCents);
            const plat::Amount itemTotal = till::itemTotalOf(q, unit);
            std::string line = till::itemLine(++n, p.code, plat::PadRight(p.description, 20), p.taxCode, plat::Amount());
            if (!item.mark.empty()) line.replace(42, 4, item.mark);
            lines.push_back(line);
            lines.push_back(till::quantityLine(q, unit, itemTotal));
            if (item.mark == "DESC") {
                lines.push_back(till::moneyDiscountLine(itemTotal - amt(item.discountedTotal), amt(item.discountedTotal)));
                total += amt(item.discountedTotal);
            } else if (item.mark != "EXCL") {
                total += itemTotal;
            }
        }
        put(till::kRecoveryCopy, till::recoveryCopyLines(lines, n, total, plat::Amount()));
        test_support::setTotal(sale->openSale, total);
    }

    // The tenders of the sale (section Ultimo_Cupom).
    void paid(std::map<std::string, std::string> tenders) {
        std::vector<std::string> lines = {"[Ultimo_Cupom]"};
        for (const auto& [k, v] : tenders) lines.push_back(k + "=" + v);
        put(totalsFile, lines);
    }

    std::vector<std::string> request() const {
        return plat::files::readLines(fiscal::requestFile()).value_or(std::vector<std::string>{});
    }

    // Compares the request key by key with tests/fiscal/expected/<name>.ini (UTF-8).
    void expectRequest(const std::string& name) {
        std::ifstream in(std::string(VARELO_SOURCE_DIR) + "/tests/fiscal/expected/" + name + ".ini");
        ASSERT_TRUE(in) << name;
        std::vector<std::string> expected;
        for (std::string l; std::getline(in, l);) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            expected.push_back(l);
        }
        const auto actual = request();
        for (size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
            const std::string e = i < expected.size() ? expected[i] : "<none>";
            const std::string a = i < actual.size() ? actual[i] : "<none>";
            EXPECT_EQ(a, e) << name << " line " << i + 1;
        }
    }

    std::string totalsFile = "C:\\VARELO\\DADOS\\INI_LPT_04_03_26.INI";
    std::vector<Product> products;
    till::ABERTO* sale = nullptr;
    std::vector<fiscal::NfceBuild> builds;
};

}  // namespace fiscal_test
