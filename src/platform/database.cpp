/*
 * Maps .mdb paths to SQLite files and runs single statements with text parameters. open resolves
 * the path and opens the connection; query prepares, checks, binds and steps one statement,
 * collecting every column as text or nullopt for NULL, and exec is query with the rows dropped.
 * lastError_ holds the failure of the latest statement run.
 */
#include "platform/database.h"

#include <sqlite3.h>

#include "platform/paths.h"

namespace plat {

namespace {

// Case-insensitive: "x.MDB" and "x.Mdb" both match.
bool endsWithMdb(std::string_view path) {
    if (path.size() < 4) return false;
    std::string_view ext = path.substr(path.size() - 4);
    return ext[0] == '.' && (ext[1] == 'm' || ext[1] == 'M') && (ext[2] == 'd' || ext[2] == 'D') &&
           (ext[3] == 'b' || ext[3] == 'B');
}

// Only blanks and semicolons left after a statement.
bool nothingMore(std::string_view rest) {
    return rest.find_first_not_of("; \t\r\n") == std::string_view::npos;
}

}  // namespace

std::string Database::dbPathFor(std::string_view mdbPath) {
    // "AVISOS.mdb" gives "AVISOS.db"; a path without .mdb, like "AVISOS", just gets ".db" added.
    if (endsWithMdb(mdbPath)) return std::string(mdbPath.substr(0, mdbPath.size() - 4)) + ".db";
    return std::string(mdbPath) + ".db";
}

std::unique_ptr<Database> Database::open(std::string_view mdbPath, bool create) {
    auto path = mapPath(dbPathFor(mdbPath));
    if (!path) return nullptr;
    std::error_code ec;
    // Without `create` a missing file, or one that is not a regular file, gives nullptr.
    if (!create && !fs::is_regular_file(*path, ec)) return nullptr;
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // SQLite may hand back a handle even when opening fails, so it is closed here too.
    if (sqlite3_open_v2(path->c_str(), &db, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    // A locked database is retried for up to 2 seconds before a statement fails as busy.
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<Database>(new Database(db));
}

Database::~Database() { sqlite3_close_v2(db_); }

bool Database::exec(std::string_view sql, const std::vector<std::string>& params) {
    return query(sql, params).has_value();
}

std::optional<std::vector<Row>> Database::query(std::string_view sql, const std::vector<std::string>& params) {
    lastError_.clear();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db_);
        return std::nullopt;
    }
    auto fail = [&](std::string why) {
        lastError_ = std::move(why);
        sqlite3_finalize(stmt);
        return std::nullopt;
    };
    // Text holding only blanks or comments prepares to no statement.
    if (!stmt) return fail("empty statement");
    // `tail` points just past the first statement; anything but blanks and semicolons after it is
    // refused.
    if (!nothingMore(sql.substr(static_cast<size_t>(tail - sql.data()))))
        return fail("only one statement at a time");
    if (sqlite3_bind_parameter_count(stmt) != static_cast<int>(params.size()))
        return fail("expected " + std::to_string(sqlite3_bind_parameter_count(stmt)) + " parameters, got " +
                    std::to_string(params.size()));
    // SQLITE_TRANSIENT makes SQLite copy each value, so `params` need not outlive the call;
    // parameters bind in order from 1.
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), params[i].data(), static_cast<int>(params[i].size()),
                          SQLITE_TRANSIENT);

    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                row.emplace_back(std::nullopt);
            } else {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // The byte count is read after the text so the length matches the text just
                // fetched, embedded zeros included.
                row.emplace_back(std::string(text, sqlite3_column_bytes(stmt, c)));
            }
        }
        rows.push_back(std::move(row));
    }
    // Any step ending other than SQLITE_DONE discards the rows gathered so far.
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db_));
    sqlite3_finalize(stmt);
    return rows;
}

}  // namespace plat
