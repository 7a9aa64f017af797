/*
 * Runs a cash withdrawal or supply from the sale screen, composes its voucher and keeps the
 * service label and cash-limit notice current. attachCashMovements binds three sale-screen calls.
 * The sangria and supri calls reach cashMovement, which shows the amount form, records the
 * movement, prints the voucher through the 58 staging file and refreshes the screen. The
 * STATUS_DO_SERVICO call reads the service mode file and the cash of the day, and a flag shared
 * through its lambda stops the limit notice being posted again until the cash falls below the
 * limit.
 */
#include "procedures/cash_movements.h"

#include <memory>

#include "fiscal/monitor_exchange.h"
#include "fiscal/pos_tags.h"
#include "fiscal/print_files.h"
#include "procedures/cash_movement_form.h"
#include "journal/journal_records.h"
#include "journal/running_totals.h"
#include "journal/sale_journal.h"
#include "payment/closing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/sale_screen_files.h"
#include "shifts/notices.h"
#include "startup/printer_settings.h"
#include "core/setup_index.h"
#include "startup/baspdv.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace {

namespace files = plat::files;
using plat::Amount;

// Length of the voucher's dashed rules, and the report width of the narrow form.
constexpr int kVoucherWidth = 40;
constexpr int kWideReportWidth = 50;
// Pauses before each hand-over, in milliseconds; the second copy waits longer, longest on the wide
// form.
constexpr int64_t kVoucherPauseMs = 300;
constexpr int64_t kSecondCopyMs = 800;
constexpr int64_t kSecondCopyWideMs = 1200;
// The sync counter after a movement: the next check moves the journals to the server.
constexpr int kSyncAfterMovement = 30;

// Cash of the day at the current time, with a missing or damaged value read as 0.
Amount cashOfTheDay(const Context& ctx) {
    return till::cashOfTheDay(ctx.clock.now()).value_or(Amount{});  // a damaged value is in the problems log
}

// Trims the text, then pads it with blanks to `width` characters counted as code points; longer
// text is not cut. A 20-character line at width 40 gets 20 blanks.
std::string padded(std::string_view text, int width) {
    std::string s = plat::Trim(text);
    const auto n = static_cast<int>(ui::codePoints(s).size());
    if (n < width) s.append(static_cast<size_t>(width - n), ' ');
    return s;
}

// The supervisor line is kept even when the name is empty; the trailing blanks of the label are
// removed by padded.
std::vector<std::string> reportLines(const CashVoucher& v) {
    const bool out = v.kind == CashMovementKind::Withdrawal;
    return {std::string(out ? "001  SANGRIA     " : "002  SUPRIMENTO     ") + plat::Format(v.amount, "0.00"),
            "OPERADOR(A)  : " + v.operatorName, "SUPERVISOR(A): " + v.supervisorName};
}

// The prefixes and width that tell the two voucher forms apart.
struct VoucherForm {
    const char* framed;  // titles, rules, date
    const char* report;  // report lines
    int reportWidth;
    const char* feed;    // a feed line
};

// Lines in order: the ZERA tag, rule, spaced title, rule, date and time, the padded report lines,
// a closing rule, then feedLines copies of the feed text. A feedLines of 0 or less adds none.
std::vector<std::string> voucher(const CashVoucher& v, int feedLines, const VoucherForm& f) {
    const std::string rule(kVoucherWidth, '-');
    const std::string framed = f.framed;
    std::vector<std::string> lines = {
        fiscal::tag::ZERA,
        framed + rule,
        framed + (v.kind == CashMovementKind::Withdrawal ? "S A N G R I A " : "S U P R I M E N T O"),
        framed + rule,
        framed + plat::Format(v.when, "dd/mm/yyyy hh:mm:ss"),
    };
    for (const auto& line : reportLines(v)) lines.push_back(f.report + padded(line, f.reportWidth));
    lines.push_back(framed + rule);
    for (int i = 0; i < feedLines; ++i) lines.push_back(f.feed);
    return lines;
}

// An empty mode text gives the narrow form.
bool wideVoucher(const Context& ctx) {
    const std::string mode = ctx.SETUP2.text(S2::PRINTER_MODE_ANY_CASE);
    return !mode.empty() && mode.back() == 'W';
}

// SETUP2's count wins when above 0; otherwise the printer setting is read leniently, so a missing
// or non-numeric value gives no feed lines.
int feedLines(const Context& ctx) {
    const int64_t setup = ctx.SETUP2.integer(S2::FEED_LINES);
    if (setup > 0) return static_cast<int>(setup);
    return static_cast<int>(plat::ValInt(readPrinterSetting(printer::FEED_LINES)));
}

// Composes the voucher in "acbr_comando_58.txt" and hands it over; a second copy with
// SETUP1[73] "S". Each hand-over waits until the agent took the previous print file.
void printVoucher(Context& ctx, ABERTO& sale, const CashVoucher& v) {
    const bool wide = wideVoucher(ctx);
    const auto lines = wide ? SangriaSupriSweda(v, feedLines(ctx)) : SangriaSuprimento_pos58(v, feedLines(ctx));
    const fiscal::ScreenNotice notice = [&sale](const std::string& text) { sale.setLetreiro(text); };
    fiscal::composePrintFile(ctx, fiscal::Staging::S58, lines);
    fiscal::exchangeWait(ctx, kVoucherPauseMs);
    fiscal::checar_arquivo_autocom(ctx, notice);
    fiscal::handOver(ctx, fiscal::Staging::S58, fiscal::HandOver::Copy);
    // The second copy hands over the same staged file again, after a longer pause and the same
    // check.
    if (!ctx.SETUP1.is(S1::CASH_VOUCHER_TWICE)) return;
    fiscal::exchangeWait(ctx, wide ? kSecondCopyWideMs : kSecondCopyMs);
    fiscal::checar_arquivo_autocom(ctx, notice);
    fiscal::handOver(ctx, fiscal::Staging::S58, fiscal::HandOver::Copy);
}

// A running-totals file named by the sale screen wins over the day's file.
journal::RunningTotals runningTotals(const Context& ctx, const ABERTO& sale) {
    if (!sale.runningTotalsFile.empty()) return journal::RunningTotals(sale.runningTotalsFile);
    return journal::RunningTotals::ofDay(ctx.clock.now());
}

}  // namespace

std::vector<std::string> SangriaSuprimento_pos58(const CashVoucher& v, int feedLines) {
    return voucher(v, feedLines, {fiscal::tag::C_CE, fiscal::tag::C, kVoucherWidth, fiscal::tag::C_CE});
}

std::vector<std::string> SangriaSupriSweda(const CashVoucher& v, int feedLines) {
    // The wide form's feed lines are empty strings.
    return voucher(v, feedLines, {fiscal::tag::CE, fiscal::tag::CE, kWideReportWidth, ""});
}

void cashMovement(Context& ctx, ABERTO& sale, CashMovementKind kind) {
    // Returns before the drawer opens or the form shows.
    if (sale.CUPOM_STATUS == cupom::ABERTO) return;
    const bool out = kind == CashMovementKind::Withdrawal;
    // The interpreter asked the supervisor only with SETUP1[21] "S": an earlier supervisor's
    // name is never put on this voucher.
    const std::string supervisor = ctx.SETUP1.is(S1::CASH_MOVEMENT_NEEDS_SUPERVISOR) ? ctx.supervisorName : "";
    // The drawer opens before the amount is asked, so it opens even when the withdrawal is then
    // cancelled.
    if (out) SaleScreenCalls::run(sale.calls.ABRE_GAVETA_LPT1);

    // Each kind has its own form from the context, used through the shared base for showModal and
    // `taken`.
    CashAmountForm& form = out ? static_cast<CashAmountForm&>(ctx.form<sangria>())
                               : static_cast<CashAmountForm&>(ctx.form<supri>());
    form.showModal();
    const std::optional<Amount> amount = form.taken;
    if (!amount || *amount <= Amount{}) return;  // nothing written; the status still names the movement

    // Recorded first: the journal, the running totals, the cash of the day.
    const JournalWrite written =
        GRAVA_MOVIMENTO_AVULSO_NO_LOG(ctx, out ? journal::withdrawal(*amount) : journal::supply(*amount));
    const auto totals = runningTotals(ctx, sale);
    // The running total is recorded with a positive amount; only the cash of the day takes the
    // withdrawal as negative.
    if (out) totals.recordWithdrawal(*amount);
    else totals.recordSupply(*amount);
    if (ctx.SETUP1.is(S1::CASH_OF_THE_DAY))  // failure logged and shown; the journal holds the movement
        (void)addToCashOfTheDay(ctx.clock.now(), out ? -*amount : *amount);

    // The voucher takes its own reading of the clock.
    printVoucher(ctx, sale, {kind, *amount, ctx.operatorName, supervisor, ctx.clock.now()});

    sale.sync.syncCounter = kSyncAfterMovement;
    // STATUS_DO_SERVICO runs after CAIXA_LIVRE is set, so when the cash is at or above the limit
    // it replaces that status with PRECISA FAZER A SANGRIA.
    SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
    sale.setLetreiro(status_text::CAIXA_LIVRE);
    sale.textBox("Text1", 0).setText("");
    SaleScreenCalls::run(sale.calls.STATUS_DO_SERVICO);
    // A failed journal write is reported only here: the totals, the cash of the day and the
    // voucher have been done regardless.
    if (!written) sale.showStatus(written.warning);
}

void STATUS_DO_SERVICO(Context& ctx, ABERTO& sale, bool& limitNoticePosted) {
    // A missing mode file is created with "0", and this check skips the label and the limit.
    if (!files::exists(kServiceModeFile)) {
        (void)files::writeLines(kServiceModeFile, {"0"});  // made again at the next check; a failure is in the problems log
        return;
    }
    // An unreadable file counts as "0"; any mode other than "1" or "2" hides the label.
    const std::string mode = plat::Trim(files::firstLine(kServiceModeFile).value_or("0"));
    const Amount cash = cashOfTheDay(ctx);
    if (ui::Control* label = sale.find("SERVICE")) {
        label->setVisible(mode == "1" || mode == "2");
        // A cash of 152.5 shows "DISPONIVEL NO CAIXA EM DINHEIRO: 152.50".
        if (mode == "1") label->setText(std::string(cash_text::DISPONIVEL) + " " + plat::Format(cash, "0.00"));
        if (mode == "2") label->setText(cash_text::CANCELAMENTO_AUTOMATICO);
    }
    const Amount limit = ctx.SETUP1.amount(S1::CASH_LIMIT);
    // No limit, or cash below it, clears the flag so that the next crossing posts again.
    if (limit <= Amount{} || cash < limit) {
        limitNoticePosted = false;
        return;
    }
    // The status is set on every check at or above the limit. The sound, the refused authorisation
    // and the notice come once per crossing.
    sale.setLetreiro(cash_text::PRECISA_FAZER_A_SANGRIA);
    if (limitNoticePosted) return;
    ctx.authorisationFlag = auth::Refused;
    if (soundsOn(ctx)) ctx.sound.play(std::string(kDataFolder) + "PRECISA_FAZER_A_SANGRIA.wav");
    notices::set(ctx, notices::SERVICE_STATE);
    notices::postFromSaleScreen(ctx);
    limitNoticePosted = true;
}

// The label is added only once. The flag lives in a shared_ptr so the stored lambda keeps it and
// every call sees one value, while ctx and sale are captured by reference and must outlive the
// bound calls.
void attachCashMovements(Context& ctx, ABERTO& sale) {
    if (!sale.find("SERVICE")) {
        auto& label = sale.add<ui::Label>("SERVICE");
        label.setVisible(false);
    }
    auto limitNoticePosted = std::make_shared<bool>(false);
    sale.calls.sangria = [&ctx, &sale] { cashMovement(ctx, sale, CashMovementKind::Withdrawal); };
    sale.calls.supri = [&ctx, &sale] { cashMovement(ctx, sale, CashMovementKind::Supply); };
    sale.calls.STATUS_DO_SERVICO = [&ctx, &sale, limitNoticePosted] { STATUS_DO_SERVICO(ctx, sale, *limitNoticePosted); };
}

}  // namespace till
