#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "core/setup_index.h"

using till::NamedSetupKey;
using till::Table;

// Two constants of one namespace cannot share a name (it does not compile); the ALL lists must
// name each key once, under its own table, on a line the table has.
TEST(SetupIndex, EveryKeyBelongsToItsTableWithinRange) {
    struct Case {
        const char* ns;
        const NamedSetupKey* begin;
        const NamedSetupKey* end;
        Table table;
        int highest;
        int declaredHighest;
    };
    const Case cases[] = {
        {"S0", std::begin(till::S0::ALL), std::end(till::S0::ALL), Table::SETUP0, 113, till::S0::HIGHEST},
        {"S1", std::begin(till::S1::ALL), std::end(till::S1::ALL), Table::SETUP1, 98, till::S1::HIGHEST},
        {"S2", std::begin(till::S2::ALL), std::end(till::S2::ALL), Table::SETUP2, 55, till::S2::HIGHEST},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.declaredHighest, c.highest) << c.ns;
        EXPECT_LE(c.highest, till::SetupTable::kCapacity) << c.ns;
        std::set<std::string_view> names;
        int top = 0;
        for (auto k = c.begin; k != c.end; ++k) {
            const std::string where = std::string(c.ns) + "::" + std::string(k->name);
            EXPECT_EQ(k->key.table, c.table) << where;
            EXPECT_GE(k->key.index, 1) << where;
            EXPECT_LE(k->key.index, c.highest) << where;
            EXPECT_TRUE(names.insert(k->name).second) << where << " listed twice";
            top = std::max(top, k->key.index);
        }
        EXPECT_EQ(top, c.highest) << c.ns << ": the highest line is read by some key";
    }
}
