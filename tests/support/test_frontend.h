#pragma once
// A frontend for form-level tests: notes every box, answers message boxes with their default
// button and input boxes with the oldest queued reply (else their default), and feeds the
// event loop one step per pump (a step usually posts keys or clicks).
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/ui.h"

namespace support {

class TestFrontend : public ui::Frontend {
public:
    ui::Answer msgBox(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i) override {
        return msgBoxDefault(text, title, b, i, ui::DefaultButton::First);
    }
    ui::Answer msgBoxDefault(const std::string& text, const std::string& title, ui::Buttons b, ui::Icon i,
                             ui::DefaultButton d) override {
        boxes.push_back(title + ": " + text);
        icons.push_back(i);
        if (!answers.empty()) {
            const ui::Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return ui::defaultAnswer(b, d);
    }
    std::string inputBox(const std::string& prompt, const std::string& title, const std::string& def) override {
        inputs.push_back(title + ": " + prompt);
        if (replies.empty()) return def;
        std::string r = replies.front();
        replies.pop_front();
        if (onReply) onReply();
        return r;
    }
    bool pump(int64_t) override {
        if (steps.empty()) return false;
        auto step = std::move(steps.front());
        steps.pop_front();
        step();
        return true;
    }

    std::vector<std::string> boxes;            // "title: text" of each message box
    std::vector<ui::Icon> icons;               // the icon of each message box
    std::vector<std::string> inputs;           // "title: prompt" of each input box
    std::deque<ui::Answer> answers;            // replies to the next message boxes
    std::deque<std::string> replies;           // replies to the next input boxes
    std::function<void()> onReply;             // runs after each queued input reply is given
    std::deque<std::function<void()>> steps;   // one per pump
};

}  // namespace support
