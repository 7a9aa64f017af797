/*
 * Recounts a reading's figures from the journal. tallyJournal reads the file, and tally feeds each
 * record in order to one Tally, which sorts records by their prefix: tender records "011",
 * supplies and withdrawals "SU"/"SA", cancellations "099#01-" and sale ends "CLIENTE". The tender
 * list and its printing order are fixed when the Tally is built, from the classic keys or from the
 * grid's rows. tallyChanges turns the figures into running-totals changes, and readFigures reads
 * them back from that file under the same keys.
 */
#include "journal/readings_tally.h"

#include "journal/journal_file.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace till::journal {

using plat::Amount;
using namespace totals;

namespace {

// No record of a till holds an amount this large: a line that does is garbled.
constexpr Amount kLargest = Amount::fromInt(1'000'000'000);

// The number at the start of `text` as the journal writes it; nullopt when it is out of reason.
std::optional<Amount> figure(std::string_view text) {
    // Anything at or beyond ±1,000,000,000 is rejected, so a text like "1000000000.00" gives
    // nullopt and the line adds nothing.
    const Amount v = plat::ValAmount(text);
    if (v >= kLargest || v <= -kLargest) return std::nullopt;
    return v;
}

// The text between `from` and the next `to`; nullopt when either is missing.
std::optional<std::string> between(std::string_view line, std::string_view from, std::string_view to) {
    const size_t a = line.find(from);
    if (a == std::string_view::npos) return std::nullopt;
    const size_t b = line.find(to, a + from.size());
    if (b == std::string_view::npos) return std::nullopt;
    return std::string(line.substr(a + from.size(), b - a - from.size()));
}

// The fixed-width number of a cash movement: `width` characters from character `start`.
std::optional<Amount> column(std::string_view line, long start, long width) {
    // The line must reach the last character of the column: with start 41 and width 10 it needs at
    // least 50 characters, or the movement is skipped.
    if (plat::Len(line) < start + width - 1) return std::nullopt;  // cut short
    return figure(plat::Mid(line, start, width));
}

bool contains(std::string_view line, std::string_view what) { return line.find(what) != std::string_view::npos; }

// A sale whose receipt number is 0 ("NUM_CUPOM=0" and no further digit) has no customer.
bool noCustomerSale(std::string_view line) {
    constexpr std::string_view mark = "NUM_CUPOM=0";
    // Every occurrence is tried, so in "NUM_CUPOM=05 ... NUM_CUPOM=0#" the first one fails on the
    // digit 5 and the second one matches.
    for (size_t at = line.find(mark); at != std::string_view::npos; at = line.find(mark, at + 1)) {
        const size_t next = at + mark.size();
        if (next == line.size() || line[next] < '0' || line[next] > '9') return true;
    }
    return false;
}

// The tender of a tender record: the text after "#MP" up to "#OPERADOR:", trimmed, upper case.
std::string tenderName(std::string_view line) {
    const size_t at = line.find("#MP");
    if (at == std::string_view::npos) return {};
    // Skips the three characters of "#MP".
    std::string_view rest = line.substr(at + 3);
    if (const size_t end = rest.find("#OPERADOR:"); end != std::string_view::npos) rest = rest.substr(0, end);
    return plat::UCase(plat::Trim(rest));
}

// Classic tenders: the first name the line contains receives its amount.
constexpr std::pair<const char*, const char*> kClassicMatch[] = {
    {"DINHEIRO", DINHEIRO}, {"CARTAO", CARTAO}, {"TICKET", TICKET}, {"CHEQUE", CHEQUE}, {"OUTROS", OUTROS}};
// Their printing order.
constexpr const char* kClassicTenders[] = {DINHEIRO, CHEQUE, CARTAO, TICKET, OUTROS};

// Reads the records in journal order; noCustomer_ carries from a "NUM_CUPOM=0" line to the
// "CLIENTE" line that ends the same sale.
class Tally {
public:
    explicit Tally(const TallyRules& rules) : rules_(rules) {
        // rowNames_ runs parallel to f_.tenders (same index) and holds the normalised names used
        // for matching, while f_.tenders keeps each row's text as given for printing.
        f_.modalities = !rules.tenderRows.empty();
        if (f_.modalities) {
            for (const auto& row : rules.tenderRows) {
                f_.tenders.emplace_back(row, Amount());
                rowNames_.push_back(plat::UCase(plat::Trim(row)));
            }
        } else {
            for (const char* key : kClassicTenders) f_.tenders.emplace_back(key, Amount());
        }
    }

    void line(std::string_view l) {
        // "MAQ" lines return before the receipt check, so a "NUM_CUPOM=0" inside one never sets
        // the flag.
        if (l.starts_with("MAQ")) return;
        if (noCustomerSale(l)) noCustomer_ = true;
        // The flag is set just above, so a "100" line clears it even when that same line carried
        // "NUM_CUPOM=0".
        if (l.starts_with("100")) {
            noCustomer_ = false;
            return;
        }
        if (l.starts_with("CLIENTE")) {
            // The end of a sale: a sale without a customer is not counted, and the next one is.
            if (noCustomer_) noCustomer_ = false;
            else if (contains(l, rules_.today)) ++f_.customers;
            return;
        }
        if (l.starts_with("011")) {
            // Tender records pass the operator filter before any amount is read.
            if (counts(l)) tender(l);
            return;
        }
        if (l.starts_with("SU") || l.starts_with("SA")) {
            if (!counts(l)) return;
            // The supply's amount sits at column 41 and the withdrawal's at 38, both 10 wide; a
            // line naming both is read as a supply.
            if (contains(l, "SUPRIMENTO")) add(f_.supplies, column(l, 41, 10));
            else if (contains(l, "SANGRIA")) add(f_.withdrawals, column(l, 38, 10));
            return;
        }
        // Such lines return before the cancellation check below.
        if (contains(l, "ABRIU GAVETA AUTORIZADO")) return;
        if (l.starts_with("099#01-") && counts(l)) {
            const auto amount = between(l, "099#01-", "#02");
            if (amount) add(f_.cancelled, figure(*amount));
        }
    }

    ReadingFigures result() const { return f_; }

private:
    // The operator filter: only records of the current operator count.
    bool counts(std::string_view l) const {
        // Without a filter every record counts; with one, a record lacking "#OPERADOR:" never
        // counts, and the number after the 10-character tag must equal the operator.
        if (!rules_.onlyOperator) return true;
        const size_t at = l.find("#OPERADOR:");
        if (at == std::string_view::npos) return false;
        return plat::ValInt(l.substr(at + 10)) == *rules_.onlyOperator;
    }

    void tender(std::string_view l) {
        // A missing "#01"/"#02" pair, or an amount out of reason, leaves every total unchanged.
        const auto text = between(l, "#01", "#02");
        if (!text) return;
        const auto amount = figure(*text);
        if (!amount) return;
        if (f_.modalities) {
            const std::string name = tenderName(l);
            // Only an exact match with a row's normalised name counts, and only the first such
            // row; a tender that is on no row adds nothing unless it is TROCO.
            for (size_t i = 0; i < rowNames_.size(); ++i) {
                if (rowNames_[i] == name) {
                    f_.tenders[i].second += *amount;
                    break;
                }
            }
            if (name == "TROCO") f_.change += *amount;
            return;
        }
        // The first name in kClassicMatch order that the line contains wins: a line holding both
        // "CARTAO" and "CHEQUE" goes to Cartao, and change is counted only when none of the five
        // names appears.
        for (const auto& [text, key] : kClassicMatch) {
            if (contains(l, text)) {
                for (auto& [name, total] : f_.tenders)
                    if (name == key) total += *amount;
                return;
            }
        }
        if (contains(l, "TROCO")) f_.change += *amount;
    }

    static void add(Amount& total, std::optional<Amount> v) {
        if (v) total += *v;
    }

    const TallyRules& rules_;
    ReadingFigures f_;
    std::vector<std::string> rowNames_;
    bool noCustomer_ = false;
};

std::string money(Amount v) { return plat::Format(v, "0.00"); }

}  // namespace

// Returns the first tender with exactly this name.
Amount ReadingFigures::tender(std::string_view name) const {
    for (const auto& [n, v] : tenders)
        if (n == name) return v;
    return {};
}

Amount ReadingFigures::tendered() const {
    Amount sum;
    for (const auto& [n, v] : tenders)
        if (!modalities || v > Amount()) sum += v;
    return sum;
}

ReadingFigures tally(const std::vector<std::string>& records, const TallyRules& rules) {
    Tally t(rules);
    for (const auto& r : records) t.line(r);
    return t.result();
}

std::optional<ReadingFigures> tallyJournal(const std::string& journal, const std::string& workingCopy,
                                           const TallyRules& rules) {
    // The copy is removed before anything else, even when the journal turns out to be missing.
    if (plat::files::isFile(workingCopy)) (void)plat::files::remove(workingCopy);  // a failure is in the problems log; a leftover copy is overwritten next time
    if (!plat::files::isFile(journal)) return std::nullopt;
    const auto lines = readJournal(journal);
    if (!lines) return std::nullopt;
    return tally(lines->records, rules);
}

// Classic keys go first (Dinheiro is written last), modality rows go under their trimmed names,
// and the customer count goes in as three digits, e.g. 7 as "007".
std::vector<RunningTotals::Change> tallyChanges(const ReadingFigures& f) {
    std::vector<RunningTotals::Change> out;
    auto put = [&](std::string_view key, Amount v) { out.push_back({FORMA_PAGAMENTO, std::string(key), money(v)}); };
    if (f.modalities) {
        for (const auto& [name, v] : f.tenders) put(plat::Trim(name), v);
    } else {
        for (const char* key : {CHEQUE, CARTAO, TICKET, OUTROS}) put(key, f.tender(key));
    }
    put(TROCO, f.change);
    put(SANGRIA, f.withdrawals);
    put(SUPRIMENTO, f.supplies);
    put(CANCELADOS, f.cancelled);
    if (!f.modalities) put(DINHEIRO, f.tender(DINHEIRO));
    out.push_back({CLIENTES, CLIENTES, plat::Format(f.customers, "000")});
    return out;
}

ReadingFigures readFigures(const RunningTotals& totals, const std::vector<std::string>& tenderRows) {
    const plat::IniEdit ini(totals.file());
    // A missing, non-numeric or out-of-reason value reads as 0.
    auto amount = [&](std::string_view key) { return figure(ini.get(FORMA_PAGAMENTO, key)).value_or(Amount()); };
    ReadingFigures f;
    f.modalities = !tenderRows.empty();
    if (f.modalities) {
        for (const auto& row : tenderRows) f.tenders.emplace_back(row, amount(plat::Trim(row)));
    } else {
        for (const char* key : kClassicTenders) f.tenders.emplace_back(key, amount(key));
    }
    f.change = amount(TROCO);
    f.withdrawals = amount(SANGRIA);
    f.supplies = amount(SUPRIMENTO);
    f.cancelled = amount(CANCELADOS);
    const int64_t customers = plat::ValInt(ini.get(CLIENTES, CLIENTES));
    // A count outside 0 to 999,999,999 reads as 0.
    f.customers = customers >= 0 && customers < 1'000'000'000 ? customers : 0;
    return f;
}

}  // namespace till::journal
