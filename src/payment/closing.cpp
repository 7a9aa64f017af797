// The receipt opening, the shared skeleton of the three closings, and the clean-up.
#include "payment/closing.h"

#include "fiscal/print_files.h"
#include "journal/journal_paths.h"
#include "journal/running_totals.h"
#include "journal/sale_journal.h"
#include "payment/last_sale_copy.h"
#include "payment/raffle_coupon.h"
#include "payment/receipt_text.h"
#include "sale/supervisor_check.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/input_interpreter.h"
#include "sale/print_queue.h"
#include "sale/recovery_copy.h"
#include "sale/sale_reconcile.h"
#include "sale/sale_screen_files.h"
#include "shifts/notices.h"
#include "startup/printer_settings.h"
#include "startup/server_sync.h"
#include "core/setup_index.h"
#include "startup/setup_loader.h"
#include "startup/sounds.h"

namespace till {

using plat::Amount;
namespace files = plat::files;

namespace {

enum class Mode { None, Nfce, NonFiscal };

Mode modeOf(const Context& ctx) {
    if (ctx.SETUP2.startsWith(S2::PRINTER_MODE, "S")) return Mode::Nfce;
    if (!plat::Trim(ctx.SETUP2.text(S2::PRINTER_MODE)).empty()) return Mode::NonFiscal;
    return Mode::None;
}

std::string money(Amount a) { return plat::Format(a, "0.00"); }
std::string nowText(const Context& ctx) { return plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss"); }
bool tillLocked(const Context& ctx) { return ctx.SETUP1.is(S1::LOCK_AFTER_SALE); }
std::string freeText(const Context& ctx) {
    return tillLocked(ctx) ? status_text::CAIXA_BLOQUEADO : status_text::CAIXA_LIVRE;
}

void printNonFiscal(ABERTO& sale, const std::vector<std::string>& lines) { printOnPrinter(sale.printerPath, lines); }

// One receipt line as its own print file (NFC-e mode), then the pause.
void printLine(Context& ctx, ABERTO& sale, const std::string& line, double pause = 0.3) {
    fiscal::checar_arquivo_autocom(ctx, [&](const std::string& t) { sale.setLetreiro(t); });
    fiscal::writePrintFile(ctx, {"<c>" + line});
    ctx.clock.sleepSeconds(pause);
}

// The tenders of a closing: journal code, on-screen label, printed name and amount.
struct Tender {
    std::string code, label, printed;
    Amount amount;
};

struct Closing {
    Context& ctx;
    ABERTO& sale;
    std::vector<Tender> tenders = {};  // in print order, cash last
    Amount total = {}, change = {}, received = {}, netCash = {};
    bool modalities = false;
    bool cancelledByService = false;  // the after-sale service step cancelled this sale
    Amount cashRecorded = {};         // what recordDay added to the cash of the day

    journal::SalePayment payment() const {
        journal::SalePayment p;
        p.total = total;
        p.change = change;
        for (const auto& t : tenders) {
            if (t.code == journal::kCash) p.cash += t.amount;
            else if (t.code == journal::kCard) p.card += t.amount;
            else if (t.code == journal::kCheque) p.cheque += t.amount;
            else if (t.code == journal::kTicket) p.ticket += t.amount;
            else p.other += t.amount;
            // The modality rows keep day totals of their own.
            if (modalities && t.code != journal::kCash) p.modalities.push_back({t.printed, t.amount});
        }
        return p;
    }

    // Tender, change and total records; customer count; employee sale; seller; end of sale.
    void journalRecords(const std::vector<Tender>& recorded) {
        // The sale keeps the tenders as the journal records them.
        std::vector<SaleTender> paid;
        for (const auto& t : recorded)
            if (t.amount > Amount{}) paid.push_back({t.code, t.printed, t.amount});
        sale.openSale.pay(std::move(paid), change);
        // A sale continued after a restart whose start the journal did not give: the closing's time.
        sale.openSale.takeMissing(sale.openSale.coupon(), plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss"));
        JournalWrite w = GRAVA_VENDAS(ctx);
        std::vector<std::string> records;
        for (const auto& t : recorded)
            if (t.amount > Amount{}) records.push_back(journal::tenderRecord(sale.openSale.ref(), t.amount, t.code, ctx.operatorCode));
        if (change > Amount{}) records.push_back(journal::changeRecord(sale.openSale.ref(), change, ctx.operatorCode));
        records.push_back(journal::totalRecord(sale.openSale.ref(), total, ctx.operatorCode));
        if (sale.employeeSale) {
            journal::EmployeeSale e{total, plat::Format(ctx.clock.now(), "dd/mm/yyyy"), sale.openSale.coupon(),
                                    ctx.employeeNumber, ctx.employeeName};
            (void)files::writeLinesAtomic(kEmployeeSaleFile, {e.date, ctx.tillNumber, plat::Format(e.coupon, "000000"),  // the employee's limit check reads the journal too; failure logged
                                                        money(total), std::to_string(e.number), e.name});
            records.push_back(journal::employeeSaleRecord(e));
            sale.employeeSale = false;
            ctx.employeeName.clear();
        }
        const std::string seller = ctx.SETUP1.text(S1::SALESPERSON_MODE);
        if (seller == "G" || seller == "V")
            records.push_back(journal::salespersonRecord(sale.openSale.ref(), total, ctx.salespersonNumber, ctx.salespersonName));
        // The end-of-sale record (the X reading counts the day's customers by it) goes with the
        // rest: the closing's records are one append and one flush, so a crash leaves all of them
        // or none, and a restart sees the sale closed or open, never half closed.
        records.push_back(journal::endOfSaleRecord(ctx.clock.now()));
        w = writeToJournal(ctx, records);
        if (!w) sale.showStatus(w.warning);
    }

    // Right after the journal's records, before anything is printed: the cash of the day, then
    // the running totals (a restart that finds the sale closed in the journal finishes what is
    // missing of these two, see sale/sale_reconcile.h). The closing's flushes: its journal
    // append (one, all its records); the cash of the day (the drawer's figure, which also moves
    // with withdrawals and supplies and no recount rebuilds); the running totals (they hold the
    // day's Z state, which the journal cannot give back); the receipt number in printClosing.
    // The closing mark and AUXILIAR1.INI are not flushed.
    void recordDay(Amount cash) {
        cashRecorded = cash;
        const std::string totalsFile = sale.runningTotalsFile.empty() ? journal::runningTotalsFile(ctx.clock.now())
                                                                      : sale.runningTotalsFile;
        markClosingStart(sale.openSale.coupon(), totalsFile, ctx.clock.now());
        if (ctx.SETUP1.is(S1::CASH_OF_THE_DAY))
            (void)addToCashOfTheDay(ctx.clock.now(), cash);  // failure logged and shown; the journal has the sale
        if (modeOf(ctx) == Mode::None) return;  // no printed closing, no running totals (as printClosing)
        journal::SalePayment p = payment();
        // The note carries the totals: only the discount comes off the total (see printClosing).
        if (modeOf(ctx) == Mode::Nfce && sale.openSale.totalDiscount() > Amount{}) p.total -= sale.openSale.totalDiscount();
        (void)journal::RunningTotals(totalsFile).recordSale(p);  // failure logged and shown; an X reading recounts the day from the journal
    }

    // The on-screen end of the receipt.
    void screenLines(bool cashClosing) {
        receipt::ScreenClosing c;
        c.total = total;
        c.change = change;
        c.received = received;
        c.showReceived = !cashClosing;
        c.discount = sale.openSale.totalDiscount();
        c.closingMessage = ctx.messageTable[2];
        c.tillNumber = ctx.tillNumber;
        c.operatorCode = ctx.operatorCode;
        c.now = nowText(ctx);
        for (const auto& t : tenders)
            if (t.amount > Amount{}) {
                if (t.code == journal::kCard) sale.setLetreiro(receipt::kCardWarning);
                c.tenders.push_back({t.label, cashClosing ? received : t.amount});
                sale.PAGAMENTO_EM = t.printed;
            }
        sale.openSale.addLines(receipt::screenClosingLines(c));
        auto& list = sale.listBox("List1");
        list.setListIndex(list.listCount() - 1);
        // Not flushed: the last amount received is only shown again; the journal has the sale.
        plat::GRAVAR_INI_SEM_FLUSH("UltimoPagamento", "Ultimo_Valor", money(received), kAuxiliaryIni);
    }

    // The payment recorded in the running totals and printed.
    void FORMA_DE_PAGAMENTO(Mode mode) {
        sale.showStatus(closing_text::AGUARDE_IMPRESSAO);
        std::vector<std::string> lines;
        for (const auto& t : tenders)
            if (t.amount > Amount{}) lines.push_back(receipt::paymentLine(t.printed, t.amount));
        if (change > Amount{}) lines.push_back(receipt::changeLine(change));
        if (mode == Mode::Nfce) {
            for (const auto& l : lines) printLine(ctx, sale, l);
        } else if (mode == Mode::NonFiscal) {
            ctx.clock.sleepSeconds(1);
            printNonFiscal(sale, lines);
        }
        sale.tenderAccumulators.fill(Amount{});
        sale.discountGranted = false;
        if (mode == Mode::Nfce) {
            // The note of the store's tax regime.
            const int64_t regime = ctx.SETUP0.integer(S0::TAX_REGIME);
            if (regime == 1) SaleScreenCalls::run(sale.calls.nfce_crt_1);
            else if (regime == 2 || regime == 3) SaleScreenCalls::run(sale.calls.NFCE_crt_3);
            sale.NOME_DA_ACAO.clear();
            sale.CUPOM_STATUS = cupom::LIVRE;
            ATUALIZAR_VERSAO(ctx, sale);
        }
    }

    // The printed closing of the receipt in the mode of SETUP2[26].
    void printClosing() {
        const Mode mode = modeOf(ctx);
        // What a cancellation of this receipt reads (the NFC-e emission writes its own copy).
        if (mode == Mode::NonFiscal) (void)keepLastSaleForCancellation(sale.openSale);  // failure logged; the sale stays closed
        // The NFC-e takes its number from the counter file when it is issued; a receipt of the
        // other modes takes its own here, so the next receipt is numbered after it (and one
        // cancelled receipt does not make every later one read as cancelled).
        // Flushed: the receipt number is the one figure of the closing that the journal cannot
        // give back in time for the next receipt (a number used twice would be worse than a flush).
        if (mode != Mode::Nfce)
            plat::GRAVAR_INI("COO", "CUPOM", plat::Format(sale.openSale.coupon(), "000000000"), sale.sync.nfceCounterFile);
        if (mode == Mode::None) return;
        Amount discount = sale.openSale.totalDiscount();
        if (mode == Mode::NonFiscal) {
            printNonFiscal(sale, receipt::totalsBlock(total, discount, readPrinterSetting(printer::NOT_FISCAL_LINE) == "S"));
        } else if (discount > Amount{}) {
            // The note carries the totals: only the discount comes off the total.
            total -= discount;
        }
        sale.openSale.discountClosed();
        FORMA_DE_PAGAMENTO(mode);
        if (mode == Mode::Nfce) {
            SaleScreenCalls::run(sale.calls.TERMINO_DO_FECHAMENTO_DO_CUPOM_LPT1);
        } else {
            const int64_t feed = ctx.SETUP2.integer(S2::FEED_LINES);
            printNonFiscal(sale, receipt::nonFiscalEnd(ctx.SETUP1.text(S1::VALUE_PREFIX),
                                                       sale.openSale.approximateTaxes(), total,
                                                       readPrinterSetting(printer::FINAL_MESSAGE),
                                                       feed > 0 ? static_cast<int>(feed) : 4));
        }
    }

    // The items still queued go to the printer before the closing is printed.
    void drainPrintQueue() { sale.printQueue.drainThrough(sale.calls.VENDER); }

    void thanksPrompts() {
        if (!ctx.SETUP1.is(S1::THANKS_PROMPTS) || !ctx.SETUP2.is(S2::CUSTOMER_PROMPTS)) return;
        playVoicePrompt(ctx, "OBRIGADO_POR_TER_VINDO.WAV");
        playVoicePrompt(ctx, "VOLTE_SEMPRE.wav");
    }

    // The cash of the day was written by recordDay; the service status shows it. A sale the
    // service step has cancelled takes its cash back out.
    void cashOfTheDay() {
        if (!ctx.SETUP1.is(S1::CASH_OF_THE_DAY)) return;
        if (cancelledByService) (void)addToCashOfTheDay(ctx.clock.now(), -cashRecorded);  // failure logged and shown
        SaleScreenCalls::run(sale.calls.STATUS_DO_SERVICO);
    }

    void afterSaleService() {
        automatica(ctx, sale);
        EM_SERVICO(ctx, [this] { if (sale.calls.EXECUTA_EXCLUSAO_DO_CUPOM) cancelledByService = sale.calls.EXECUTA_EXCLUSAO_DO_CUPOM(); },
                   sale.calls.STATUS_DO_SERVICO);
    }

    // The end shared by the closings: the screen free again.
    void backToWaiting() {
        sale.showStatus(freeText(ctx));
        if (!tillLocked(ctx)) sale.CUPOM_STATUS = cupom::LIVRE;
        sale.TRAVADO_APOS_VENDA = true;
        sale.ESVAZIAR_VARIAVEIS();
        sale.CUPOM_STATUS = cupom::LIVRE;
        MENSAGEM_POS_VENDA(ctx, sale);
        sale.ULTIMO_PRODUTO.clear();
        if (ctx.SETUP1.is(S1::SUGGESTED_PRODUCTS)) {
            if (ui::Control* panel = sale.find("grid_reclamacao")) {
                panel->setVisible(true);
                panel->setFocus();
                sale.showStatus(closing_text::PRODUTOS_SUGERIDOS);
            }
        }
        SaleScreenCalls::run(sale.calls.contingencyAgeWarning);
    }
};

// A tender of the fixed grid (0 card, 1 cheque, 2 ticket, 3 other, 4 cash): printed under the
// name the store configured for it (SETUP2[9] cash to SETUP2[13] other), its fixed name when
// that line is blank.
Tender fixedTender(const Context& ctx, const ABERTO& sale, int index, Amount amount) {
    static const char* codes[] = {journal::kCard, journal::kCheque, journal::kTicket, journal::kOther, journal::kCash};
    const size_t slot = index == 4 ? 0 : static_cast<size_t>(index + 1);
    std::string printed = plat::Trim(ctx.SETUP2.text(S2::TENDER_LABEL[slot]));
    if (printed.empty()) printed = sale.tenderNames[slot].empty() ? codes[index] : sale.tenderNames[slot];
    return {codes[index], receipt::fixedTenderLabel(index, ctx.SETUP2.text(S2::TENDER_LABEL[4])), printed, amount};
}

// The text left in the box (the change, "INSUFICIENTE.") is selected: the next entry replaces it.
void selectBox(ABERTO& sale) {
    selectInputText(sale);
    sale.textBox("Text1", 0).setFocus();
}

}  // namespace

// ---- Opening

namespace {
void openReceipt(Context& ctx, ABERTO& sale, Mode mode) {
    const std::string counter = sale.sync.nfceCounterFile;
    if (mode == Mode::Nfce) ensureNfceCounterFile(ctx, counter);
    const int64_t coupon = plat::ValInt(plat::LER_INI("COO", "CUPOM", counter)) + 1;
    writePrinterSettings({{printer::SERIES, ctx.SETUP2.text(S2::NFCE_SERIES)},
                          {printer::LAST_WRITE, nowText(ctx)},
                          {printer::RECEIPT_NUMBER, std::to_string(coupon)}});
    receipt::Header h;
    h.storeName = readPrinterSetting(printer::STORE_NAME);
    h.address = readPrinterSetting(printer::ADDRESS);
    h.district = readPrinterSetting(printer::DISTRICT);
    h.phone = readPrinterSetting(printer::PHONE);
    if (readPrinterSetting(printer::PRINT_CNPJ) == "S") h.cnpj = readPrinterSetting(printer::CNPJ);
    if (readPrinterSetting(printer::PRINT_STATE_REGISTRATION) == "S")
        h.stateRegistration = readPrinterSetting(printer::STATE_REGISTRATION);
    h.notFiscalBanner = readPrinterSetting(printer::NOT_FISCAL_LINE) == "S";
    h.coupon = coupon;
    if (mode == Mode::NonFiscal) {
        // The items of a non-fiscal receipt are numbered from 1.
        PrintQueue::writeItemCounter(0);
        printNonFiscal(sale, receipt::headerLines(h));
    } else {
        for (const auto& line : receipt::headerLines(h)) printLine(ctx, sale, "</ce>" + line);
    }
}
}  // namespace

void ABRE_CUPOM_LPT1(Context& ctx, ABERTO& sale) { openReceipt(ctx, sale, Mode::Nfce); }
void ABRE_CUPOM_SO_NAO_FISCAL(Context& ctx, ABERTO& sale) { openReceipt(ctx, sale, Mode::NonFiscal); }

void ABRECUPOM(Context& ctx, ABERTO& sale) {
    sale.cardPaidAmount = Amount{};
    sale.cardFromSaleScreen = false;
    sale.payment.sentToCard.clear();
    sale.payment.cardKind.clear();
    sale.payment.cardRow = 0;
    sale.payment.autoFinish = false;
    (void)files::remove(kLastCardFile);  // the next card payment overwrites it; failure logged
    sale.sorteia();
    if (sale.statusShown() != StatusShown::Free) sale.label("Label3", 0).setText("");
    if (!ctx.SETUP2.is(S2::REPLAY_MODE) && ctx.SETUP2.is(S2::CUSTOMER_PROMPTS))
        playVoicePrompt(ctx, "CLIENTE_AMIGO_SEJA_BEM_VINDO.WAV");
    sale.setLetreiro(ctx.messageTable[1]);
    (void)files::remove("C:\\VARELO\\DADOS\\X.TXT");  // a stale X.TXT is rewritten by the next reading; failure logged
    // Coupon number, a new open sale (no items, no discount, no item removed), journal opened and
    // its line count noted, sale start, item list and total line cleared, opening record.
    sale.registration.openSaleJournal();
    // The header of the on-screen receipt opens the cleared item list.
    receipt::ScreenHeader h;
    h.legalName = ctx.store.legalName;
    h.streetAndNumber = ctx.store.street;
    h.district = ctx.store.district;
    h.city = ctx.store.city;
    h.state = ctx.store.state;
    h.cep = ctx.store.cep;
    h.phone = readPrinterSetting(printer::PHONE);
    h.saleStart = sale.openSale.start();
    h.customerDocument = ctx.customer.document;
    h.cnpj = ctx.store.cnpj;
    h.stateRegistration = ctx.store.ie;
    h.coupon = sale.openSale.coupon();
    sale.openSale.addLines(receipt::screenHeaderLines(h));
}

// ---- Closings

// The end both grid closings share: screen lines, journal, prompts, printing, transfer, the cash
// of the day (the last tender is the cash) and back to waiting for the next sale.
static void finishGridClosing(Closing& c) {
    c.screenLines(false);
    c.journalRecords(c.tenders);
    c.recordDay(c.tenders.empty() ? Amount{} : c.tenders.back().amount);
    selectBox(c.sale);
    c.thanksPrompts();
    c.drainPrintQueue();
    c.printClosing();
    closeJournalChannel(c.ctx);
    ++c.sale.sync.syncCounter;
    c.afterSaleService();
    c.sale.NOME_DA_ACAO.clear();
    c.cashOfTheDay();
    c.backToWaiting();
}

void VAIPAGAR(Context& ctx, ABERTO& sale, const PaymentHandOver& paid) {
    Closing c{ctx, sale};
    c.total = paid.total;
    c.received = paid.paid;
    auto& box = sale.textBox("Text1", 0);
    if (plat::UCase(paid.balanceLabel) == "TROCO" && paid.balanceAmount > Amount{}) {
        c.change = paid.balanceAmount;
        sale.O_TROCO = money(c.change);
        box.setText(closing_text::TROCO + money(c.change));
        playVoicePrompt(ctx, "TEM_TROCO.WAV");
    } else {
        box.setText("");
        sale.PAGAMENTO_EM.clear();
        playVoicePrompt(ctx, "VALOR_EXATO.WAV");
    }
    sale.showStatus(status_text::AGUARDE);
    sale.setLetreiro(ctx.messageTable[2]);
    // Card, cheque, ticket, other, cash: the grid's rows in order, the cash as taken.
    for (size_t i = 0; i < paid.tenders.size() && i < 5; ++i) {
        const bool cash = i + 1 == paid.tenders.size();
        c.tenders.push_back(fixedTender(ctx, sale, cash ? 4 : static_cast<int>(i), cash ? paid.tenders[i].taken : paid.tenders[i].typed));
    }
    finishGridClosing(c);
}

void VAIPAGAR_NOVO(Context& ctx, ABERTO& sale, const PaymentHandOver& paid) {
    Closing c{ctx, sale};
    c.modalities = true;
    c.total = paid.total;
    c.received = paid.paid;
    c.change = paid.paid - paid.total;
    if (c.change < Amount{}) c.change = Amount{};
    sale.O_TROCO = money(c.change);
    auto& box = sale.textBox("Text1", 0);
    if (c.change > Amount{}) {
        box.setText(closing_text::TROCO + money(c.change));
        sale.showStatus(status_text::AGUARDE);
    } else {
        box.setText("");
    }
    sale.setLetreiro(ctx.messageTable[2]);
    for (size_t i = 0; i < paid.tenders.size(); ++i) {
        const auto& t = paid.tenders[i];
        const bool cash = i + 1 == paid.tenders.size();
        Amount amount = cash ? t.typed - c.change : t.typed;
        const std::string code = cash ? std::string(journal::kCash) : plat::UCase(plat::Trim(t.name));
        c.tenders.push_back({code, "   " + plat::PadLeft(plat::Trim(t.name) + ":", 22), plat::Trim(t.name), amount});
    }
    finishGridClosing(c);
    sale.showStatus(status_text::CAIXA_LIVRE);
}

namespace {
// The state of a cash payment a supervisor refused: the sale goes on.
void refusedLargeAmount(ABERTO& sale) {
    sale.NOME_DA_ACAO.clear();
    sale.showStatus("");
    sale.tipo_de_pagamento.clear();
    sale.PAGAMENTO_EM.clear();
    sale.O_VALOR_RECEBIDO = Amount{};
    sale.O_TROCO.clear();
    sale.LETREIRO.clear();
    sale.NOME_DA_ACAO_ANTERIOR.clear();
    sale.CUPOM_STATUS = cupom::ABERTO;
    sale.timer("Timer5").setEnabled(true);
    sale.textBox("Text1", 0).setFocus();
}
}  // namespace

void FECHAR_CUPOM_EM_DINHEIRO(Context& ctx, ABERTO& sale) {
    if (sale.scaleReading) return;
    auto& box = sale.textBox("Text1", 0);
    const Amount received = plat::ValAmount(plat::Trim(box.text()));
    const Amount limit = ctx.SETUP1.amount(S1::PAYMENT_LIMIT);
    if (limit > Amount{} && received >= limit) {
        if (ctx.SETUP1.is(S1::PAYMENT_LIMIT_ON)) {
            sale.CONTADOR_DE_ERROS();
            playVoicePrompt(ctx, "VALOR_MAXIMO_EXCEDIDO.WAV");
            if (!supervisorAuthorises(ctx, sale, "VALOR MÁXIMO EXCEDIDO", notices::MAXIMUM_EXCEEDED))
                return refusedLargeAmount(sale);
        }
        if (received >= limit + limit) {
            playVoicePrompt(ctx, "PRESTE_ATENCAO_AO_VALOR_RECEBIDO.WAV");
            ctx.ui.msgBox(closing_text::MUITO_GRANDE, "Quelmar Sistemas", ui::Buttons::OK);
            if (!supervisorAuthorises(ctx, sale, "VALOR MÁXIMO EXCEDIDO", notices::MAXIMUM_EXCEEDED)) {
                refusedLargeAmount(sale);
                playVoicePrompt(ctx, "ENTER_VENDE_ESTE_PRODUTO.WAV");
                return;
            }
        }
    }
    sale.NOME_DA_ACAO = "DINHEIRO";
    if (sale.PAGAMENTO_EM != "DINHEIRO" || sale.CUPOM_STATUS != cupom::ABERTO) return;

    Closing c{ctx, sale};
    c.total = sale.openSale.total();
    sale.O_VALOR_RECEBIDO = received;
    if (received != Amount{} && received < c.total) {
        sale.tenderAccumulators[0] = received;
        box.setText(closing_text::INSUFICIENTE);
        if (ctx.SETUP2.is(S2::CONFIGURED_SOUNDS)) {
            playConfiguredSound(ctx, S1::WARNING_SOUND);
            playConfiguredSound(ctx, S1::WARNING_SOUND);
        }
        playVoicePrompt(ctx, "DINHEIRO_INSUFICIENTE.wav");
        sale.CONTADOR_DE_ERROS();
        selectBox(sale);
        return;
    }
    if (received > Amount{}) {
        c.change = received - c.total;
    } else {
        sale.O_VALOR_RECEBIDO = c.total;
        c.change = Amount{};
    }
    c.received = sale.O_VALOR_RECEBIDO;
    sale.O_TROCO = money(c.change);
    box.setText(closing_text::TROCO + money(c.change));
    sale.label("Label3", 0).setText("");
    sale.showStatus(freeText(ctx));
    if (!tillLocked(ctx)) sale.CUPOM_STATUS = cupom::LIVRE;
    if (box.text() == "TROCO: 0.00") box.setText("");
    if (box.text().find("TROCO:") != std::string::npos) playVoicePrompt(ctx, "TEM_TROCO.WAV");
    const Mode mode = modeOf(ctx);
    // The drawer opens here with NFC-e ("S") and with non-fiscal receipts ("N") alike.
    const bool drawerMode = ctx.SETUP2.startsWith(S2::PRINTER_MODE, "S") || ctx.SETUP2.startsWith(S2::PRINTER_MODE, "N");
    if (drawerMode && ctx.SETUP2.is(S2::OPEN_DRAWER)) SaleScreenCalls::run(sale.calls.ABRE_GAVETA_LPT1);
    sale.TRAVADO_APOS_VENDA = true;
    sale.setLetreiro(ctx.messageTable[2]);

    // The journal records the sale total as cash; the receipt prints the amount received.
    c.tenders.push_back(fixedTender(ctx, sale, 4, c.total));
    c.screenLines(true);
    c.journalRecords(c.tenders);
    c.recordDay(c.total);
    selectBox(sale);
    if (box.text().empty() && !ctx.SETUP2.is(S2::REPLAY_MODE)) playVoicePrompt(ctx, "VALOR_EXATO.wav");
    if (!ctx.SETUP2.is(S2::REPLAY_MODE)) c.thanksPrompts();
    c.drainPrintQueue();
    c.tenders.back().amount = sale.O_VALOR_RECEBIDO;
    c.printClosing();
    if (mode == Mode::NonFiscal) SaleScreenCalls::run(sale.calls.ABREGAVETALOGO);
    closeJournalChannel(ctx);
    (void)files::remove(kRecoveryCopy);     // absent after a sale without items; failure logged
    (void)files::remove(kSalespersonFile);  // absent is the usual case; failure logged
    (void)files::remove(kClosingMark);      // as above
    ++sale.sync.syncCounter;
    const int64_t interval = ctx.SETUP1.integer(S1::SYNC_INTERVAL);
    if (sale.sync.syncCounter == 0 || sale.sync.syncCounter >= interval) c.afterSaleService();
    sale.O_TROCO.clear();
    sale.NOME_DA_ACAO.clear();
    c.cashOfTheDay();
    c.backToWaiting();
}

// ---- After the sale

void automatica(Context& ctx, ABERTO& sale) {
    const StatusShown status = sale.statusShown();
    if (status == StatusShown::CardWarning || status == StatusShown::Free) sale.label("Label3", 0).setText("");
    SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);
    if (ctx.CONECTADO != "NAO") sale.ATUALIZA_SETUP();
}

void MENSAGEM_POS_VENDA(Context& ctx, ABERTO& sale) {
    auto& box = sale.textBox("Text1", 0);
    if (ctx.SETUP1.is(S1::CLEAR_LIST_AFTER_SALE)) {
        sale.openSale.clearLines();
        sale.listBox("List1").setVisible(false);
        sale.label("Label3", 0).setText("");
        box.setText("");
    }
    if (box.text().find("TROCO:") == std::string::npos) box.setText("");
    (void)files::remove(kRecoveryCopy);     // usually gone already; failure logged
    (void)files::remove(kSalespersonFile);  // as above
    (void)files::remove(kClosingMark);      // as above
    sale.VAI_LER_A_PRIMEIRA_VEZ = 0;
    sale.grid("GRID_ANTERIOR").setMaxRows(0);
    if (!ctx.SETUP2.is(S2::REPLAY_MODE) && ctx.SETUP2.is(S2::SOUNDS)) playConfiguredSound(ctx, S1::WAITING_SOUND);
    sale.openSale.endCustomer();
    ctx.customer = {};
    sale.showStatus(freeText(ctx));
    sale.CUPOM_STATUS = cupom::LIVRE;
    sale.TRAVADO_APOS_VENDA = true;
    selectBox(sale);
}

void attachClosings(Context& ctx, ABERTO& sale) {
    auto& c = sale.calls;
    c.ABRE_CUPOM_LPT1 = [&ctx, &sale] { ABRE_CUPOM_LPT1(ctx, sale); };
    c.ABRE_CUPOM_SO_NAO_FISCAL = [&ctx, &sale] { ABRE_CUPOM_SO_NAO_FISCAL(ctx, sale); };
    c.ABRECUPOM = [&ctx, &sale] { ABRECUPOM(ctx, sale); };
    c.VAIPAGAR = [&ctx, &sale](const PaymentHandOver& h) { VAIPAGAR(ctx, sale, h); };
    c.VAIPAGAR_NOVO = [&ctx, &sale](const PaymentHandOver& h) { VAIPAGAR_NOVO(ctx, sale, h); };
    c.FECHAR_CUPOM_EM_DINHEIRO = [&ctx, &sale] { FECHAR_CUPOM_EM_DINHEIRO(ctx, sale); };
    c.ATUALIZA_VENDAS = [&ctx, &sale] { ATUALIZA_VENDAS(ctx, sale, sale.sync.syncCounter); };
    c.CupomSorteio = [&ctx, &sale] { CupomSorteio(ctx, sale); };
}

}  // namespace till
