/*
 * Posts and withdraws back-office notice rows in TABESTATLOG. The three public pairs differ in the
 * switch they test and the columns they write. All of them go through `post`, which builds a
 * parameterised INSERT, creates the table when missing and keeps the returned key in
 * `lastNoticeKey`, and through `withdraw`, which deletes that row by key. The closed-till and
 * sale-screen posts read the notice from the context, so `set` must come first.
 */
#include "shifts/notices.h"

#include <functional>
#include <vector>

#include "platform/database.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace till::notices {

namespace {

// Notice n is switched on by SETUP1[n].
SetupKey switchLine(const Context& ctx) { return {S1::TABLE, ctx.noticeNumber, Read::Upper}; }
// Only the exact text "SIM" counts as linked.
bool linked(const Context& ctx) { return ctx.CONECTADO == "SIM"; }
// The same SETUP1 line is read two ways: as a switch here and as an integer above 0 for the sale
// screen, so a line can turn on one and not the other.
bool closedTillSwitchOn(const Context& ctx) { return ctx.SETUP1.is(switchLine(ctx)); }
bool saleScreenSwitchOn(const Context& ctx) { return ctx.SETUP1.integer(switchLine(ctx)) > 0; }

// The table as the back office reads it; made when the database has none.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS TABESTATLOG (chaveprimaria INTEGER PRIMARY KEY AUTOINCREMENT, "
    "CODIGO INTEGER, VALOR INTEGER, HORA TEXT, QUANTIDADE INTEGER, \"TIPO DO PAGAMENTO\" INTEGER)";

// Runs `step` on the notices database; when it fails, opens the database again and repeats it
// once. False when it did not succeed.
bool onDatabase(const Context& ctx, bool create, const std::function<bool(plat::Database&)>& step) {
    // Each attempt opens a fresh handle, and a failed open counts like a failed step.
    for (int attempt = 0; attempt < 2; ++attempt) {
        auto db = plat::Database::open(databasePath(ctx), create);
        if (db && step(*db)) return true;
    }
    return false;
}

struct Column {
    const char* name;
    std::string value;
};

void post(Context& ctx, const std::vector<Column>& row) {
    std::string names, marks;
    std::vector<std::string> values;
    for (const auto& c : row) {
        // Column names are quoted so "TIPO DO PAGAMENTO", with its spaces, works. For CODIGO and
        // VALOR the names become "CODIGO", "VALOR" (each in double quotes) and the marks "?, ?".
        names += std::string(names.empty() ? "" : ", ") + "\"" + c.name + "\"";
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(c.value);
    }
    const std::string sql = "INSERT INTO TABESTATLOG (" + names + ") VALUES (" + marks + ") RETURNING chaveprimaria";
    onDatabase(ctx, true, [&](plat::Database& db) {
        // The CREATE runs on every post, so a newly made database gets the table before the
        // insert.
        if (!db.exec(kCreateTable)) return false;
        const auto rows = db.query(sql, values);
        // A missing or empty result row counts as a failed attempt.
        if (!rows || rows->empty() || rows->front().empty()) return false;
        const auto& key = rows->front().front();
        // A null key clears `lastNoticeKey`, so the next withdraw does nothing.
        if (key) ctx.lastNoticeKey = plat::ValInt(*key);
        else ctx.lastNoticeKey.reset();
        return true;
    });
}

void withdraw(Context& ctx) {
    // With no key kept there is nothing to delete. The key is cleared only after a delete that
    // succeeds, so a failed delete leaves it for the next withdraw.
    if (!ctx.lastNoticeKey) return;
    const std::string key = std::to_string(*ctx.lastNoticeKey);
    // Withdrawing opens without create, so it never makes a new database.
    const bool done = onDatabase(ctx, false, [&](plat::Database& db) {
        return db.exec("DELETE FROM TABESTATLOG WHERE chaveprimaria = ?", {key});
    });
    if (done) ctx.lastNoticeKey.reset();
}

std::string tillCode(const Context& ctx) { return ctx.SETUP2.text(S2::TILL_NUMBER); }
std::string timeNow(const Context& ctx) { return plat::Format(ctx.clock.now(), "hh:mm:ss"); }

}  // namespace

std::string databasePath(const Context& ctx) { return ctx.serverFolder + "DADOS\\AVISOS.mdb"; }

void set(Context& ctx, Notice n, int quantity) {
    ctx.noticeNumber = n.number;
    ctx.noticeCode = n.code;
    ctx.noticeQuantity = quantity;
}

void postFromClosedTill(Context& ctx) {
    if (!closedTillSwitchOn(ctx) || !linked(ctx)) return;
    // No HORA column here. QUANTIDADE is "1" for a quantity above 0; START_OF_WORK, set with 0,
    // writes "0".
    post(ctx, {{"CODIGO", tillCode(ctx)},
               {"VALOR", std::to_string(ctx.noticeCode)},
               {"QUANTIDADE", ctx.noticeQuantity > 0 ? "1" : "0"}});
}

void withdrawFromClosedTill(Context& ctx) {
    if (closedTillSwitchOn(ctx) && linked(ctx)) withdraw(ctx);
}

// This post ignores the switch line and the context's notice, and always writes code 19 with
// QUANTIDADE "2".
void postFromSupervisor(Context& ctx) {
    if (!linked(ctx)) return;
    post(ctx, {{"CODIGO", tillCode(ctx)},
               {"VALOR", std::to_string(kEmergencyCode)},
               {"HORA", timeNow(ctx)},
               {"QUANTIDADE", "2"}});
}

void withdrawFromSupervisor(Context& ctx) {
    if (linked(ctx)) withdraw(ctx);
}

void postFromSaleScreen(Context& ctx) {
    if (!saleScreenSwitchOn(ctx) || !linked(ctx)) return;
    // QUANTIDADE comes from whether the line's text holds a "1", and TIPO DO PAGAMENTO from its
    // integer value: for the line "3" they are "0" and "3".
    const std::string line = ctx.SETUP1.text(switchLine(ctx));
    post(ctx, {{"CODIGO", tillCode(ctx)},
               {"VALOR", std::to_string(ctx.noticeCode)},
               {"HORA", timeNow(ctx)},
               {"QUANTIDADE", plat::InStr(line, "1") > 0 ? "1" : "0"},
               {"TIPO DO PAGAMENTO", std::to_string(ctx.SETUP1.integer(switchLine(ctx)))}});
}

void withdrawFromSaleScreen(Context& ctx) {
    if (saleScreenSwitchOn(ctx) && linked(ctx)) withdraw(ctx);
}

}  // namespace till::notices
