// The sale screen's load, activation (ativar_aberto) with the start-of-day check, Activate
// event, and the recovery of an unfinished sale when the input box first gets the focus.
#include "fiscal/exchange_files.h"
#include "fiscal/exchange_startup.h"
#include "journal/journal_paths.h"
#include "journal/running_totals.h"
#include "journal/sale_journal.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/ean13.h"
#include "sale/operator_day_log.h"
#include "sale/product_list.h"
#include "sale/recovery_copy.h"
#include "sale/sale_reconcile.h"
#include "sale/sale_screen_files.h"
#include "startup/setting_paths.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"
#include "startup/setup_loader.h"
#include "startup/sounds.h"
#include "startup/version.h"

namespace till {

namespace files = plat::files;
namespace totals = journal::totals;

namespace {

plat::DateTime dayOf(const plat::DateTime& t) { return plat::DateTime{t.year, t.month, t.day}; }

// Whole days from `from` to `to` (dates only).
int64_t daysBetween(const plat::DateTime& from, const plat::DateTime& to) {
    return (dayOf(to).toMillis() - dayOf(from).toMillis()) / 86400000;
}

std::string dateText(const plat::DateTime& t) { return plat::Format(t, "dd/mm/yyyy"); }

}  // namespace

// ---- Load

void ABERTO::onLoad() {
    const auto& s2 = ctx_.SETUP2;
    // 1. Today, and the card-payment journal of today.
    today = ctx_.clock.now();
    tefJournal = journal::tefJournal(ctx_.tillNumber, today);
    // 2-4. Layout, hints, the fixed grid's fourth tender.
    if (s2.integer(S2::SCREEN_SIZE) == 2) AjustarResolucao();
    label("Label8").setVisible(false);
    const std::string otherTender = s2.text(S2::RETURN_VOUCHER_SWITCH);
    if (otherTender != "05" && otherTender != "OUTROS") grid("GRID_PAGAMENTO").setCell(4, 1, "VALE DEV.");
    // 5-7. The exchange with the monitor (NFC-e: ends the program without a monitor folder) and
    // the print folder of the agent settings.
    fiscal::prepareExchange(ctx_);
    if (!fiscal::nfceMode(ctx_)) fiscal::keepPrintFolder(ctx_);
    // 8. Replay mode: the quotes' 12-digit codes get their check digit.
    if (s2.is(S2::REPLAY_MODE_ANY_CASE)) updateQuoteCheckDigits();
    // 9-11. Version text, printer path, the cash of the day.
    versionText = std::to_string(kVersionMajor) + "." + std::to_string(kVersionRevision) + " PAF ";
    printerPath = s2.text(S2::PRINTER_PATH);
    if (s2.is(S2::OUTPUT_OVERRIDE, "L")) printerPath = kNoPrinterFile;
    ensureCashOfTheDay(today);
    // 12-13. The NFC-e environment and the counter file named after it.
    fiscal::readEnvironment(ctx_);
    nameCounterFile();
    // 14-15. Link, setup refresh, product list.
    VERIFICA_CONEXAO();
    sync.syncCounter = static_cast<int>(ctx_.SETUP1.integer(S1::SYNC_INTERVAL)) + 1;
    productListRebuilt_ = false;
    sync.CRIALISTAGEM = [this] {
        CRIALISTAGEM();
        productListRebuilt_ = true;
    };
    ATUALIZA_SETUP();
    if (!productListRebuilt_) CRIALISTAGEM();  // not twice when the refresh has just rebuilt it
    // 16-17. The configuration line.
    const bool nfce = fiscal::nfceMode(ctx_);
    std::string port = ctx_.printerPort;
    if (nfce) {
        port = "LPT1";
        versionText = plat::Replace(versionText, " PAF ", "");
    }
    std::string line = plat::LCase(ctx_.SETUP0.text(S0::RESEND_OFF));
    for (const auto& flag : S2::CONFIG_LINE_FLAGS) line += s2.text(flag);
    line += " Série: " + s2.text(S2::NFCE_SERIES) + " V:" + versionText + "  " + port + " " + (nfce ? "NFCe" : "");
    label("Label6").setText(line);
    // 18. The mouse cursor.
    ctx_.system.showCursor(!s2.is(S2::MOUSE_CURSOR, "N"));
    // 19.
    ativar_aberto();
    errorCount = 0;
    Timer3_Timer();  // the clock at once, not a second later
}

void ABERTO::updateQuoteCheckDigits() {
    const std::string server = serverFolderSetting();
    if (server.empty()) return;
    quotes_ = plat::Database::open(plat::joinPath(server, "dados\\CLIENTES_LOJA.mdb"));
    if (!quotes_) return;
    const auto rows = quotes_->query("SELECT rowid, cod_produto FROM ORCAMENTOS");
    if (!rows) return;
    for (const auto& row : *rows) {
        if (row.size() < 2 || !row[0] || !row[1] || plat::Len(*row[1]) != 12) continue;
        quotes_->exec("UPDATE ORCAMENTOS SET cod_produto = ? WHERE rowid = ?", {*row[1] + DIGITOVERIFICADOR(*row[1]), *row[0]});
    }
}

void ABERTO::nameCounterFile() {
    const std::string account = fiscal::accountName(ctx_);
    const std::string file = nfceCounterFile(ctx_, account);
    const std::string old = oldNfceCounterFile(ctx_, account);
    if (!files::exists(file) && files::exists(old)) (void)files::rename(old, file);  // the old name is read next time; failure logged
    sync.nfceCounterFile = file;
}

void ABERTO::CRIALISTAGEM() {
    till::CRIALISTAGEM(ctx_, productBase, [this](const std::string& text) { setLetreiro(text); });
}

// ---- Activation

ABERTO::DayCheckMode ABERTO::dayCheckMode() const {
    const auto& s2 = ctx_.SETUP2;
    if (s2.startsWith(S2::PRINTER_MODE, "S") && !s2.is(S2::NO_FISCAL_PRINTER_ANY_CASE)) return DayCheckMode::A;
    if (s2.startsWith(S2::PRINTER_MODE_ANY_CASE, "N") && !s2.is(S2::NO_FISCAL_PRINTER) &&
        !plat::Trim(s2.text(S2::PRINTER_PATH)).empty())
        return DayCheckMode::B;
    return DayCheckMode::None;
}

void ABERTO::ativar_aberto() {
    const auto& s2 = ctx_.SETUP2;
    const bool nfce = fiscal::nfceMode(ctx_);
    certificateWarning();
    // 2. Without a fiscal printer behind (or in NFC-e mode) the exchange starts clean.
    if (nfce || s2.is(S2::NO_FISCAL_PRINTER)) {
        std::string digits;
        for (char c : ctx_.store.cnpj)
            if (std::string_view(",\\/-.").find(c) == std::string_view::npos) digits += c;
        ctx_.store.cnpjDigits = digits;
        (void)files::remove(fiscal::answerFile(ctx_));  // a left answer is recognised as old by its command; failure logged
        (void)files::remove(fiscal::commandFile(ctx_));  // as above
    }
    // 3. The monitor's printer settings; an outdated monitor ends the program.
    fiscal::configureMonitor(ctx_);
    // 4-7.
    if (ctx_.SETUP1.is(S1::CASH_OF_THE_DAY)) {
        ensureCashOfTheDay(ctx_.clock.now());
        SaleScreenCalls::run(calls.STATUS_DO_SERVICO);
    }
    quantityHint();
    openCashMovements();
    if (ctx_.printerPort == "Acbr" || ctx_.printerPort == "LPT1") label("Label7").setVisible(false);
    // 8. Caption.
    std::string caption = ctx_.programCaption + " - PDV " + plat::Format(plat::ValInt(ctx_.tillNumber), "00");
    if (nfce) caption += fiscal::monitorVersion(ctx_) + " NFCe ";
    if (ctx_.SETUP1.is(S1::ROBOT_MODE)) caption += "R";
    setCaption(caption);
    // 9. Logo and background.
    const std::string pictures = s2.text(S2::PICTURE_FOLDER);
    picture("Image1").setText(pictures + "LOGO.BMP");
    setPicture(pictures + "TELA0" + std::to_string(ctx_.pictureSet) + ctx_.largeScreenMark + "P" + ".JPG");
    // 10-11. Payment forms and the start of the day.
    tenderNames = {"DINHEIRO", "CARTAO", "CHEQUE", "TICKET", "OUTROS"};
    if (FORMAS_CRIADAS.empty()) {
        const DayCheckMode mode = dayCheckMode();
        if (mode != DayCheckMode::None) checkStartOfDay(mode);
    }
    // 12-13. Key table, operator, service label.
    readKeyTable();
    if (plat::Trim(ctx_.operatorName).empty()) ctx_.operatorName = ctx_.saleScreenOperator;
    label("Label5").setText("0perador(a) " + ctx_.operatorName);
    SaleScreenCalls::run(calls.STATUS_DO_SERVICO);
    // 14.
    if (CUPOM_STATUS == cupom::LIVRE) {
        setLetreiro(status_text::CAIXA_LIVRE);
        playVoicePrompt(ctx_, "PRONTO_O_CAIXA_ESTA_ABERTO.WAV");
        SaleScreenCalls::run(calls.CHECA_STATUS_DA_GAVETA);
    }
}

void ABERTO::certificateWarning() {
    const std::string expiry = plat::Trim(ctx_.SETUP0.text(S0::CERTIFICATE_EXPIRY));
    if (expiry.empty()) return;
    const auto date = plat::DateTime::parseBr(expiry);
    if (!date) return;
    auto& warning = label("Label20");
    const int64_t days = daysBetween(ctx_.clock.now(), *date);
    if (days >= 16) {
        warning.setVisible(false);
        return;
    }
    if (days > 0) warning.setText("ATENÇÃO, O CERTIFICADO DIGITAL VAI VENCER EM " + dateText(*date));
    else if (days == 0) warning.setText("ATENÇÃO, O CERTIFICADO DIGITAL VENCE HOJE, RENOVE-O JÁ ");
    else warning.setText("ATENÇÃO, O CERTIFICADO DIGITAL VENCEU EM " + dateText(*date) + ", RENOVE-O JÁ");
    warning.setVisible(true);
}

void ABERTO::quantityHint() { showQuantityHint(ctx_, *this); }

void ABERTO::openCashMovements() {
    const std::string db = plat::Database::dbPathFor(kCashMovementsDb);
    if (!files::exists(db)) (void)files::copy(plat::Database::dbPathFor(kCashMovementsModel), db);  // Database::open below reports the missing base
    cashMovements_ = plat::Database::open(kCashMovementsDb);
}

// Step 11 of the activation: the day's running totals decide whether this till may sell today.
void ABERTO::checkStartOfDay(DayCheckMode mode) {
    const auto started = ctx_.clock.now();
    const auto dayTotals = journal::RunningTotals::ofDay(started);
    runningTotalsFile = dayTotals.file();
    const bool fileExisted = files::exists(runningTotalsFile);
    // A day without its file yet is read from the template: the day's file is written only once
    // the day's date is known, so a restart during the questions asks them again.
    const journal::RunningTotals read = fileExisted ? dayTotals : journal::RunningTotals(journal::kRunningTotalsTemplate);
    const std::string reduced = read.text(totals::REDUZIU, totals::REDUZIU_Z);
    const auto lastZ = plat::DateTime::parseBr(read.text(totals::DATA_ULTIMO_Z, totals::DATA_Z));
    if (mode == DayCheckMode::A) CUPOM_STATUS = cupom::LIVRE;

    // A Z already issued today.
    if (reduced == "1" && lastZ && daysBetween(*lastZ, started) == 0) {
        mensagemDeBloqueio();
        return;
    }
    // Another day: date and time confirmed, yesterday's unfinished sale and cancellation copy gone.
    if (!lastZ || daysBetween(*lastZ, started) != 0) {
        askDateAndTime(mode);
        (void)files::remove(kLastToCancelFile);  // a stale file is replaced by the next sale; failure logged
        (void)files::remove("c:\\varelo\\dados\\temp.txt");  // as above
    }
    const auto now = ctx_.clock.now();
    // A Z pending: this day's file was started on an earlier day that was never reduced. Its
    // date stays as it is, so the till stays blocked until the Z is issued.
    if (fileExisted && lastZ && daysBetween(*lastZ, now) > 0 && reduced != "1" && !dayTotals.reduced()) {
        Z_PENDENTE = true;
        mensagemDeBloqueio();
        return;
    }
    // A new day on this file (a blank or unreadable date counts as one).
    std::vector<journal::RunningTotals::Change> newDay;
    if (!lastZ || daysBetween(*lastZ, now) > 0)
        newDay = {{totals::DATA_ULTIMO_Z, totals::DATA_Z, dateText(now)},
                  {totals::DATA_DE_HOJE, totals::DATA_HOJE, dateText(now)},
                  {totals::REDUZIU, totals::REDUZIU_Z, "0"},
                  {totals::TOTAL_Z, totals::TOTAL_Z, "0"}};
    // Failures of either write are in the problems log; the day is checked again at the next start.
    if (!fileExisted) (void)dayTotals.startDay(newDay);
    else if (!newDay.empty()) (void)dayTotals.set(newDay);
    if (mode == DayCheckMode::B && !files::exists(runningTotalsFile)) dayTotals.startDay();
    if (dayTotals.reduced()) {
        mensagemDeBloqueio();
        return;
    }
    textBox("Text1", 0).setEnabled(true);

    (void)reconcileRecoveryCopy(ctx_, *this);  // the journal decides what is left to continue
    const bool saleLeft = files::exists(kRecoveryCopy);
    showStatus(status_text::AGUARDE);
    if (saleLeft && mode == DayCheckMode::A) {
        for (size_t i = 0; i < 6; ++i) tenderAccumulators[i] = plat::Amount{};
        openSale.restore({});  // empty until the copy is read back
        showStatus(status_text::CONTINUE_A_VENDA);
    }
    showStatus(status_text::CRIANDO_FORMAS);
    for (size_t i = 0; i < tenderLabels.size(); ++i) tenderLabels[i] = ctx_.SETUP2.text(S2::TENDER_LABEL[i]);
    FORMAS_CRIADAS = "1";
    showStatus(status_text::AGUARDE);
    if (!saleLeft) operatorOfTheDay(mode);
    else showStatus(status_text::CONTINUE_A_VENDA);
}

void ABERTO::askDateAndTime(DayCheckMode mode) {
    playVoicePrompt(ctx_, "CONFIRA_A_DATA.wav");
    auto now = ctx_.clock.now();
    if (const auto date = plat::DateTime::parseBr(ctx_.ui.inputBox("HOJE SÃO?", "ATENÇÃO", dateText(now)))) {
        plat::DateTime t = now;
        t.year = date->year;
        t.month = date->month;
        t.day = date->day;
        ctx_.system.setDateTime(t);
    }
    playVoicePrompt(ctx_, "CONFIRA_A_HORA.wav");
    now = ctx_.clock.now();
    std::string time = ctx_.ui.inputBox("CONFIRA A HORA: Máximo de 5 minutos de diferença.", "ATENÇÃO",
                                        plat::Format(now, "hh:mm"));
    // "1030", "10.30", "10h30": two digits, any separator, two digits.
    if (mode == DayCheckMode::A && plat::Len(time) == 5) time = plat::Left(time, 2) + ":" + plat::Right(time, 2);
    time = plat::Trim(time);
    if (time.empty()) return;  // cancelled: the clock stays
    if (const auto t = plat::DateTime::parseBr(dateText(now) + " " + time)) ctx_.system.setDateTime(*t);
}

// An operator's first login of the day opens the drawer and prints an X, as the store wants.
void ABERTO::operatorOfTheDay(DayCheckMode mode) {
    if (!firstLoginOfTheDay(ctx_.clock.now(), ctx_.operatorCode)) return;
    const bool a = mode == DayCheckMode::A;
    if (ctx_.SETUP1.is(S1::DRAWER_AT_FIRST_LOGIN))
        SaleScreenCalls::run(a ? calls.ABRE_GAVETA_LPT1 : calls.ABRE_GAVETA_NAO_FISCAL);
    if (ctx_.SETUP1.is(S1::X_AT_FIRST_LOGIN)) SaleScreenCalls::run(a ? calls.X_LPT1 : calls.X_NAO_FISCAL);
}

void ABERTO::readKeyTable() {
    keyTable = readKeyMap();
    for (const auto& key : keyTable)
        if (key.action == "AJUDA") label("Label2").setText(key.label + " - AJUDA");
}

// ---- Activate

void ABERTO::onActivate() {
    label("Label5").setText("0perador(a) " + ctx_.operatorName);
    // Back from a card payment that covered the card row: the fixed grid confirms by itself.
    if (ctx_.SETUP2.is(S2::TEF)) {
        const auto& fixed = grid("GRID_PAGAMENTO");
        if (cardPaidAmount > plat::Amount{} && plat::ValAmount(fixed.cell(1, 2)) == cardPaidAmount &&
            fixed.activeRow() == 6)
            ctx_.ui.sendKeys("~");
    }
    const int64_t regime = ctx_.SETUP0.integer(S0::TAX_REGIME);
    if (regime < 1 || regime > 3) {
        ctx_.ui.msgBox(status_text::REGIME_TRIBUTARIO, "Quelmar Sistemas");
        ctx_.ui.end();
    }
    SaleScreenCalls::run(calls.contingencyAgeWarning);
}

// ---- Recovery of an unfinished sale

void ABERTO::Text1_GotFocus() {
    if (VAI_LER_A_PRIMEIRA_VEZ == 0 && files::exists(kRecoveryCopy)) {
        if (CUPOM_STATUS == cupom::BLOQUEADO) mensagemDeBloqueio();
        else if (reconcileRecoveryCopy(ctx_, *this) != Reconciled::ClosedSaleSetAside) restoreSale();
        else VAI_LER_A_PRIMEIRA_VEZ = 1;
        return;
    }
    if (CUPOM_STATUS == cupom::BLOQUEADO) mensagemDeBloqueio();
    else VAI_LER_A_PRIMEIRA_VEZ = 1;
}

void ABERTO::restoreSale() {
    const auto lines = files::readLines(kRecoveryCopy);
    const auto copy = lines ? parseRecoveryCopy(*lines) : std::nullopt;
    if (!copy) {
        // A copy cut short or damaged: the till must start again. The copy is kept aside, so the
        // items registered so far can still be looked up.
        ctx_.ui.msgBox(status_text::PRECISA_REINICIAR, "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Critical);
        closeJournalChannel(ctx_);
        moveDamagedCopyAside(kRecoveryCopy, ctx_.clock.now());
        (void)files::remove(kSalespersonFile);  // the program ends; the next start asks again; failure logged
        ctx_.ui.end();
    }
    VAI_LER_A_PRIMEIRA_VEZ = 1;
    auto& items = listBox("List1");
    items.setVisible(true);
    openSale.restore(*copy);
    openSale.completeFromProducts(productBase);
    if (items.listCount() > 0) items.setListIndex(items.listCount() - 1);
    setLetreiro(status_text::PODE_CONTINUAR);
    playVoicePrompt(ctx_, "PODE_CONTINUAR.WAV");
    showTotal();
    CUPOM_STATUS = cupom::ABERTO;
    // The copy stays until the sale is closed: a second restart continues the same sale.
    const std::string mode = ctx_.SETUP1.text(S1::SALESPERSON_MODE);
    if ((mode == "V" || mode == "G") && files::exists(kSalespersonFile)) {
        const auto seller = files::readLines(kSalespersonFile).value_or(std::vector<std::string>{});
        if (!seller.empty()) ctx_.salespersonNumber = plat::ValInt(seller[0]);
        if (seller.size() > 1) ctx_.salespersonName = seller[1];
    }
}

}  // namespace till
