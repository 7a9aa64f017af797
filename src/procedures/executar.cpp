#include "procedures/executar.h"

#include "journal/sale_journal.h"
#include "sale/supervisor_check.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "shifts/fechado.h"
#include "procedures/readings.h"
#include "core/setup_index.h"

namespace till {

namespace {

// A supervisor check of the menu: the notice is posted while the form is up and withdrawn
// afterwards, whatever the answer. False when refused (the status line and the box are emptied).
bool supervisorCheck(Context& ctx, ABERTO& sale, notices::Notice notice, const char* actionText,
                     const std::string& prompt = "") {
    ctx.authorisationFlag = auth::Refused;
    const bool authorised = supervisorAuthorises(ctx, sale, actionText, notice, S1::ERROR_SOUND, prompt);
    sale.VAI_LER_A_PRIMEIRA_VEZ = 1;
    if (authorised) return true;
    sale.setLetreiro("");
    auto& box = sale.textBox("Text1", 0);
    box.setText("");
    box.setFocus();
    return false;
}

void setSyncCounter(ABERTO& sale, int64_t value) { sale.sync.syncCounter = static_cast<int>(value); }
int64_t syncInterval(const Context& ctx) { return ctx.SETUP1.integer(S1::SYNC_INTERVAL); }

// The printer modes in which the till prints its X and Z: SETUP2[26] begins "S" or "N".
bool readingMode(const Context& ctx, bool anyCase) {
    const std::string mode = anyCase ? ctx.SETUP2.text(S2::PRINTER_MODE_ANY_CASE) : ctx.SETUP2.text(S2::PRINTER_MODE);
    return mode.starts_with("S") || mode.starts_with("N");
}

void switchOff(Context& ctx, ABERTO& sale) {
    if (ctx.SETUP1.is(S1::SWITCH_OFF_NEEDS_SUPERVISOR)) {
        if (!supervisorCheck(ctx, sale, notices::SWITCH_OFF, "DESLIGAR O PDV")) return;
        setSyncCounter(sale, syncInterval(ctx));
        SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
        if (ctx.SETUP2.startsWith(S2::PRINTER_MODE, "S") && ctx.SETUP1.is(S1::SWITCH_OFF_PRINTS_X, "S"))
            SaleScreenCalls::run(sale.calls.X_LPT1);
    }
    // Shut down asks the system to switch off; the program then ends with its files closed.
    if (ctx.SETUP1.integer(S1::SWITCH_OFF_SHUTS_DOWN) != 0) ctx.system.shutdown();
    closeJournalChannel(ctx);
    ctx.ui.end();
}

void xReading(Context& ctx, ABERTO& sale) {
    if (ctx.SETUP1.is(S1::X_NEEDS_SUPERVISOR) &&
        !supervisorCheck(ctx, sale, notices::X_READING, "RELATÓRIO X", "RELATORIO_X.WAV"))
        return;
    if (readingMode(ctx, false)) {
        SaleScreenCalls::run(sale.calls.X_LPT1);
        SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
    } else if (!plat::Trim(ctx.SETUP2.text(S2::PRINTER_PATH)).empty()) {
        SaleScreenCalls::run(sale.calls.X_NAO_FISCAL);
        SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
    }
    setSyncCounter(sale, syncInterval(ctx) + 1);
    sale.ATUALIZA_SETUP();
    sale.LETREIRO = kContinueText;
    auto& box = sale.textBox("Text1", 0);
    if (plat::InStr(box.text(), "NFCe:") > 0) box.setText("");
    sale.AVISO_DA_TELA();
    box.setFocus();
}

void zReading(Context& ctx, ABERTO& sale) {
    setSyncCounter(sale, syncInterval(ctx) + 100);
    if (!readingMode(ctx, true)) return;
    if (!supervisorCheck(ctx, sale, notices::Z_READING, "REDUÇÃO Z", "CUIDADO_Z.WAV")) return;
    sale.setLetreiro(kZReadingText);
    sale.textBox("Text1", 0).setText("AGUARDE...");
    Z_LPT1(ctx, sale);  // ends the program once confirmed
    SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
}

void operatorExit(Context& ctx, ABERTO& sale) {
    if (ctx.SETUP1.is(S1::EXIT_NEEDS_SUPERVISOR) &&
        !supervisorCheck(ctx, sale, notices::OPERATOR_EXIT, "SAÍDA OPERADOR(A)"))
        return;
    sale.setLetreiro(kXReadingText);
    sale.textBox("Text1", 0).setText("");
    // Every printer mode logs the operator out; only the X needs one that prints it.
    if (readingMode(ctx, true) && ctx.SETUP1.is(S1::EXIT_PRINTS_X, "S")) SaleScreenCalls::run(sale.calls.X_LPT1);
    setSyncCounter(sale, 100);
    SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
    sale.unload();
    ctx.form<FECHADO>().show();
}

}  // namespace

void executar(Context& ctx, ABERTO& sale) {
    switch (ctx.authorisationFlag) {
    case auth::MenuSwitchOff: switchOff(ctx, sale); break;
    case auth::MenuXReading: xReading(ctx, sale); break;
    case auth::MenuZReading: zReading(ctx, sale); break;
    case auth::MenuOperatorExit: operatorExit(ctx, sale); break;
    default: break;
    }
    ctx.authorisationFlag = 0;
}

}  // namespace till
