// The panel Frame2 and the binding of the number tools.
#include "procedures/number_tools_panel.h"

#include <memory>

#include "core/setup_index.h"
#include "fiscal/monitor_exchange.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_pass.h"
#include "sale/aberto.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace fiscal::numbers {

namespace {

constexpr ui::Color kPurple = 0x800080;
// Every Part's left and top are relative to the panel; place adds these offsets.
constexpr int kLeft = 1770, kTop = 1125;  // the panel's place on the sale screen
constexpr const char* kChecked = "[X] Avisar quando acabar.";
constexpr const char* kUnchecked = "[  ] Avisar quando acabar.";
// Waits are cut into one-second slices so that Esc or "Sair" is seen within about a second.
constexpr int64_t kWaitSliceMs = 1000;

// A control of the panel: where it stands inside the panel, what it shows.
struct Part {
    const char* name;
    int index;
    int left, top, width, height;
    const char* caption;
};

// Every control but Frame2 itself, in the order they are made.
constexpr Part kLabels[] = {
    {"Label15", 0, 120, 300, 1000, 240, "Nº inicial:"},   {"Label15", 1, 120, 660, 1000, 240, "Nº final:"},
    {"Label14", -1, 3420, 930, 540, 240, "Série"},          {"Label13", -1, 120, 1380, 5400, 240, "O NOME DO ARQUIVO DE RECIBOS ESTÁ ABAIXO"},
    {"Label15", 2, 240, 2400, 850, 240, "Nº inicial:"},   {"Label15", 3, 1980, 2400, 780, 240, "Nº final:"},
    {"Label15", 4, 3660, 2400, 540, 240, "AAMM"},
    {"Label16", -1, 2880, 3360, 2640, 480,
     "Usar C:\\TRIVANO\\DADOS\\CLIENTES_LOJA.MDB junto com C:\\VARELO\\NFCES_FALTANTES.MDB."},
    {"Label17", -1, 2880, 4200, 600, 240, "Limite:"},       {"Label18", -1, 4380, 4200, 1200, 240, "-1 é sem limite"},
};
constexpr Part kBoxes[] = {
    {"Text2", 0, 1200, 270, 900, 300, ""}, {"Text2", 1, 1200, 630, 900, 300, ""},
    {"Text3", -1, 120, 1620, 5400, 480, ""}, {"Text2", 2, 1080, 2370, 800, 300, ""},
    {"Text2", 3, 2760, 2370, 800, 300, ""}, {"Text2", 4, 4200, 2370, 700, 300, ""},
    {"Text5", -1, 3480, 4170, 840, 300, ""},
};
constexpr Part kButtons[] = {
    {"Command1", 0, 2220, 270, 1100, 300, "Inutilizar"}, {"Command1", 1, 2220, 630, 1100, 300, "Sair"},
    {"Check1", -1, 120, 1020, 3000, 300, kChecked},       {"Command3", -1, 240, 2730, 2400, 300, "Iniciar consulta"},
    {"Command5", -1, 2760, 2730, 2400, 300, "Gerar arq.Nfces"}, {"Command2", -1, 240, 3960, 2300, 300, "Pegar xml"},
    {"Command4", -1, 2880, 3870, 2640, 300, "Iniciar as vendas"},
    {"Command6", -1, 2880, 4500, 2640, 300, "Corrigir nº Faltantes"},
};
constexpr Part kFrames[] = {
    {"Frame4", -1, 120, 2160, 5475, 900, "Consultar NFCes"},
    {"Frame3", -1, 120, 3120, 2600, 1440, "Recriar NFCes em contingência"},
    {"Frame5", -1, 2760, 3120, 2835, 1500, "Criar notas em contingência e enviar novamente após Consultar NFCes"},
};

// Reuses a control already on the screen with this name and index when it is of type T, else adds
// one. This is how the screen's Text4 is taken over. An empty caption keeps the existing text, and
// every placed control starts hidden and on top.
template <class T>
T& place(till::ABERTO& sale, const Part& p) {
    auto* existing = dynamic_cast<T*>(sale.find(p.name, p.index));
    T& c = existing ? *existing : sale.add<T>(p.name, p.index);
    c.move(kLeft + p.left, kTop + p.top, p.width, p.height);
    if (*p.caption) c.setText(p.caption);
    c.setVisible(false);
    c.onTop = true;  // the panel lies over the sale screen
    return c;
}

// Every control of the panel (Frame2 first).
template <class F>
void forEachControl(till::ABERTO& sale, F f) {
    // Controls are visited in this fixed order. File5 is not among them, so show, hide and moveBy
    // never reach it and it stays hidden.
    f(sale.at("Frame2"));
    for (const auto& p : kFrames) f(sale.at(p.name, p.index));
    for (const auto& p : kLabels) f(sale.at(p.name, p.index));
    for (const auto& p : kBoxes) f(sale.at(p.name, p.index));
    for (const auto& p : kButtons) f(sale.at(p.name, p.index));
    f(sale.at("Text4"));
    f(sale.at("Label11", 2));
    f(sale.at("List11"));
}

}  // namespace

NumberPanel::NumberPanel(till::Context& c, till::ABERTO& s) : ctx(c), sale(s) { build(); }

void NumberPanel::build() {
    // Frame2 is added directly rather than through place, with the panel's full size and no
    // offset.
    auto& frame = sale.add<ui::Frame>("Frame2");
    frame.onTop = true;
    frame.move(kLeft, kTop, 5715, 4650);
    frame.setBackColor(kPurple);
    frame.setForeColor(ui::colors::White);
    frame.setText(" Inutilizar faixa de números ");
    frame.setVisible(false);
    for (const auto& p : kFrames) place<ui::Frame>(sale, p).setBackColor(kPurple);
    for (const auto& p : kLabels) {
        auto& l = place<ui::Label>(sale, p);
        l.setBackColor(kPurple);
        l.setForeColor(ui::colors::White);
    }
    auto& progressLabel = place<ui::Label>(sale, {"Label11", 2, 3420, 240, 2160, 660, ""});
    progressLabel.setFontSize(24);
    progressLabel.setFontBold(true);
    auto& series = place<ui::TextBox>(sale, {"Text4", -1, 4000, 840, 900, 540, ""});
    series.setFontSize(24);
    series.setFontBold(true);
    // A click moves focus into the box.
    series.onClick = [&series] { series.setFocus(); };
    for (const auto& p : kBoxes) {
        auto& box = place<ui::TextBox>(sale, p);
        box.setTabStop(true);
        box.onClick = [&box] { box.setFocus(); };
        // Focus on any Text2 box runs seriesRule, so the series box is filled before a number is
        // typed.
        if (std::string_view(p.name) == "Text2") box.onGotFocus = [this] { seriesRule(); };
    }
    // Text3 only shows the receipts file name; locking it keeps it from being edited.
    sale.textBox("Text3").locked = true;
    // The XML resend's lists: the file list stands beyond the panel's right edge.
    auto& files = place<ui::ListBox>(sale, {"File5", -1, 5715, 3360, 2000, 600, ""});
    (void)files;
    place<ui::ListBox>(sale, {"List11", -1, 240, 3360, 2300, 540, ""});
    for (const auto& p : kButtons) place<ui::Button>(sale, p);
    // Check1 starts checked, with tag "1" matching its initial caption kChecked.
    sale.button("Check1").tag = "1";

    // Esc on any box or button of the panel ends a tool's wait.
    forEachControl(sale, [this](ui::Control& c) {
        // The Esc handler goes on text boxes and buttons only, and acts only while a tool is
        // running.
        if (c.kind() != ui::Kind::TextBox && c.kind() != ui::Kind::Button) return;
        c.onKeyDown = [this](int& key, int) {
            if (key == ui::vk::Escape && running_) stopAsked_ = true;
        };
    });
    // While a tool runs, "Sair" only asks it to stop; otherwise it hides the panel.
    sale.button("Command1", 1).onClick = [this] {
        if (running_) stopAsked_ = true;
        else hide();
    };
    sale.button("Check1").onClick = [this] {
        auto& check = sale.button("Check1");
        // The tag holds the mark and the caption is rewritten from it. completionPrompt reads the
        // tag.
        check.tag = check.tag == "1" ? "0" : "1";
        check.setText(check.tag == "1" ? kChecked : kUnchecked);
    };
    // Every tool goes through runTool, so a click on another button during a tool's wait is
    // ignored.
    sale.button("Command1", 0).onClick = [this] { runTool(INUTILIZAR_NOTAS_NAO_ENVIADAS_DE_ATE); };
    sale.button("Command3").onClick = [this] { runTool(queryTool); };
    sale.button("Command5").onClick = [this] { runTool(keyListTool); };
    sale.button("Command2").onClick = [this] { runTool(xmlResendTool); };
    sale.button("Command6").onClick = [this] { runTool(tableRebuild); };
    sale.button("Command4").onClick = [this] { runTool(replayTool); };
    // The sale screen's label that shows the number being replayed.
    if (!sale.find("Label12")) {
        auto& replaying = sale.add<ui::Label>("Label12");
        replaying.move(240, 1560, 5818, 300);
        replaying.setFontBold(true);
        replaying.setForeColor(ui::colors::Yellow);
        replaying.setBackColor(0x16325C);
        replaying.setVisible(false);  // shown by the replay
    }
}

void NumberPanel::show() {
    forEachControl(sale, [](ui::Control& c) { c.setVisible(c.name() != "File5"); });
    // The series box is filled before focus moves, since focusing Text2(0) may not fire its
    // handler while the screen is hidden.
    seriesRule();  // as the focus on Text2(0) does, also while the screen is not shown
    focus("Text2", 0);
}

void NumberPanel::hide() {
    forEachControl(sale, [](ui::Control& c) { c.setVisible(false); });
}

void NumberPanel::moveBy(int dy) {
    // Only the top changes; left is kept, and width and height are not passed.
    forEachControl(sale, [dy](ui::Control& c) { c.move(c.left(), c.top() + dy); });
}

bool NumberPanel::shown() const { return sale.at("Frame2").visible(); }

std::string NumberPanel::boxText(int index) const { return sale.textBox("Text2", index).text(); }

int64_t NumberPanel::boxNumber(int index) const { return plat::ValInt(boxText(index)); }

std::string NumberPanel::seriesTyped() const { return plat::Trim(sale.textBox("Text4").text()); }

void NumberPanel::focus(const char* name, int index) {
    if (ui::Control* c = sale.find(name, index); c && c->canFocus()) c->setFocus();
}

void NumberPanel::seriesRule() {
    auto& series = sale.textBox("Text4");
    // Empty, "0" or non-numeric text reads as 0 and is replaced with the configured NFC-e series.
    if (plat::ValInt(series.text()) == 0) series.setText(std::to_string(ctx.SETUP2.integer(till::S2::NFCE_SERIES)));
}

void NumberPanel::progress(const std::string& text) { sale.label("Label11", 2).setText(text); }

void NumberPanel::message(const std::string& text) { ctx.ui.msgBox(text, "Quelmar Sistemas", ui::Buttons::OK); }

bool NumberPanel::waitOrStop(int64_t ms) {
    // For 2500 ms the slices are 1000, 1000 and 500. After each slice waiting input is processed,
    // so an Esc or "Sair" can set stopAsked_ and end the loop early. With ms of 0 or less the loop
    // does not run, and the current flag is returned.
    for (int64_t left = ms; left > 0 && !stopAsked_; left -= kWaitSliceMs) {
        fiscal::exchangeWait(ctx, std::min(left, kWaitSliceMs));
        ctx.ui.takeWaitingInput();
    }
    return stopAsked_;
}

void NumberPanel::completionPrompt() {
    if (sale.button("Check1").tag == "1") till::playVoicePrompt(ctx, kCompletionPrompt);
}

// A second call while a tool runs returns at once. Both flags are reset afterwards, so a stop
// request does not carry over to the next tool.
void NumberPanel::runTool(void (*tool)(NumberPanel&)) {
    if (running_) return;
    running_ = true;
    stopAsked_ = false;
    tool(*this);
    running_ = false;
    stopAsked_ = false;
}

void attachNumberTools(till::Context& ctx, till::ABERTO& sale) {
    // The panel lives as long as the handler that shows it.
    auto panel = std::make_shared<NumberPanel>(ctx, sale);
    sale.at("Image7").onDblClick = [panel] { panel->show(); };
    // The hook keeps ctx and sale by reference, so both must outlive sale.calls.
    sale.calls.INUTILIZAR_NOTAS_NAO_ENVIADAS = [&ctx, &sale] { INUTILIZAR_NOTAS_NAO_ENVIADAS(ctx, sale); };
}

}  // namespace fiscal::numbers
