// The range voiding INUTILIZAR_NOTAS_NAO_ENVIADAS_DE_ATE (Command1(0) "Inutilizar"): one voiding
// request per number from Text2(0) to Text2(1), series Text4, model 65. The numbers are checked
// as the query tool checks them; the run log's name is shown in Text3.
#include "platform/text.h"
#include "procedures/number_tools.h"
#include "procedures/number_tools_checks.h"
#include "procedures/number_tools_panel.h"
#include "procedures/number_tools_voiding.h"
#include "sale/aberto.h"

namespace fiscal::numbers {

void INUTILIZAR_NOTAS_NAO_ENVIADAS_DE_ATE(NumberPanel& panel) {
    const std::string series = checkedSeries(panel);
    if (series.empty() || !checkedRange(panel, 0, 1)) return;
    const int64_t first = panel.boxNumber(0), last = panel.boxNumber(1);
    const std::string yy = plat::Format(panel.ctx.clock.now(), "yy");

    VoidingRun run(panel.ctx, series, kRefusalWaitsPerRun);
    panel.sale.textBox("Text3").setText(run.runLog());
    run.progress = [&panel](const std::string& text) { panel.progress(text); };
    run.wait = [&panel](int64_t ms) { return panel.waitOrStop(ms); };
    for (int64_t n = first; n <= last; ++n) {
        panel.progress(std::to_string(n));
        if (panel.waitOrStop(1000)) {  // Tempo 1
            run.notVoided(n, last, "INTERROMPIDO PELO OPERADOR");
            break;
        }
        if (!run.voidNumber(n, yy)) {
            run.notVoided(n, last, run.stopReason());
            break;
        }
    }
    panel.completionPrompt();
}

}  // namespace fiscal::numbers
