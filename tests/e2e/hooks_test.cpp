// The sale screen's hooks: every one is known by name, and the till names in its problems log
// those it leaves unbound. The list below is the hooks no part of the till binds yet; a part
// that binds one takes it off the list.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/problems_log.h"
#include "registration_fixture.h"
#include "sale/aberto.h"

using namespace registration_e2e;

namespace {

// The hooks a fully built till still leaves unbound (in the order of SaleScreenCalls).
const std::vector<std::string> kStillUnbound = {
    // Called by the sale screen but provided by no procedure of the till.
    "CHECA_STATUS_DA_GAVETA",
};

class Hooks : public RegistrationRun {};

}  // namespace

TEST(HookNames, EveryMemberIsListedOnce) {
    till::SaleScreenCalls calls;
    std::vector<std::string> names;
    calls.forEach([&](const char* name, bool bound) {
        names.emplace_back(name);
        EXPECT_FALSE(bound) << name;
    });
    // Every member is a std::function, all of one size: a member missing from forEach shows here.
    EXPECT_EQ(names.size() * sizeof(std::function<void()>), sizeof(till::SaleScreenCalls));
    auto sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(calls.unbound(), names);
    calls.VENDER = [] {};
    EXPECT_EQ(calls.unbound().size(), names.size() - 1);
}

TEST_F(Hooks, TheTillNamesEveryHookItLeavesUnbound) {
    const auto r = sell("");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto log = plat::files::readLines(plat::problems::logPath({2026, 3, 4})).value_or(std::vector<std::string>{});
    std::vector<std::string> named;
    const std::string mark = "hook not bound: SaleScreenCalls::";
    for (const auto& line : log)
        if (const auto at = line.find(mark); at != std::string::npos) named.push_back(line.substr(at + mark.size()));
    EXPECT_EQ(named, kStillUnbound);
}
