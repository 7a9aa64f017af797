/*
 * Cancels the last closed receipt from the copy the closing left. EXECUTA_EXCLUSAO_DO_CUPOM first
 * refuses the cancellation when the blocking file exists, when the printer mode is blank, when
 * there is no copy, or when the copy's number is already noted as cancelled. It then runs its
 * steps in order: the NFC-e note, the card reversals, the journal rewrite, and the totals with
 * voucher and log through the non-fiscal or LPT1 path. A failing step returns false through
 * stopCancellation, so the operator can simply ask again. On success the coupon is freed and the
 * action name cleared.
 */
#include "procedures/receipt_cancellation.h"

#include "core/setup_index.h"
#include "journal/journal_paths.h"
#include "journal/journal_reversal.h"
#include "journal/running_totals.h"
#include "journal/sale_journal.h"
#include "payment/cappta.h"
#include "payment/card_payments.h"
#include "payment/card_vouchers.h"
#include "payment/closing.h"
#include "payment/last_sale_copy.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/problems_log.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "sale/print_queue.h"
#include "sale/sale_screen_files.h"
#include "startup/printer_settings.h"
#include "startup/server_sync.h"
#include "startup/sounds.h"

namespace till {

namespace files = plat::files;
using plat::Amount;

namespace {

// Width of the asterisk rule that opens and closes the voucher and separates its sections.
constexpr int kVoucherWidth = 42;

enum class Mode { None, Nfce, NonFiscal };

// "S" selects NFC-e, any other non-blank value selects non-fiscal, and blank gives None, which
// makes the cancellation do nothing.
Mode modeOf(const Context& ctx) {
    if (ctx.SETUP2.startsWith(S2::PRINTER_MODE, "S")) return Mode::Nfce;
    if (!plat::Trim(ctx.SETUP2.text(S2::PRINTER_MODE)).empty()) return Mode::NonFiscal;
    return Mode::None;
}

std::string money(Amount a) { return plat::Format(a, "0.00"); }

void clearBox(ABERTO& sale) {
    sale.textBox("Text1", 0).setText("");
    selectInputText(sale);
    sale.textBox("Text1", 0).setFocus();
}

// The cancelled receipt shown in the item list, its last line selected.
void showReceipt(ABERTO& sale, const std::vector<std::string>& lines) {
    // The open sale's lines are cleared first so the list shows only the cancelled receipt.
    sale.openSale.clearLines();
    auto& list = sale.listBox("List1");
    list.clear();
    for (const auto& line : lines) list.addItem(line);
    list.setVisible(true);
    list.setListIndex(list.listCount() - 1);
}

void addToList(ABERTO& sale, const std::string& line) {
    auto& list = sale.listBox("List1");
    list.addItem(line);
    list.setListIndex(list.listCount() - 1);
}

// The sale's card payments, each reversed with its store and customer vouchers. A reversed
// payment leaves the sale's list of control numbers (the card module does it), so a retry
// reverses only those left.
bool reverseCards(Context& ctx, ABERTO& sale) {
    // With card payments (TEF) off, or no last-card file, there is nothing to reverse, which
    // counts as success.
    if (!ctx.SETUP2.is(S2::TEF) || !files::exists(kLastCardFile)) return true;
    for (const auto& control : saleCardControls()) {
        // Stops at the first failed reversal; payments reversed before it have already left the
        // list, so a retry resumes there.
        if (!reverseCardPayment(ctx, sale, control)) return stopCancellation(sale, cancel_text::ESTORNO_NAO_FEITO + control);
        // Both the store and the customer voucher are printed after each reversal, before the next
        // payment is tried.
        Na_marra_Tef_Loja(ctx, sale);
        Na_marra_Tef_Cliente(ctx, sale);
    }
    return true;
}

// The last employee sale (CANC_FUNC.TXT: date, till, coupon, total, employee number, name).
std::optional<journal::EmployeeSale> lastEmployeeSale() {
    const auto lines = files::readLines(kEmployeeSaleFile);
    if (!lines || lines->size() < 6) return std::nullopt;
    const auto& l = *lines;
    return journal::EmployeeSale{plat::ValAmount(plat::Trim(l[3])), plat::Trim(l[0]), plat::ValInt(l[2]),
                                 plat::ValInt(l[4]), plat::Trim(l[5])};
}

int feedLines(const Context& ctx) {
    // Zero or a negative setting falls back to four feed lines.
    const int64_t n = ctx.SETUP2.integer(S2::FEED_LINES);
    return n > 0 ? static_cast<int>(n) : 4;
}

}  // namespace

// Returns false so that callers can write `return stopCancellation(...)`.
bool stopCancellation(ABERTO& sale, const std::string& why) {
    sale.setLetreiro(why);
    (void)plat::problems::note("receipt cancellation: " + why);  // the status line shows it too
    return false;
}

void logCancelledReceipt(const Context& ctx, const std::vector<std::string>& lines) {
    std::vector<std::string> logged = {cancel_text::ABAIXO};
    logged.insert(logged.end(), lines.begin(), lines.end());
    logged.push_back(cancel_text::ACIMA);
    // For example, a cancellation in March 2019 is appended to c:\VARELO\dados\log_03_2019.txt.
    const std::string path = "c:\\VARELO\\dados\\log_" + plat::Format(ctx.clock.now(), "mm_yyyy") + ".txt";
    (void)files::appendLines(path, logged);  // failure logged; the cancellation is done
}

std::vector<std::string> cancellationVoucher(const CancellationVoucher& v) {
    const std::string rule(kVoucherWidth, '*');
    std::vector<std::string> lines = {
        rule,
        plat::Format(v.when, "dd/mm/yyyy hh:mm:ss") + std::string(13, ' ') + " CAIXA: " +
            plat::Format(plat::ValInt(v.tillNumber), "00"),
        "CANCELAMENTO DO CUPOM:               " + plat::Format(v.coupon, "00000"),
        "VALOR DO CANCELAMENTO:          " + plat::PadLeft(money(v.total), 10),
    };
    if (v.noteLines) {
        lines.push_back(rule);
        // Protocol and key lines are added only inside the note block, after its rule.
        if (v.protocolLines)
            for (const auto& l : {"PROTOCOLO: " + v.protocol, std::string("CHAVE DO CUPOM CANCELADO:"), v.key, rule})
                lines.push_back(l);
    }
    for (const auto& l : {"OPERADOR(A)  : " + v.operatorName, "SUPERVISOR(A): " + v.supervisorName, rule})
        lines.push_back(l);
    // Tags are applied before the feed lines are added, so the feed lines stay untagged. The first
    // line gets the reset tag and the rest get the centring tag.
    if (v.tagged)
        for (size_t i = 0; i < lines.size(); ++i) lines[i] = (i == 0 ? "</ZERA></ce>" : "</cE>") + lines[i];
    for (int i = 0; i < v.feedLines; ++i) lines.emplace_back(v.tagged ? "  " : "");
    return lines;
}

bool exclui_cupom(Context& ctx, ABERTO& sale, int64_t coupon) {
    // Replay mode leaves the journal untouched and reports success.
    if (ctx.SETUP2.is(S2::REPLAY_MODE)) return true;
    const auto start = readOpenSaleMark();
    if (!start) return stopCancellation(sale, cancel_text::REGISTRO_ILEGIVEL);
    // A mark of -1 means an earlier attempt already rewrote the journal.
    if (*start == -1) return true;  // reversed before
    journal::Reversal r;
    r.supervisorName = sale.cancellingSupervisor;
    r.coupon = coupon;
    r.employee = lastEmployeeSale();
    const std::string seller = ctx.SETUP1.text(S1::SALESPERSON_MODE);
    // Salesperson data goes into the reversal only when SETUP1's salesperson mode is "G" or "V".
    r.salespersonsUsed = seller == "G" || seller == "V";
    r.sale.start = plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss");
    r.salespersonCode = ctx.salespersonNumber;
    r.salespersonName = ctx.salespersonName;
    // The journal channel is closed before the journal file is rewritten.
    closeJournalChannel(ctx);
    switch (journal::reverseSaleInJournal(todaysJournal(ctx), *start, r)) {
    // AlreadyReversed continues just like Reversed, so a retry after a crash still finishes the
    // remaining steps.
    case journal::ReversalResult::Reversed:
    case journal::ReversalResult::AlreadyReversed: break;
    case journal::ReversalResult::Unreadable: return stopCancellation(sale, cancel_text::LOG_ILEGIVEL);
    case journal::ReversalResult::NotWritten: return stopCancellation(sale, cancel_text::LOG_NAO_GRAVADO);
    }
    // The journal itself now says the sale is reversed: a lost "-1" only costs a look at it.
    (void)writeOpenSaleMark(-1);  // failure logged
    if (r.employee) (void)files::remove(kEmployeeSaleFile);  // failure logged; the next employee sale rewrites it
    sale.employeeSale = false;
    SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
    (void)plat::GRAVAR_INI("UltimoPagamento", "Ultimo_Valor", "0.00", kAuxiliaryIni);  // failure logged
    return true;
}

std::optional<Amount> takeOffTotals(Context& ctx, ABERTO& sale, const LastSale& last) {
    // Uses the sale's own running totals file when it has one, otherwise today's file.
    const journal::RunningTotals totals(sale.runningTotalsFile.empty() ? journal::runningTotalsFile(ctx.clock.now())
                                                                      : sale.runningTotalsFile);
    const auto cancelled = totals.recordCancellation();
    if (!cancelled) {
        // Nothing else has been done yet, so the copy stays and the cancellation can be asked
        // again.
        stopCancellation(sale, cancel_text::TOTAIS_NAO_GRAVADOS);
        return std::nullopt;
    }
    (void)writePrinterSetting(printer::LAST_CANCELLED, plat::Format(last.coupon, "000000"));  // failure logged
    (void)files::remove(kLastToCancelFile);  // failure logged; the number above refuses it again
    // Zero when an earlier try took the totals off already: the copy knows the total.
    return *cancelled != Amount{} ? *cancelled : last.total.value_or(Amount{});
}

bool EXECUTA_EXCLUSAO_DO_CUPOM_NAO_FISCAL(Context& ctx, ABERTO& sale, const LastSale& last) {
    // The totals come first; if they fail, no voucher is printed and nothing is logged.
    const auto total = takeOffTotals(ctx, sale, last);
    if (!total) return false;
    CancellationVoucher v{ctx.clock.now(), ctx.tillNumber, last.coupon, *total, ctx.operatorName,
                          sale.cancellingSupervisor};
    v.feedLines = feedLines(ctx);
    printOnPrinter(sale.printerPath, cancellationVoucher(v));
    logCancelledReceipt(ctx, last.lines);
    return true;
}

bool EXECUTA_EXCLUSAO_DO_CUPOM(Context& ctx, ABERTO& sale) {
    // While this file exists, the cancellation only shows "not permitted" and clears the input.
    if (files::exists(kNoCancellationMark)) {
        sale.setLetreiro(cancel_text::NAO_PERMITIDO);
        sale.textBox("Text1", 0).setText("");
        sale.AVISO_DA_TELA();
        return false;
    }
    const Mode mode = modeOf(ctx);
    const auto last = readLastSale();
    // Without a printer mode or a readable copy, the cancellation ends quietly with no message.
    if (mode == Mode::None || !last) {
        sale.NOME_DA_ACAO.clear();
        return false;
    }
    // A coupon number of 0 means the copy lacked its number (COO).
    if (last->coupon == 0) return stopCancellation(sale, cancel_text::COPIA_ILEGIVEL);
    // A copy whose number equals the last cancelled one is shown as already cancelled, and the
    // leftover copy is removed.
    if (last->coupon == plat::ValInt(readPrinterSetting(printer::LAST_CANCELLED))) {
        showReceipt(sale, last->lines);
        addToList(sale, cancel_text::JA_CANCELADO);
        playVoicePrompt(ctx, "ESTE_CUPOM_JA_FOI_CANCELADO.WAV");
        (void)files::remove(kLastToCancelFile);  // failure logged; the number refuses it again
        sale.NOME_DA_ACAO.clear();
        return false;
    }
    showReceipt(sale, last->lines);
    // The authority first: a note it refuses to cancel leaves the sale as it is.
    NoteCancellation note;
    // The authority is asked before anything is reversed. A refusal returns false here, because
    // cancelNoteOfSale has already shown the reason.
    if (mode == Mode::Nfce && !(note = cancelNoteOfSale(ctx, sale, *last)).done) return false;
    if (!reverseCards(ctx, sale)) return false;
    sale.setLetreiro(ctx.messageTable[1]);
    // The journal is rewritten only when today's journal file exists.
    if (files::exists(todaysJournal(ctx))) {
        if (!exclui_cupom(ctx, sale, last->coupon)) return false;
        addToList(sale, cancel_text::CUPOM_CANCELADO);
    }
    // The printer mode chooses the path: LPT1 for NFC-e, which also receives the note's key and
    // protocol, or the non-fiscal path.
    if (mode == Mode::Nfce ? !EXECUTA_EXCLUSAO_DO_CUPOM_LPT1(ctx, sale, *last, note)
                           : !EXECUTA_EXCLUSAO_DO_CUPOM_NAO_FISCAL(ctx, sale, *last))
        return false;
    // The sync counter is raised only after every step has succeeded.
    ++sale.sync.syncCounter;
    automatica(ctx, sale);
    // EM_SERVICO receives a call that reruns the whole cancellation, together with the screen's
    // service-status call.
    EM_SERVICO(ctx, [&ctx, &sale] { EXECUTA_EXCLUSAO_DO_CUPOM(ctx, sale); }, sale.calls.STATUS_DO_SERVICO);
    clearBox(sale);
    // The coupon is set back to free so a new sale can start.
    sale.CUPOM_STATUS = cupom::LIVRE;
    sale.NOME_DA_ACAO.clear();
    return true;
}

void attachCancellation(Context& ctx, ABERTO& sale) {
    // The bound call captures ctx and sale by reference, so both must outlive the sale screen's
    // calls.
    sale.calls.EXECUTA_EXCLUSAO_DO_CUPOM = [&ctx, &sale] { return EXECUTA_EXCLUSAO_DO_CUPOM(ctx, sale); };
}

}  // namespace till
