#pragma once
// The Access databases of the store stand as SQLite files beside where the .mdb would be:
// same folder, same base name, ".db" (AVISOS.mdb -> AVISOS.db), same table and column names.
// Every statement takes its values as bound parameters, never pasted into the SQL text.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace plat {

using Row = std::vector<std::optional<std::string>>;  // NULL as nullopt

class Database {
public:
    // Opens (creating when `create`) the SQLite stand-in of a Windows .mdb path. nullptr when it
    // cannot be opened (missing server folder, unreadable file).
    static std::unique_ptr<Database> open(std::string_view mdbPath, bool create = false);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs one statement with `?` parameters, bound as text; their number must match. A second
    // statement in the text is an error. False on error (the error text is in lastError()).
    bool exec(std::string_view sql, const std::vector<std::string>& params = {});
    // Runs a query the same way; nullopt on error.
    std::optional<std::vector<Row>> query(std::string_view sql, const std::vector<std::string>& params = {});
    const std::string& lastError() const { return lastError_; }
    // The .db path a .mdb path maps to (Windows form).
    static std::string dbPathFor(std::string_view mdbPath);

private:
    explicit Database(sqlite3* db) : db_(db) {}
    sqlite3* db_;
    std::string lastError_;
};

}  // namespace plat
