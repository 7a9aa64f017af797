#pragma once
// The rows of the notices table (AVISOS.mdb, TABESTATLOG) as "CODIGO VALOR", in the order written;
// empty when the database cannot be opened.
#include <optional>
#include <string>
#include <vector>

#include "platform/database.h"

namespace support {

inline std::vector<std::string> noticeRows(const std::string& database) {
    std::vector<std::string> out;
    auto db = plat::Database::open(database);
    if (!db) return out;
    auto rows = db->query("SELECT CODIGO, VALOR FROM TABESTATLOG ORDER BY chaveprimaria");
    for (const auto& r : rows.value_or(std::vector<std::vector<std::optional<std::string>>>{}))
        out.push_back(r[0].value_or("-") + " " + r[1].value_or("-"));
    return out;
}

}  // namespace support
