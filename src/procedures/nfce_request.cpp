/*
 * Builds the NFC-e request that the monitor reads, from a sale that the builders have prepared.
 * buildNfce looks up each item in the product base, spreads any discount over the item totals with
 * priceItems, and takes a note number. It then writes the Identificacao, Emitente, Destinatario,
 * Produto/ICMS, Total and Pag sections into the build's RequestIni and saves it as the request
 * file. retakeNumber later swaps only the number and numeric code into that same request, which
 * the emission cycle uses after a duplicate or a missing answer.
 */
#include "procedures/nfce_request.h"

#include "fiscal/accents.h"
#include "fiscal/customer_document.h"
#include "fiscal/exchange_startup.h"
#include "fiscal/monitor_commands.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/ean13.h"
#include "sale/item_lines.h"
#include "startup/setup_files.h"
#include "core/setup_index.h"

namespace fiscal {

using plat::Amount;
using plat::Format;
namespace S0 = till::S0;
namespace S2 = till::S2;
namespace layout = till::layout;

namespace {

// Turns the percentages kept as whole numbers (rates, discount) into fractions.
const Amount kHundred = Amount::fromInt(100);

std::string money(Amount a) { return Format(a, "0.00"); }
// A price to the cent, or with the decimals it needs (a unit price that carries a discount).
std::string price(Amount a) {
    // A value that rounding to the cent leaves unchanged is written as "0.00"; otherwise it gets
    // four decimals with the trailing zeros dropped, e.g. 1.2350 gives "1.235".
    if (a.rounded(2) == a) return money(a);
    std::string t = a.toString(4);
    while (t.back() == '0') t.pop_back();
    return t;
}
// A quantity that fits three decimals is written as "0.000", e.g. 2 gives "2.000"; a finer one
// keeps four decimals.
std::string quantity(Amount q) { return q.rounded(3) == q ? Format(q, "0.000") : q.toString(4); }
// Keeps the registration digits only, e.g. "12.345-6" gives "123456".
std::string removeMarks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ',' && c != '.' && c != '-' && c != '/') out += c;
    return out;
}
std::string upperNoAccents(std::string_view s) { return plat::StripAccents(plat::UCase(s)); }

// ---- Items

std::string lookUpItems(const SaleForNote& sale, const till::ProductBase& base, std::vector<PricedItem>& out) {
    // A fault already found while the sale was gathered stops the lookup and becomes the build's
    // refusal.
    if (!sale.fault.empty()) return sale.fault;
    for (const auto& item : sale.items) {
        // A discounted item is searched by its 12-character code in the First12 columns; any other
        // item by its full code in All13. An unreadable code gives row 0.
        const auto code = till::codeValueOf(item.discounted ? item.code12 : item.code);
        const till::ProductRow row =
            code ? base.first(*code, item.discounted ? till::CodeColumns::First12 : till::CodeColumns::All13) : 0;
        // The first item that is not found ends the lookup. Items already pushed stay in out, but
        // buildNfce returns before using them.
        if (row == 0) return kProductMissing + item.code;
        out.push_back({item, base.record(row)});
    }
    return "";
}

std::string ncmOf(const PricedItem& p, int regime, const till::Context& ctx) {
    // Outside regime 1, a discounted item gets the zero NCM when SETUP0's RESEND_OFF is set.
    if (regime != 1 && p.item.discounted && ctx.SETUP0.is(S0::RESEND_OFF)) return "00000000";
    const std::string ncm = p.record.text(layout::NCM);
    // The record's NCM is used only when it has exactly 8 digits and is not all zeros.
    return plat::Len(ncm) == 8 && plat::DigitsOnly(ncm) == ncm && plat::ValInt(ncm) != 0 ? ncm : "00000000";
}

std::string cfopOf(const PricedItem& p) {
    const std::string cfop = p.record.text(layout::CFOP);
    // An empty CFOP also falls to "5102": DigitsOnly of "" equals "" and its value is 0.
    return plat::DigitsOnly(cfop) == cfop && plat::ValInt(cfop) != 0 ? cfop : "5102";
}

// A GTIN the authority accepts: 13 digits with a sound check digit, not an in-store code.
std::string gtinOf(const PricedItem& p) {
    const std::string code = p.record.text(layout::CODE);
    // Codes that start with '2' are refused, and the last digit must match DIGITOVERIFICADOR of
    // the first 12.
    const bool sound = plat::Len(code) == 13 && plat::DigitsOnly(code) == code && code[0] != '2' &&
                       plat::ValInt(code) != 0 && till::DIGITOVERIFICADOR(plat::Left(code, 12)) == plat::Right(code, 1);
    return sound ? code : "SEM GTIN";
}

// The tax values of one item; buildRequest sums them field by field into the Total section.
struct ItemTaxes {
    Amount base, value, exempted, approx;
};

// The regime-normal ICMS of a normal item, each value rounded to the cent.
void normalIcms(RequestIni& ini, const std::string& icms, const std::string& produto, int cst, Amount rate,
                Amount total, ItemTaxes& t) {
    // A zero or negative rate writes nothing, so the "0" values already written by writeItem
    // stand.
    if (rate <= Amount()) return;
    const Amount r = rate / kHundred;
    // For CST 0 the whole total is the base, e.g. 10.00 at 18 gives a value of 1.80.
    if (cst == 0) {
        t.base = total;
        t.value = (total * r).rounded(2);
    } else if (cst == 20) {
        // For CST 20, k = 1 - rate/12, so the base is total * rate/12. E.g. total 12.00 at rate 7
        // gives k = 5/12, a base of 7.00 and a value of 0.49. The exempted amount is 12 * (1 -
        // 0.12 * 7/12) / 0.88 - 12 = 0.68.
        const Amount one = Amount::fromInt(1), nominal = Amount::fromCents(12);
        const Amount k = one - rate / Amount::fromInt(12);
        t.base = (total - total * k).rounded(2);
        t.value = (t.base * r).rounded(2);
        t.exempted = (total * (one - nominal * (one - k)) / Amount::fromCents(88) - total).rounded(2);
        ini.set(produto, "cBenef", "RJ802164");
    } else if (cst == 40) {
        // For CST 40 the exempted amount grosses the rate up, e.g. 10.00 at 18 gives 1.80 / 0.82 =
        // 2.20.
        t.exempted = (r * total / (Amount::fromInt(1) - r)).rounded(2);
        ini.set(produto, "cBenef", "RJ801137");
    } else {
        // Any other CST writes nothing here; only the approximate tax is carried to the totals.
        return;
    }
    // CST 40 keeps base and value at "0"; CSTs 20 and 40 report the exemption with reason 9.
    if (cst != 40) {
        ini.set(icms, "ValorBase", money(t.base));
        ini.set(icms, "Valor", money(t.value));
    }
    if (cst != 0) {
        ini.set(icms, "vICMSDeson", money(t.exempted));
        ini.set(icms, "motDesICMS", "9");
    }
}

// Writes one item as the section pair ProdutoNNN/ICMSNNN, e.g. n = 7 gives Produto007 and ICMS007.
// It returns that item's taxes for the totals.
ItemTaxes writeItem(RequestIni& ini, const till::Context& ctx, int regime, int n, const PricedItem& p,
                    const std::string& homologationText) {
    const std::string produto = "Produto" + Format(int64_t(n), "000");
    const std::string icms = "ICMS" + Format(int64_t(n), "000");
    const till::ProductRecord& r = p.record;
    const NoteItem& item = p.item;
    ItemTaxes t;
    t.approx = till::approximateTaxes(item.total, r.federalTaxRate(), r.stateTaxRate());

    ini.set(produto, "Codigo", item.code);
    if (regime == 1) {
        ini.set(produto, "cEAN", "SEM GTIN");
        ini.set(produto, "cEANtrib", "SEM GTIN");
    } else {
        ini.set(produto, "cEAN", gtinOf(p));
        ini.set(produto, "cEANtrib", gtinOf(p));
    }
    // The homologation notice replaces the description only on the first item, and only when that
    // item is not discounted.
    const bool notice = n == 1 && !item.discounted && !homologationText.empty();
    ini.set(produto, "Descricao", notice ? homologationText : plat::Trim(plat::Mid(r.text(layout::DESCRIPTION), 1, 39)));
    ini.set(produto, "Quantidade", quantity(item.quantity));
    ini.set(produto, "ValorUnitario", price(item.unitPrice));
    ini.set(produto, "ValorTotal", money(item.total));
    ini.set(produto, "vFrete", "");
    ini.set(produto, "vSeg", "0");
    ini.set(produto, "ValorDesconto", "0");
    ini.set(produto, "vOutro", "0");
    ini.set(produto, "infAdProd", "");
    ini.set(produto, "indTot", "1");
    ini.set(produto, "nRECOPI", "");
    ini.set(produto, "vTotTrib", money(t.approx));
    ini.set(produto, "NCM", ncmOf(p, regime, ctx));
    ini.set(produto, "cfop", cfopOf(p));
    std::string unit = plat::Trim(r.text(layout::UNIT));
    if (unit.empty()) unit = "UN";
    ini.set(produto, "uCom", unit);
    ini.set(produto, "uTrib", unit);

    std::string origin = plat::Trim(r.text(layout::ORIGIN));
    // A missing or non-digit origin becomes "0"; ValInt also drops leading zeros, e.g. "00" is
    // written as "0".
    if (plat::DigitsOnly(origin) != origin || origin.empty()) origin = "0";
    ini.set(icms, "Origem", std::to_string(plat::ValInt(origin)));
    const int64_t code = int64_t(r.number(layout::CSOSN));
    // Regime 1 reads its CSOSN from the same column and falls back to 102 when it is zero or
    // negative. All ICMS values are zero, and the function returns before any rate is read.
    if (regime == 1) {
        ini.set(icms, "Aliquota", "0");
        ini.set(icms, "csosn", Format(code > 0 ? code : 102, "000"));
        ini.set(icms, "Modalidade", "3");
        ini.set(icms, "ValorBase", "0");
        ini.set(icms, "Valor", "0");
        return t;
    }
    const std::string rateText = plat::Trim(r.text(layout::TAX_CODE));
    // A tax code that is not numeric gives a zero rate, so normalIcms writes nothing.
    const Amount rate = plat::IsNumeric(rateText) ? plat::ValAmount(rateText) : Amount();
    ini.set(icms, "Aliquota", plat::Format(rate, ""));
    // The regime-normal CST is that same CSOSN column, written with two digits.
    ini.set(icms, "cst", Format(code, "00"));
    ini.set(icms, "Modalidade", "3");
    ini.set(icms, "ValorBase", "0");
    ini.set(icms, "Valor", "0");
    // A discounted item keeps zero base and value.
    if (!item.discounted) normalIcms(ini, icms, produto, int(code), rate, item.total, t);
    return t;
}

// ---- Sections

void identification(RequestIni& ini, int regime, int64_t number, const std::string& series) {
    const char* s = "Identificacao";
    ini.set(s, "cUF", "33");
    // Numero has nine digits, e.g. 123 gives "000000123", and Serie loses its leading zeros, e.g.
    // "001" gives "1". retakeNumber rewrites the Codigo and Numero lines.
    ini.set(s, "Codigo", nfceNumericCode(number, regime == 1));
    ini.set(s, "NaturezaOperacao", "VENDAS ESTADUAL");
    ini.set(s, "FormaPag", "0");
    ini.set(s, "Modelo", "65");
    ini.set(s, "Versao", "4.0");
    ini.set(s, "Serie", std::to_string(plat::ValInt(series)));
    ini.set(s, "Tipo", "1");
    ini.set(s, "Finalidade", "1");
    ini.set(s, "indFinal", "1");
    ini.set(s, "indPres", "1");
    ini.set(s, "verProc", "17.0.11.0");
    ini.set(s, "idDest", "1");
    ini.set(s, "tpImp", "4");
    ini.set(s, "CidadeCod", "3304557");
    ini.set(s, "Numero", Format(number, "000000000"));
}

void issuer(RequestIni& ini, const till::Context& ctx, int regime) {
    const char* s = "Emitente";
    const std::string street = ctx.SETUP0.text(S0::STREET_AND_NUMBER);
    // InStr counts from 1 and gives 0 when there is no comma. For "RUA A, 100" the comma is at 6,
    // so Logradouro is "RUA A" and Numero is the text after the comma.
    const long comma = plat::InStr(street, ",");
    const std::string number = comma ? plat::Mid(street, comma + 1) : "";
    ini.set(s, "CNPJ", plat::DigitsOnly(ctx.SETUP0.text(S0::CNPJ)));
    ini.set(s, "IE", removeMarks(ctx.SETUP0.text(S0::ISSUER_STATE_REGISTRATION)));
    ini.set(s, "CRT", regime == 1 ? "1" : "3");
    ini.set(s, "PPaisCod", "1058");
    ini.set(s, "Pais", "BRASIL");
    ini.set(s, "Fantasia", "");
    ini.set(s, "Razao", REMOVER_ACENTOS(ctx.SETUP0.text(S0::ISSUER_LEGAL_NAME)));
    ini.set(s, "Logradouro", REMOVER_ACENTOS(comma ? plat::Left(street, comma - 1) : street));
    // An address without a number is "S/N": the authority refuses an empty one.
    ini.set(s, "Numero", plat::Trim(number).empty() ? "S/N" : number);
    ini.set(s, "Complemento", " ");
    ini.set(s, "Bairro", REMOVER_ACENTOS(ctx.SETUP0.text(S0::ISSUER_DISTRICT)));
    ini.set(s, "Cidade", REMOVER_ACENTOS(ctx.SETUP0.text(S0::ISSUER_CITY)));
    ini.set(s, "UF", ctx.SETUP0.text(S0::ISSUER_STATE));
    ini.set(s, "CidadeCod", "3304557");
    ini.set(s, "CEP", plat::DigitsOnly(ctx.SETUP0.text(S0::POSTAL_CODE)));
}

// The customer's document: the CNPJ when it is sound, else the CPF when it is; "" for none.
std::string customerDocument(const till::CustomerIdentification& c) {
    // A sound CNPJ (element 4) is preferred over a sound CPF (element 3).
    if (cnpjValid(c.element[4])) return documentDigits(c.element[4]);
    if (cpfValid(c.element[3])) return documentDigits(c.element[3]);
    return "";
}

void consumer(RequestIni& ini, till::Context& ctx) {
    const std::string document = customerDocument(ctx.customer);
    ini.set("Destinatario", "CNPJ", document);
    ini.set("Destinatario", "NomeRazao", document.empty() ? "" : ctx.customer.element[1]);
    ini.set("Destinatario", "indIEDest", "9");
    // Without a sound document the whole customer identification is cleared in ctx, so the DANFE
    // later shows no customer name or address.
    if (document.empty()) ctx.customer = till::CustomerIdentification{};
}

void totals(RequestIni& ini, int regime, Amount total, const ItemTaxes& sum) {
    const char* s = "Total";
    // Regime 1 writes zero ICMS totals and leaves out vICMSDeson.
    ini.set(s, "BaseICMS", regime == 1 ? "0" : money(sum.base));
    ini.set(s, "valorICMS", regime == 1 ? "0" : money(sum.value));
    if (regime != 1) ini.set(s, "vICMSDeson", money(sum.exempted));
    ini.set(s, "BaseICMSSubstituicao", "0");
    ini.set(s, "ValorICMSSubstituicao", "0");
    ini.set(s, "ValorProduto", money(total));
    for (const char* k : {"ValorFrete", "ValorSeguro", "ValorDesconto", "ValorIPI", "ValorPIS", "ValorCOFINS",
                          "ValorOutrasDespesas"})
        ini.set(s, k, "0");
    ini.set(s, "vTotTrib", money(sum.approx));
    ini.set(s, "ValorNota", money(total));
}

void payments(RequestIni& ini, Amount total, const NotePayments& p) {
    int n = 0;
    for (const auto& e : notePayments(total, p)) {
        // The sections are Pag001, Pag002 and so on, each truncated to the cent. The cycle's
        // paidByCard walks them until one is missing and looks for TPag 03 or 04.
        const std::string s = "Pag" + Format(int64_t(++n), "000");
        ini.set(s, "TPag", e.tPag);
        ini.set(s, "Vpag", money(e.amount.truncated(2)));
        if (e.card) ini.set(s, "TpIntegra", "2");
    }
}

void buildRequest(till::Context& ctx, NfceBuild& b, const std::vector<PricedItem>& items, const NoteSale& sale,
                  const std::string& series) {
    RequestIni& ini = b.request;
    // Cleared first, so nothing from an earlier build of this NfceBuild survives.
    ini.clear();
    identification(ini, b.regime, b.number, series);
    issuer(ini, ctx, b.regime);
    consumer(ini, ctx);
    ItemTaxes sum;
    const std::string notice = homologationNotice(ctx);
    int n = 0;
    for (const auto& p : items) {
        const ItemTaxes t = writeItem(ini, ctx, b.regime, ++n, p, notice);
        sum.base += t.base;
        sum.value += t.value;
        sum.exempted += t.exempted;
        sum.approx += t.approx;
    }
    totals(ini, b.regime, b.total, sum);
    payments(ini, b.total, sale.payments);
    ini.set("Transportador", "FretePorConta", "9");
    const std::string crc = till::accountantLine(ctx, 3);
    if (!plat::Trim(crc).empty()) ini.set("DadosAdicionais", "Complemento", "CRC:" + crc);
    // The sum is kept on the build; buildNfce copies it to ctx.nfce for the DANFE.
    b.approxTaxTotal = sum.approx;
}

}  // namespace

std::string requestFile() { return cmd::kRequestFile; }

std::vector<NotePayment> notePayments(Amount total, const NotePayments& p) {
    std::vector<NotePayment> out;
    // Each nonzero row's name is upper-cased without accents: a name with CARTAO is "03" with
    // CREDITO and "04" without; PIX is "17"; anything else is "01". E.g. a total of 50 with a 30
    // "Cartão Crédito" row gives 03/30 and then 01/20 for the shortfall. An excess over the total
    // is not trimmed here.
    if (p.modalities) {
        Amount sum;
        for (const auto& row : p.rows) {
            if (row.amount == Amount()) continue;
            const std::string name = upperNoAccents(row.name);
            const bool card = plat::InStr(name, "CARTAO") > 0;
            const std::string tPag = card ? (plat::InStr(name, "CREDITO") > 0 ? "03" : "04")
                                          : plat::InStr(name, "PIX") > 0 ? "17" : "01";
            out.push_back({tPag, row.amount, card});
            sum += row.amount;
        }
        if (total - sum > Amount()) out.push_back({"01", total - sum, false});
        return out;
    }
    Amount cash = p.cash, cheque = p.cheque, card = p.card, ticket = p.ticket, other = p.other;
    // Each means is first capped at the total. E.g. a total of 40 with cash 50 and card 10: cash
    // becomes 40, the sum is 50, and cash drops to 30, giving 01/30 and 03 or 04 for 10.
    for (Amount* a : {&cash, &cheque, &card, &ticket, &other})
        if (*a > total) *a = total;
    const Amount sum = cash + cheque + card + ticket + other;
    // Too much: the excess is change, which only cash can give. Too little: the rest was cash.
    if (sum > total) cash = std::max(Amount(), cash - (sum - total));
    else cash += total - sum;
    const struct {
        Amount amount;
        const char* tPag;
        bool card;
    } entries[] = {{cash, "01", false},
                   {cheque, "02", false},
                   {card, p.cardCredit ? "03" : "04", true},
                   {ticket, "10", false},
                   {other, "11", false}};
    // Zero means are left out of the note.
    for (const auto& e : entries)
        if (e.amount > Amount()) out.push_back({e.tPag, e.amount, e.card});
    return out;
}

void priceItems(std::vector<PricedItem>& items, Amount charged, Amount discountPercent) {
    if (items.empty()) return;
    Amount listed;
    for (const auto& p : items) listed += p.item.total;
    // A charged total counts as a money discount only when it is positive and below the listed
    // sum.
    const bool moneyOff = charged > Amount() && charged < listed;
    if (discountPercent > Amount()) {
        for (auto& p : items) {
            if (p.item.discounted) continue;
            const Amount unit = p.item.unitPrice;
            // For a percentage, each undiscounted unit price is cut and rounded, then the total is
            // recomputed. E.g. 9.99 at 10% gives 8.99, and two of them give 17.98.
            p.item.unitPrice = (unit - unit * discountPercent / kHundred).rounded(2);
            p.item.total = (p.item.unitPrice * p.item.quantity).rounded(2);
        }
    } else if (moneyOff) {
        for (auto& p : items) {
            // For a money discount, each total is scaled and truncated, and the unit price may
            // carry more decimals. E.g. 30.00 and 20.00 charged at 45.00 give 27.00 and 18.00.
            p.item.total = (p.item.total * charged / listed).truncated(2);
            p.item.unitPrice = p.item.total / p.item.quantity;
        }
    }
    if (!moneyOff) return;  // no discount, or a percentage with no lower charged total: the prices as cut
    Amount sum;
    for (const auto& p : items) sum += p.item.total;
    // The cents left go on the last items (never below one cent each).
    Amount rest = charged - sum;
    for (auto it = items.rbegin(); it != items.rend() && rest != Amount(); ++it) {
        const Amount floor = Amount::fromCents(1);
        // A positive rest goes whole onto the last item. A negative rest takes from each item,
        // last first, at most down to one cent, and an item already at one cent is skipped.
        const Amount moved = rest > Amount() ? rest : std::max(rest, floor - it->item.total);
        if (moved == Amount()) continue;
        it->item.total += moved;
        it->item.unitPrice = it->item.total / it->item.quantity;
        rest -= moved;
    }
}

NfceBuild buildNfce(till::Context& ctx, int regime, const NoteSale& sale, const till::ProductBase& base,
                    const std::string& counterFile, const NumberRequest& numberRequest) {
    NfceBuild b;
    b.regime = regime;
    b.counterFile = counterFile;
    (void)plat::files::remove(requestFile());  // no request of an earlier sale is left; absent is the usual case
    std::vector<PricedItem> items;
    b.refusal = lookUpItems(sale.sale, base, items);
    if (!b.refusal.empty()) return b;
    // A zero charged total means the sale's own total is charged.
    const Amount charged = sale.chargedTotal > Amount() ? sale.chargedTotal : sale.sale.total;
    priceItems(items, charged, sale.discountPercent);
    for (const auto& p : items) b.total += p.item.total;

    NumberRequest request = numberRequest;
    // Only regime 1 may hold its number.
    if (regime != 1) request.holdNumber = false;
    b.number = takeNfceNumber(ctx, counterFile, request);
    if (b.number == 0) {
        b.refusal = kNoCounter;
        return b;
    }
    // Regime 1 with OUTPUT_OVERRIDE returns before any request is written or added to the running
    // total. The cycle then prints the non-fiscal voucher.
    if (regime == 1 && ctx.SETUP2.is(S2::OUTPUT_OVERRIDE)) {
        b.voucherOnly = true;
        return b;
    }
    ctx.nfce.runningTotal += b.total;
    buildRequest(ctx, b, items, sale, request.series);
    ctx.nfce.approxTaxTotal = b.approxTaxTotal;
    b.request.write(requestFile());
    return b;
}

bool retakeNumber(till::Context& ctx, NfceBuild& build, const NumberRequest& numberRequest) {
    NumberRequest request = numberRequest;
    // Any forced value is dropped, so the counter gives its next number.
    request.forced = 0;
    if (build.regime != 1) request.holdNumber = false;
    const int64_t number = takeNfceNumber(ctx, build.counterFile, request);
    if (number == 0) return false;
    build.number = number;
    // Only the number and its numeric code change; items, payments and emission fields stay as
    // built. A failed write returns false, which the cycle treats like a missing counter.
    build.request.set("Identificacao", "Codigo", nfceNumericCode(number, build.regime == 1));
    build.request.set("Identificacao", "Numero", Format(number, "000000000"));
    return build.request.write(requestFile());
}

}  // namespace fiscal
