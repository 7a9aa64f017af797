// The replay tool (Command4 "Iniciar as vendas"): each number of the missing ranges of the series
// (table numeros_serie_<series> of nfces_faltantes.db) is sold again on the sale screen as the
// quote of that number: "-" + number and Enter in the input box, handled whole before the tool
// goes on; with SETUP2[47] "S" the number is forced as the note's and the sale goes to cash.
// Then the tool waits, on the clock and with the events running, for the emission cycle's
// replay-done signal, at most kReplayWaitMs.
//
// The tool refuses to start with a sale open; numbers the till already holds an XML for (sent or
// in contingency) are skipped; the counter file's CUPOM ends no lower than it started; the clock
// the quotes set is given back at the end.
#include <set>

#include "fiscal/monitor_exchange.h"
#include "fiscal/nfce_counter.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_checks.h"
#include "procedures/number_tools_panel.h"
#include "procedures/number_tools_voiding.h"
#include "sale/aberto.h"
#include "ui/keys.h"

namespace fiscal::numbers {

namespace {

constexpr const char* kDatabase = "c:\\varelo\\DADOS\\nfces_faltantes.mdb";
constexpr const char* kSaleOpen = "Termine a venda aberta antes de iniciar as vendas.";
constexpr int kHiddenTop = 6465;
constexpr int kSlideSteps = 10;
constexpr int64_t kSlideStepMs = 20;
constexpr int64_t kReplayWaitMs = 60000;
constexpr int64_t kReplayPollMs = 200;

// The numbers of the series the till holds an XML for: in any month of ENVIADAS, or in
// CONTINGENCIA.
std::set<int64_t> heldNumbers(int64_t series) {
    std::set<int64_t> held = contingencyNumbers(series);
    for (const auto& month : plat::files::list(kSentFolder)) {
        const std::string folder = std::string(kSentFolder) + month;
        if (!plat::files::isFolder(folder)) continue;
        for (const auto& name : plat::files::list(folder, "*-nfe.xml")) {
            KeyNumber k;
            if (keyNumberOf(name, k) && k.model == kModel && k.series == series) held.insert(k.number);
        }
    }
    return held;
}

// Moves the panel so its top goes to `top`, in a few steps on the clock.
void slideTo(NumberPanel& panel, int top) {
    auto& frame = panel.sale.at("Frame2");
    const int from = frame.top();
    for (int step = 1; step <= kSlideSteps; ++step) {
        panel.moveBy(from + (top - from) * step / kSlideSteps - frame.top());
        fiscal::exchangeWait(panel.ctx, kSlideStepMs);
    }
}

// Sells number n again as its quote, and waits for the replay-done signal.
void replay(NumberPanel& panel, int64_t n) {
    till::Context& ctx = panel.ctx;
    till::ABERTO& sale = panel.sale;
    // With a value limit left by the last contingency note: what is left of it beside the number.
    const plat::Amount limit = ctx.nfce.valueLimit;
    std::string shown = std::to_string(n);
    if (limit > plat::Amount()) shown += " - " + plat::Format(limit - ctx.nfce.runningTotal, "0.00");
    sale.label("Label12").setText(shown);
    sale.label("Label12").setVisible(true);
    const std::string entry = "-" + std::to_string(n);
    sale.textBox("Text1", 0).setText(entry);
    panel.progress(entry);
    panel.focus("Text1", 0);
    // Enter on the input box, as the keyboard gives it, then everything it left queued.
    int key = ui::vk::Return, ascii = 13;
    sale.Text1_KeyDown(key, 0);
    if (key) sale.Text1_KeyPress(ascii);
    key = ui::vk::Return;
    sale.Text1_KeyUp(key, 0);
    ctx.ui.runPending();
    // The emission cycle raises the signal at the end of the offline-contingency note of a quote sale.
    for (int64_t waited = 0; !ctx.nfce.replayDone && waited < kReplayWaitMs; waited += kReplayPollMs) {
        fiscal::exchangeWait(ctx, kReplayPollMs);
        ctx.ui.runPending();
    }
    ctx.nfce.replayDone = false;
}

}  // namespace

void replayTool(NumberPanel& panel) {
    till::Context& ctx = panel.ctx;
    if (panel.sale.CUPOM_STATUS == till::cupom::ABERTO) return panel.message(kSaleOpen);
    const std::string series = checkedSeries(panel);
    if (series.empty()) return;
    const int top = panel.sale.at("Frame2").top();
    slideTo(panel, kHiddenTop);
    if (ctx.ui.msgBox("Usando a SÉRIE " + panel.sale.textBox("Text4").text() + ", correto?", "Quelmar Sistemas",
                      ui::Buttons::YesNo, ui::Icon::Critical, ui::DefaultButton::Second) != ui::Answer::Yes) {
        slideTo(panel, top);
        panel.focus("Text4");
        return;
    }
    auto db = plat::Database::open(kDatabase);
    const auto rows = db ? db->query("SELECT inicio, fim FROM \"numeros_serie_" + series + "\" ORDER BY indice")
                         : std::nullopt;
    if (!rows) {
        slideTo(panel, top);
        return panel.message("Não foi possível ler a tabela numeros_serie_" + series + " de " +
                             plat::Database::dbPathFor(kDatabase) + ".");
    }
    const std::string counter = panel.sale.sync.nfceCounterFile;
    const int64_t cupom = lastNfceNumber(counter);
    const int64_t clockOffset = ctx.clock.offsetMs();
    const std::set<int64_t> held = heldNumbers(plat::ValInt(series));
    for (const auto& row : *rows) {
        const auto number = [&](size_t i) { return i < row.size() && row[i] ? plat::ValInt(*row[i]) : 0; };
        const int64_t first = number(0), last = number(1);
        for (int64_t n = std::max<int64_t>(first, 1); n <= last && last - first < kWidestRange; ++n)
            if (!held.count(n)) replay(panel, n);
    }
    if (lastNfceNumber(counter) < cupom)
        (void)plat::GRAVAR_INI(kCounterSection, kCounterKey, plat::Format(cupom, "000000000"), counter);  // logged
    ctx.clock.setNow(ctx.clock.now().plusMillis(clockOffset - ctx.clock.offsetMs()));
    slideTo(panel, top);
    panel.completionPrompt();
}

}  // namespace fiscal::numbers
