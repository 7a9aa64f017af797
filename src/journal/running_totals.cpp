/*
 * Keeps the day's running-totals INI up to date. Each update builds its own IniEdit over the file,
 * applies its sets and bounds-checked adds in memory, and writes the file once with save.
 * recordSale writes the sale's tenders into Ultimo_Cupom and Ultimo_Cupom_Modalidades, and
 * recordCancellation reads those sections back to take the money off the day totals. A
 * cancellation therefore reverses whatever the last recordSale left there. The template is written
 * separately, and startDay copies it or builds the day's file from it.
 */
#include "journal/running_totals.h"

#include "journal/journal_paths.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/number_bounds.h"
#include "platform/text.h"

namespace till::journal {

namespace files = plat::files;
using plat::Amount;
using namespace totals;

namespace {

std::string money(Amount v) { return plat::Format(v, "0.00"); }

// A key's amount; a damaged value (beyond a day's amount) is noted in the problems log.
std::optional<Amount> checkedAmount(const std::string& file, std::string_view section, std::string_view key,
                                    const std::string& text) {
    // fileAmount gives nullopt for a damaged value, and the report names it "section/key".
    const auto v = plat::bounds::fileAmount(text);
    if (!v) plat::bounds::reportDamagedValue(file, std::string(section) + "/" + std::string(key), text);
    return v;
}

// The day's file held in memory while several keys change; written back whole. A key holding a
// damaged value, or whose sum would pass a day's amount, is left as it stands.
class IniEdit : public plat::IniEdit {
public:
    explicit IniEdit(const std::string& file) : plat::IniEdit(file), file_(file) {}
    std::optional<Amount> checked(std::string_view section, std::string_view key) const {
        return checkedAmount(file_, section, key, get(section, key));
    }
    Amount amount(std::string_view section, std::string_view key) const { return checked(section, key).value_or(Amount{}); }
    // A damaged current value blocks the add. A sum beyond kLargestDayAmount is reported with the
    // attempted addend, e.g. "Forma_Pagamento/Dinheiro + 12.50", and the key keeps its old value.
    void add(std::string_view section, std::string_view key, Amount v) {
        const auto before = checked(section, key);
        if (!before) return;
        if (const auto after = Amount::addWithin(*before, v, plat::bounds::kLargestDayAmount))
            set(section, key, money(*after));
        else
            plat::bounds::reportDamagedValue(file_, std::string(section) + "/" + std::string(key) + " + " + money(v),
                                             get(section, key));
    }
    // The count of customers grows by one, unless it is damaged.
    void countCustomer() {
        const std::string text = get(CLIENTES, CLIENTES);
        // The bound is kLargestCount - 1 so that the incremented count still stays within
        // kLargestCount.
        if (const auto n = plat::bounds::fileCount(text, plat::bounds::kLargestCount - 1))
            set(CLIENTES, CLIENTES, std::to_string(*n + 1));
        else
            plat::bounds::reportDamagedValue(file_, std::string(CLIENTES) + "/" + CLIENTES, text);
    }

private:
    std::string file_;
};

struct Tender {
    const char* key;
    // Pointer to the SalePayment field that holds this tender's money.
    Amount SalePayment::*amount;
};
// The order in which the tenders of a sale are recorded.
constexpr Tender kTenders[] = {{CARTAO, &SalePayment::card},
                               {CHEQUE, &SalePayment::cheque},
                               {TICKET, &SalePayment::ticket},
                               {OUTROS, &SalePayment::other},
                               {DINHEIRO, &SalePayment::cash}};
bool isCash(const Tender& t) { return t.amount == &SalePayment::cash; }

}  // namespace

RunningTotals RunningTotals::ofDay(const plat::DateTime& day) { return RunningTotals(runningTotalsFile(day)); }

bool RunningTotals::startDay() const {
    // A failed copy is ignored here, because the isFile result tells the caller.
    if (!files::exists(file_)) (void)files::copy(kRunningTotalsTemplate, file_);  // the isFile check below reports it
    return files::isFile(file_);
}

bool RunningTotals::startDay(const std::vector<Change>& changes) const {
    // An existing file is left untouched and the changes are not applied. When the template is
    // missing, the new file holds only the changes.
    if (files::exists(file_)) return files::isFile(file_);
    std::vector<std::string> lines = files::readLines(kRunningTotalsTemplate).value_or(std::vector<std::string>{});
    for (const auto& c : changes) plat::iniWrite(lines, c.section, c.key, c.value);
    return files::writeLines(file_, lines);
}

std::string RunningTotals::text(std::string_view section, std::string_view key) const {
    return plat::LER_INI(section, key, file_);
}

Amount RunningTotals::amount(std::string_view section, std::string_view key) const {
    return checkedAmount(file_, section, key, text(section, key)).value_or(Amount{});
}

bool RunningTotals::set(const std::vector<Change>& changes) const {
    IniEdit ini(file_);
    for (const auto& c : changes) ini.set(c.section, c.key, c.value);
    return ini.save();
}

bool RunningTotals::set(std::string_view section, std::string_view key, std::string_view value) const {
    return set({{std::string(section), std::string(key), std::string(value)}});
}

bool RunningTotals::add(std::string_view section, std::string_view key, Amount v) const {
    IniEdit ini(file_);
    ini.add(section, key, v);
    return ini.save();
}

bool RunningTotals::recordSale(const SalePayment& p) const {
    IniEdit ini(file_);
    // The last sale's keys are zeroed first, so a tender this sale did not use cannot be reversed
    // by a later cancellation.
    for (const char* key : {TROCO, DINHEIRO, CHEQUE, CARTAO, TICKET, OUTROS, TOTAL_CUPOM}) ini.set(ULTIMO_CUPOM, key, "0");
    for (const auto& key : ini.keys(ULTIMO_CUPOM_MODALIDADES))
        if (ini.amount(ULTIMO_CUPOM_MODALIDADES, key) != Amount()) ini.set(ULTIMO_CUPOM_MODALIDADES, key, "0");
    const bool cashOnly = p.cash > Amount() && p.card == Amount() && p.cheque == Amount() &&
                          p.ticket == Amount() && p.other == Amount();
    // In a cash-only sale the sale total goes to Dinheiro, not the cash handed over. For example,
    // a total of 37.50 paid with 50.00 and 12.50 change adds 37.50, and Troco is replaced by
    // 12.50.
    if (cashOnly) {
        ini.add(FORMA_PAGAMENTO, DINHEIRO, p.total);
        ini.set(FORMA_PAGAMENTO, TROCO, money(p.change));
        ini.set(ULTIMO_CUPOM, DINHEIRO, money(p.total));
    } else {
        const bool byModality = !p.modalities.empty();
        for (const Tender& t : kTenders) {
            const Amount v = p.*t.amount;
            if (v > Amount()) {
                // In a modality sale the fixed tenders other than cash only go to Ultimo_Cupom,
                // and their day totals come from the modality loop below. Cash is added as handed
                // over, change included.
                if (!byModality || isCash(t)) ini.add(FORMA_PAGAMENTO, t.key, v);
                ini.set(ULTIMO_CUPOM, t.key, money(v));
            }
        }
        for (const auto& m : p.modalities) {
            // Non-positive amounts and blank names are skipped. The modality keys start at zero,
            // so the add records this sale's money, summing any name that appears twice.
            if (m.amount <= Amount() || plat::Trim(m.name).empty()) continue;
            ini.add(FORMA_PAGAMENTO, m.name, m.amount);
            ini.add(ULTIMO_CUPOM_MODALIDADES, m.name, m.amount);
        }
        ini.set(FORMA_PAGAMENTO, TROCO, money(p.change));
    }
    ini.set(ULTIMO_CUPOM, TOTAL_CUPOM, money(p.total));
    // Every recorded sale counts one customer, cash-only or not.
    ini.countCustomer();
    return ini.save();
}

bool RunningTotals::recordWithdrawal(Amount v) const { return add(FORMA_PAGAMENTO, SANGRIA, v); }
bool RunningTotals::recordSupply(Amount v) const { return add(FORMA_PAGAMENTO, SUPRIMENTO, v); }

std::optional<Amount> RunningTotals::recordCancellation() const {
    IniEdit ini(file_);
    // A modality sale: its money other than cash came off its modalities' day totals.
    bool byModality = false;
    // Any nonzero modality key marks the sale as a modality sale; each one is subtracted from its
    // day total and zeroed.
    for (const auto& key : ini.keys(ULTIMO_CUPOM_MODALIDADES)) {
        const Amount v = ini.amount(ULTIMO_CUPOM_MODALIDADES, key);
        if (v == Amount()) continue;
        byModality = true;
        ini.add(FORMA_PAGAMENTO, key, -v);
        ini.set(ULTIMO_CUPOM_MODALIDADES, key, "0");
    }
    for (const Tender& t : kTenders) {
        // A modality sale takes only cash off the fixed tenders, because its other money was never
        // added to them.
        if (!byModality || isCash(t)) ini.add(FORMA_PAGAMENTO, t.key, -ini.amount(ULTIMO_CUPOM, t.key));
        ini.set(ULTIMO_CUPOM, t.key, "0");
    }
    const Amount cancelled = ini.amount(ULTIMO_CUPOM, TOTAL_CUPOM);
    ini.add(FORMA_PAGAMENTO, CANCELADOS, cancelled);
    ini.set(ULTIMO_CUPOM, TOTAL_CUPOM, "0");
    // A failed write returns nullopt, and none of the changes reach the file.
    if (!ini.save()) return std::nullopt;
    return cancelled;
}

bool RunningTotals::markReduced() const { return set(VARIAVEIS, REDUCAO_Z, "1"); }
// Only "1" counts, surrounding blanks ignored.
bool RunningTotals::reduced() const { return plat::Trim(text(VARIAVEIS, REDUCAO_Z)) == "1"; }

// The template is built from nothing, so keys of modalities no longer listed disappear. It is
// written atomically.
bool writeRunningTotalsTemplate(const std::vector<std::string>& modalities) {
    std::vector<std::string> lines;
    plat::iniWrite(lines, VARIAVEIS, REDUCAO_Z, "0");
    plat::iniWrite(lines, CLIENTES, CLIENTES, "0");
    for (const auto& m : modalities) {
        const std::string name = plat::Trim(m);
        if (!name.empty()) plat::iniWrite(lines, FORMA_PAGAMENTO, name, "0");
    }
    for (const char* key : {TROCO, SANGRIA, SUPRIMENTO, CANCELADOS}) plat::iniWrite(lines, FORMA_PAGAMENTO, key, "0");
    return files::writeLinesAtomic(kRunningTotalsTemplate, lines);
}

}  // namespace till::journal
