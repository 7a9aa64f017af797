#include "sale/quotes.h"

#include <optional>

#include "platform/database.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/item_lines.h"
#include "sale/procurar.h"
#include "startup/setting_paths.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"

namespace till {

using plat::Amount;

namespace {

constexpr const char* kLooseTrivanoCfg = "C:\\TRIVANO.cfg";
constexpr const char* kQuotesDb = "dados\\CLIENTES_LOJA.mdb";

// NUMERO matches a number whether it is stored as an integer or as digit text.
constexpr const char* kNumberMatch =
    "(typeof(NUMERO) = 'integer' AND NUMERO = CAST(?1 AS INTEGER)) OR "
    "(typeof(NUMERO) = 'text' AND trim(NUMERO) <> '' AND trim(NUMERO) NOT GLOB '*[^0-9]*' AND "
    "CAST(trim(NUMERO) AS INTEGER) = CAST(?1 AS INTEGER))";

enum Column { SEQUENCIA, COD_PRODUTO, QUANTIDADE, UNITARIO, DESCRICAO, CLIENTE, ENDERECO, TELEFONE, DATA, COLUMNS };

std::string field(const plat::Row& row, Column c) { return row.size() > size_t(c) && row[c] ? *row[c] : ""; }
bool isNull(const plat::Row& row, Column c) { return row.size() <= size_t(c) || !row[c]; }

std::string digitsOnly(std::string_view text) {
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// An amount from the database: a number, above 0 and below `limit`.
std::optional<Amount> amountIn(const std::string& text, Amount limit) {
    const auto a = Amount::parse(plat::Trim(text));
    if (!a || *a <= Amount{} || *a >= limit) return std::nullopt;
    return a;
}

// The quote's date (DATA: dd/mm/yyyy or yyyy-mm-dd, a time after it ignored) and time
// (CLIENTE: hh:mm or hh:mm:ss); nullopt unless both are valid.
std::optional<plat::DateTime> quoteMoment(const std::string& date, const std::string& time) {
    std::string t = plat::Trim(time);
    if (t.size() == 5) t += ":00";
    if (t.size() != 8) return std::nullopt;
    const std::string d = plat::Left(plat::Trim(date), 10);
    auto moment = plat::DateTime::parseBr(d + " " + t);
    if (!moment) moment = plat::DateTime::parseIso(d + "T" + t);
    if (!moment || !moment->valid()) return std::nullopt;
    return moment;
}

// C:\TRIVANO.cfg, when there is one, replaces C:\VARELO\TRIVANO.cfg (removed only once copied);
// the server folder is the first line of the latter.
std::string serverFolder() {
    if (plat::files::exists(kLooseTrivanoCfg) && plat::files::copy(kLooseTrivanoCfg, kTrivanoCfg))
        (void)plat::files::remove(kLooseTrivanoCfg);  // the copy was made; a failure is in the problems log
    return serverFolderSetting();
}

class QuoteLoad {
public:
    QuoteLoad(Context& ctx, ABERTO& sale) : ctx_(ctx), s_(sale), box_(sale.textBox("Text1", 0)) {}
    void run();

private:
    void missing();
    // The clock set to the quote's date and time; false (clock kept) when they are not valid.
    bool setClock(const plat::Row& first);
    bool sellLine(const plat::Row& row);
    void customer(const plat::Row& row);
    void endEmpty() {
        box_.setText("");
        box_.setFocus();
    }

    Context& ctx_;
    ABERTO& s_;
    ui::TextBox& box_;
};

void QuoteLoad::run() {
    const std::string number = std::to_string(plat::ValInt(plat::Mid(box_.text(), 2)));
    const std::string server = serverFolder();
    const auto db = server.empty() ? nullptr : plat::Database::open(plat::joinPath(server, kQuotesDb));
    const auto rows = db ? db->query(std::string("SELECT SEQUENCIA, COD_PRODUTO, QUANTIDADE, UNITARIO, DESCRICAO, "
                                                 "CLIENTE, ENDERECO, TELEFONE, DATA FROM ORCAMENTOS WHERE ") +
                                         kNumberMatch + " ORDER BY CAST(SEQUENCIA AS REAL), rowid",
                                     {number})
                         : std::nullopt;
    if (!rows) {
        // Not a missing quote: nothing is logged.
        s_.showStatus(quote_text::SEM_BASE);
        return endEmpty();
    }
    if (rows->empty()) return missing();
    const bool clockKept =
        ctx_.SETUP2.is(S2::REPLAY_MODE_ANY_CASE) && ctx_.forcedNfceNumber > 0 && !setClock(rows->front());

    ItemRegistration& r = s_.registration;
    std::string refused;
    for (const auto& row : *rows) {
        box_.setFocus();
        if (!sellLine(row)) refused += (refused.empty() ? "" : ", ") + plat::Trim(field(row, SEQUENCIA));
    }
    // A line refused by registration left its counter behind: the next sale opens normally.
    r.quote.itemCounter = 0;
    endEmpty();
    if (!refused.empty()) s_.showStatus(quote_text::LINHA_INVALIDA + refused);
    if (clockKept) s_.showStatus(quote_text::DATA_INVALIDA);
    if (ctx_.SETUP0.is(S0::DELETE_LOADED_QUOTE))
        db->exec(std::string("DELETE FROM ORCAMENTOS WHERE ") + kNumberMatch, {std::to_string(s_.quoteNumber)});
}

// A number with no line: logged under the series, "INEXISTENTE" for a second.
void QuoteLoad::missing() {
    const std::string series = digitsOnly(ctx_.SETUP2.text(S2::NFCE_SERIES));
    (void)plat::files::makeFolders(kProblemsFolder);  // the append below reports a missing folder
    (void)plat::files::appendLine(std::string(kProblemsFolder) + "SERIE_" + series + "_INEXISTENTES.txt",  // the list of missing numbers is advice only; a failure is in the problems log
                            std::to_string(ctx_.forcedNfceNumber));
    box_.setText(quote_text::INEXISTENTE);
    s_.Tempo(1);
    endEmpty();
}

bool QuoteLoad::setClock(const plat::Row& first) {
    const auto moment = quoteMoment(field(first, DATA), field(first, CLIENTE));
    if (moment) ctx_.clock.setNow(*moment);
    return moment.has_value();
}

// One line: the box gets "quantity*code" and registration sells it at the quote's price. False
// when the line's fields cannot be sold (nothing is registered for it).
bool QuoteLoad::sellLine(const plat::Row& row) {
    ItemRegistration& r = s_.registration;
    const auto quantity = amountIn(field(row, QUANTIDADE), Amount::fromInt(100000));
    const auto price = amountIn(field(row, UNITARIO), Amount::fromInt(10000000));
    std::string code = plat::Trim(field(row, COD_PRODUTO));
    if (!quantity || !price || code.empty() || code.size() > 14 || code.find_first_not_of("0123456789") != std::string::npos)
        return false;
    r.quote.description = field(row, DESCRICAO);
    if (ctx_.SETUP0.is(S0::CODE_WITHOUT_CHECK_DIGIT) && std::to_string(plat::ValInt(code)).size() <= 6)
        code = plat::Left(code, 12);
    box_.setText(plainNumber(quantity->rounded(3)) + "*" + code);
    customer(row);
    if (r.quote.itemCounter != 0) s_.Tempo(1);
    ++r.quote.itemCounter;
    r.quote.prices[r.quote.itemCounter] = *price;
    PROCURAR(ctx_, s_, box_, s_.itemSearch);
    s_.Tempo(1);
    return true;
}

void QuoteLoad::customer(const plat::Row& row) {
    auto& element = ctx_.customer.element;
    ItemRegistration& r = s_.registration;
    if (isNull(row, ENDERECO)) {
        element[1] = element[2] = element[3] = "";
        r.quote.customerCode = 0;
        return;
    }
    element[1] = plat::Trim(field(row, CLIENTE));
    element[2] = plat::Trim(field(row, ENDERECO));
    const std::string phone = field(row, TELEFONE);
    const long at = plat::InStr(phone, "@");
    if (at > 0) {
        const std::string code = plat::Trim(plat::Mid(phone, at + 1));
        r.quote.customerCode = code.size() <= 9 && code.find_first_not_of("0123456789") == std::string::npos
                                   ? plat::ValInt(code) : 0;
    }
    element[3] = plat::Trim(r.quote.customerCode > 0 && at > 0 ? plat::Left(phone, at - 1) : phone);
}

}  // namespace

void PROCURA_ORCAMENTO(Context& ctx, ABERTO& sale) { QuoteLoad(ctx, sale).run(); }

}  // namespace till
