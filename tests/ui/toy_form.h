#pragma once
// A small form for the tests of the form model and of the headless driver: one control of each
// kind, handlers that log what they see, and keys on Text1(0) that open a modal child form,
// boxes, a busy wait, a sound, a program and the end of the program.
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/keys.h"
#include "ui/ui.h"

namespace toy {

using Log = std::vector<std::string>;

inline std::string code(int n) { return std::to_string(n); }

// Logs the key and focus events of a control as "KeyDown Text1(0) 65 0", "KeyPress Text1(0) 97",
// "KeyUp Text1(0) 65 0", "GotFocus Text1(0)".
inline void logEvents(ui::Control& c, Log& log) {
    const std::string id = c.id();
    c.onKeyDown = [&log, id](int& k, int s) { log.push_back("KeyDown " + id + " " + code(k) + " " + code(s)); };
    c.onKeyPress = [&log, id](int& a) { log.push_back("KeyPress " + id + " " + code(a)); };
    c.onKeyUp = [&log, id](int& k, int s) { log.push_back("KeyUp " + id + " " + code(k) + " " + code(s)); };
    c.onGotFocus = [&log, id] { log.push_back("GotFocus " + id); };
}

// A modal child: Enter in its text box copies the text to the parent's Label1 and closes it.
class ChildForm : public ui::Form {
public:
    ChildForm(ui::Ui& ui, Log& log, ui::Label& result) : Form(ui, "Child"), log_(log) {
        auto& text = add<ui::TextBox>("Text1");
        text.onKeyDown = [this, &text, &result](int& k, int) {
            if (k != ui::vk::Return) return;
            result.setText(text.text());
            hide();
        };
    }
    void onActivate() override { log_.push_back("Activate Child"); }

private:
    Log& log_;
};

class ToyForm : public ui::Form {
public:
    explicit ToyForm(ui::Ui& ui) : Form(ui, "Toy") {
        auto& label1 = add<ui::Label>("Label1");
        label1.setText("pronto");
        add<ui::Label>("Label19").setText("duplo");
        for (int i = 0; i < 2; ++i) {
            auto& t = add<ui::TextBox>("Text1", i);
            t.setTabIndex(i);
            logEvents(t, log);
        }
        auto& password = add<ui::TextBox>("Text2");
        password.setTabIndex(3);
        password.setPasswordChar(U'*');
        logEvents(password, log);
        auto& hidden = add<ui::TextBox>("Text3");
        hidden.setTabIndex(2);
        hidden.setVisible(false);
        auto& list = add<ui::ListBox>("List1");
        list.addItem("um");
        list.addItem("dois");
        list.setTabStop(false);
        auto& grid = add<ui::Grid>("Grid1");
        grid.setMaxRows(2);
        grid.setMaxCols(2);
        grid.setCell(0, 1, "Item");
        grid.setCell(1, 1, "Arroz");
        grid.setCell(2, 2, "9,90");
        grid.setTabStop(false);
        auto& ticks = add<ui::Label>("lblTicks");
        ticks.setText("0");
        auto& timer = add<ui::Timer>("Timer1");
        timer.setInterval(1000);
        timer.onTimer = [this, &ticks] {
            ++timerCount;
            ticks.setText(std::to_string(timerCount));
        };
        auto& ok = add<ui::Button>("cmdOk");
        ok.setText("OK");
        ok.setTabIndex(4);
        ok.onClick = [&label1] { label1.setText("ok"); };

        child = std::make_unique<ChildForm>(ui, log, label1);
        text(0).onKeyDown = [this](int& k, int s) {
            log.push_back("KeyDown Text1(0) " + code(k) + " " + code(s));
            onFunctionKey(k);
        };
    }

    ui::TextBox& text(int i) { return textBox("Text1", i); }
    std::string caption1() { return label("Label1").text(); }

    void onLoad() override { log.push_back("Load Toy"); }
    void onActivate() override { log.push_back("Activate Toy"); }
    // With keyPreview: logs the form's own key events and swallows `swallowKey` there.
    void onKeyDown(int& k, int s) override {
        log.push_back("KeyDown Toy " + code(k) + " " + code(s));
        if (k == swallowKey) k = 0;
    }
    void onKeyPress(int& a) override { log.push_back("KeyPress Toy " + code(a)); }

    Log log;
    int swallowKey = -1;
    int timerCount = 0;
    std::unique_ptr<ChildForm> child;

private:
    void onFunctionKey(int k) {
        auto& label1 = label("Label1");
        switch (k) {
        case ui::vk::F1 + 1:  // F2
            child->showModal();
            log.push_back("child closed");
            break;
        case ui::vk::F1 + 2:  // F3
            label1.setText(ui::answerName(ui().msgBox("Confirma?", "Toy", ui::Buttons::YesNo, ui::Icon::Question)));
            break;
        case ui::vk::F1 + 3:  // F4
            label1.setText(ui().inputBox("Quantidade:", "Toy", "1"));
            break;
        case ui::vk::F1 + 4:  // F5: a busy wait
            log.push_back("sleep from " + code(timerCount));
            ui().clock().sleepMs(5000);
            log.push_back("sleep to " + code(timerCount));
            break;
        case ui::vk::F1 + 6:  // F7
            ui().end();
        }
    }
};

}  // namespace toy
