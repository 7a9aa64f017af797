#pragma once
// A toy form on the virtual clock, with helpers that post input and run it.
#include <gtest/gtest.h>

#include <string_view>

#include "toy_form.h"

class ToyFormTest : public ::testing::Test {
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
    std::string focusedId() const { return form.focused() ? form.focused()->id() : "(none)"; }

    plat::VirtualClock clock;
    ui::Ui ui{clock};
    toy::ToyForm form{ui};
};
