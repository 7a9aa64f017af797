#pragma once
// A till context (startup_test::TillTest) with helpers that press keys and type text into the
// active form, for the screens of the product search.
#include <gtest/gtest.h>

#include <string_view>

#include "startup/till_fixture.h"
#include "ui/keys.h"

namespace product_test {

class ScreenTest : public startup_test::TillTest {
protected:
    void press(std::string_view name) {
        auto k = ui::keyByName(name);
        ASSERT_TRUE(k) << name;
        ui.postKey(*k);
        ui.runPending();
    }
    void type(std::string_view text) {
        for (char32_t c : ui::codePoints(text)) ui.postKey(ui::keyForChar(c));
        ui.runPending();
    }
};

}  // namespace product_test
