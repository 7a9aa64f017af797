/*
 * Prints the X and Z readings of the sale screen and the till's customer form. Each entry point
 * builds a Reading. choose picks a layout from the setup; staged recounts the day's journal into
 * the running totals and writes the staging file; afterPrintout then copies that file to the
 * server or hands it to the printing agent, and resends contingency notes. Z_LPT1 may first
 * reprint another day's Z under OtherDay, which moves the clock and later puts it back. It then
 * marks the totals reduced, prints today's Z copies, copies yesterday's journal to the server,
 * runs the voiding pass and ends the program. ctx.authorisationFlag set to ZPrinting is what marks
 * a printout as a Z.
 */
#include "procedures/readings.h"

#include "fiscal/print_files.h"
#include "journal/journal_paths.h"
#include "journal/reading_layouts.h"
#include "journal/readings_tally.h"
#include "journal/sale_journal.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/print_queue.h"
#include "procedures/executar.h"
#include "startup/printer_settings.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

namespace files = plat::files;
using journal::ReadingFigures;
using journal::ReadingLayout;

namespace {

constexpr const char* kTitle = "Quelmar Sistemas";
constexpr const char* kMarkerFolder = "C:\\VARELO\\DADOS\\FISCAL";
constexpr const char* kMarkerMissing =
    "ATENÇÃO, VOCÊ PRECISA CRIAR MANUALMENTE A PASTA 'C:\\VARELO\\DADOS\\FISCAL COM O ARQUIVO RETORNO.TXT DENTRO "
    "DELA' PARA ENVIAR O 'X' PARA O SERVIDOR.";

// The till number in two digits, as texts and the names of server copies show it.
std::string twoDigits(const Context& ctx) { return plat::Format(plat::ValInt(journal::tillDigits(ctx.tillNumber)), "00"); }

// Used both in printed headers and in the server file name, where serverReadingFile replaces the
// separators.
std::string dateAndTime(const plat::DateTime& t) { return plat::Format(t, "dd/mm/yyyy hh:mm:ss"); }

// When this holds, choose goes to the modality layouts before the printer width is looked at.
bool modalityMode(const Context& ctx) { return ctx.SETUP0.startsWith(S0::PAYMENT_MODALITIES, "S"); }
// The 58 mm printers: SETUP2[26] begins "SP" or ends "W", in either case.
bool narrowPrinter(const Context& ctx) {
    const std::string mode = ctx.SETUP2.text(S2::PRINTER_MODE_ANY_CASE);
    return mode.starts_with("SP") || mode.ends_with("W");
}
// With this set, staged and direct return before any recount, so the running totals are not
// updated either.
bool noPrintout(const Context& ctx) { return ctx.SETUP1.is(S1::NO_X_PRINTOUT); }

// One run of a reading: an X of today, or the reprint of another day inside a Z.
class Reading {
public:
    // reprint_ marks a Z of another day: figures then prints that day's tally and leaves the
    // running totals as they are.
    Reading(Context& ctx, ABERTO& sale, bool reprint = false) : ctx_(ctx), sale_(sale), reprint_(reprint) {}

    // The variant of X_LPT1. False when a reprint found no journal for its day.
    bool choose() {
        if (modalityMode(ctx_)) return modalities();
        if (narrowPrinter(ctx_)) return staged(ReadingLayout::Pos58);
        return staged(ReadingLayout::Classic);
    }
    bool modalities() {
        // The 58 mm check here only chooses between the two modality layouts.
        const bool printed = staged(narrowPrinter(ctx_) ? ReadingLayout::Modalities58 : ReadingLayout::Modalities);
        // Every later X of the run counts only the current operator's records (never a Z).
        if (ctx_.authorisationFlag != auth::ZPrinting && ctx_.SETUP1.is(S1::X_CURRENT_OPERATOR_ONLY))
            sale_.xOperatorFilter = true;
        return printed;
    }

    bool staged(ReadingLayout layout) {
        // Returning true with no printout lets a Z go on to its next copy. False comes only when
        // figures gives nothing, as on a reprint day with no journal.
        if (noPrintout(ctx_)) return true;
        waitForPrintFolder();
        const bool withModalities = layout == ReadingLayout::Modalities || layout == ReadingLayout::Modalities58;
        const auto figures = this->figures(withModalities);
        if (!figures) return false;
        // The lines go to the X staging file first. The server copy copies that staging file, and
        // the hand-over passes it to the printing agent.
        fiscal::composePrintFile(ctx_, fiscal::Staging::X, journal::readingLines(layout, header(), *figures));
        const std::string staging = fiscal::stagingFile(ctx_, fiscal::Staging::X);
        afterPrintout([&](const std::string& to) { return files::copy(staging, to); },
                      [&] { fiscal::handOver(ctx_, fiscal::Staging::X, fiscal::HandOver::Copy); });
        return true;
    }

    // X_NAO_FISCAL: the running totals as the closings left them, straight to the printer.
    void direct() {
        // direct does not recount the journal: it reads the totals file as it stands.
        if (noPrintout(ctx_)) return;
        journal::DirectReadingHeader h;
        h.now = dateAndTime(ctx_.clock.now());
        h.z = ctx_.authorisationFlag == auth::ZPrinting;
        // The Z flag is used up here: it goes into the header and is reset to 0, so later readings
        // print as X.
        if (h.z) ctx_.authorisationFlag = 0;
        const int feed = static_cast<int>(ctx_.SETUP2.integer(S2::FEED_LINES));
        // A FEED_LINES of 0 or less falls back to 4 lines here, while header falls back to the
        // printer settings' value.
        h.lineFeeds = feed > 0 ? feed : 4;
        h.storeLines = directStoreLines();
        const auto lines = journal::directReadingLines(h, journal::readFigures(totals(), {}));
        printOnPrinter(sale_.printerPath, lines);
        // Nothing goes to the print folder: the reading is printed already.
        afterPrintout([&](const std::string& to) { return files::writeLinesAtomic(to, lines); }, {});
    }

    // The tally into the running totals (X_listar, x_listar_novo).
    void tallyIntoTotals(bool withModalities) { figures(withModalities); }

private:
    // Called before the staging file is written, before a hand-over or server copy, and again
    // after each printout. Its messages go to the letreiro.
    void waitForPrintFolder() {
        fiscal::checar_arquivo_autocom(ctx_, [this](const std::string& text) { sale_.setLetreiro(text); });
    }

    // Uses the sale's own totals file when it names one, otherwise the day's file by the program
    // clock, which OtherDay may have moved.
    journal::RunningTotals totals() const {
        if (!sale_.runningTotalsFile.empty()) return journal::RunningTotals(sale_.runningTotalsFile);
        return journal::RunningTotals::ofDay(ctx_.clock.now());
    }

    // The tender rows of the modality grid: rows 1 to MaxRows - 1.
    std::vector<std::string> tenderRows() const {
        std::vector<std::string> rows;
        const auto& grid = sale_.grid("GRID_PAG_MODALIDADES");
        // Row 0 and every column other than 1 are left out, so a grid of one row gives no tender
        // rows.
        for (int r = 1; r < grid.maxRows(); ++r) rows.push_back(grid.cell(r, 1));
        return rows;
    }

    // Recounts the day's journal. An X stores the figures in the running totals and prints what
    // these hold (with no journal, what the closings left); a reprint prints its day's tally, or
    // nothing when that day has no journal.
    std::optional<ReadingFigures> figures(bool withModalities) {
        // Everything is read by the program clock. Under OtherDay, now is the reprint day, so
        // rules.today, the journal and the working copy are all that day's.
        const plat::DateTime now = ctx_.clock.now();
        journal::TallyRules rules;
        rules.today = plat::Format(now, "dd/mm/yyyy");
        if (withModalities) rules.tenderRows = tenderRows();
        // The operator filter applies only to the modality layouts and keeps the records of
        // ctx.operatorCode, read as a number.
        if (withModalities && sale_.xOperatorFilter) rules.onlyOperator = plat::ValInt(ctx_.operatorCode);
        const auto tally = journal::tallyJournal(journal::saleJournal(ctx_.tillNumber, now),
                                                 journal::workingCopy(ctx_.tillNumber, now), rules);
        if (reprint_) {
            // The message names the day as dd/mm/yyyy. Returning nothing makes staged return
            // false, which ends printZCopies.
            if (!tally) ctx_.ui.msgBox(kNoDayToReprint + rules.today, kTitle, ui::Buttons::OK, ui::Icon::Exclamation);
            return tally;
        }
        const journal::RunningTotals day = totals();
        // With no journal the tally is empty and the totals keep what the closings wrote. Either
        // way the printout reads the totals back from the file, so an X shows what was stored.
        if (tally) day.set(journal::tallyChanges(*tally));
        return journal::readFigures(day, rules.tenderRows);
    }

    journal::ReadingHeader header() const {
        journal::ReadingHeader h;
        const auto& s0 = ctx_.SETUP0;
        // A nonzero X_NAME_LINE picks the store name line; otherwise the legal name is used.
        h.nameLine = plat::Trim(s0.text(ctx_.SETUP1.integer(S1::X_NAME_LINE) != 0 ? S0::STORE_NAME_LINE : S0::LEGAL_NAME));
        h.street = s0.text(S0::STREET_AND_NUMBER);
        h.district = plat::Trim(s0.text(S0::DISTRICT));
        h.headerLine = plat::Trim(s0.text(S0::STORE_HEADER_LINE));
        h.cnpj = plat::Trim(s0.text(S0::CNPJ));
        h.now = dateAndTime(ctx_.clock.now());
        const std::string typed = plat::Trim(sale_.zDateText);
        // zDateText stays on the sale after Z_LPT1 asks for it. When Z_ASKS_DATE is set, today's Z
        // printed after a reprint therefore shows the typed date too.
        h.dateLine = ctx_.SETUP1.is(S1::Z_ASKS_DATE, "S") && !typed.empty() ? typed : h.now;
        h.till = journal::tillDigits(ctx_.tillNumber);
        h.supervisor = ctx_.supervisorName;
        h.operatorName = ctx_.saleScreenOperator.empty() ? ctx_.operatorName : ctx_.saleScreenOperator;
        h.z = ctx_.authorisationFlag == auth::ZPrinting;
        int feed = static_cast<int>(ctx_.SETUP2.integer(S2::FEED_LINES));
        if (feed <= 0) feed = static_cast<int>(plat::ValInt(readPrinterSetting(printer::FEED_LINES)));
        // A negative value from the printer settings ends as 0 feed lines.
        h.feedLines = std::max(feed, 0);
        return h;
    }

    std::vector<std::string> directStoreLines() const {
        auto store = [](const PrinterSetting& s) { return journal::directStoreLine(plat::Trim(readPrinterSetting(s))); };
        // Each identifier prints only when its printer setting is exactly "S", but the labels
        // always stay: with both off, the line reads "CNPJ: IE:".
        const bool cnpj = plat::Trim(readPrinterSetting(printer::PRINT_CNPJ)) == "S";
        const bool ie = plat::Trim(readPrinterSetting(printer::PRINT_STATE_REGISTRATION)) == "S";
        const std::string ids = "CNPJ:" + (cnpj ? plat::Trim(readPrinterSetting(printer::CNPJ)) : "") + " IE:" +
                                (ie ? plat::Trim(readPrinterSetting(printer::STATE_REGISTRATION)) : "");
        return {store(printer::STORE_NAME), store(printer::ADDRESS), store(printer::DISTRICT), store(printer::PHONE),
                journal::directStoreLine(ids)};
    }

    // What follows every printout: the copy to the server (SETUP1[83] "S") or the hand-over to
    // the printing agent, then the resend of contingency notes in NFC-e mode.
    void afterPrintout(const std::function<bool(const std::string&)>& writeServerCopy,
                       const std::function<void()>& handOver) {
        // The server copy and the hand-over exclude each other: with X_TO_SERVER set, the staging
        // file is not handed to the agent. direct passes no hand-over, so without X_TO_SERVER it
        // goes straight to the contingency resend.
        if (ctx_.SETUP1.is(S1::X_TO_SERVER)) {
            sendToServer(writeServerCopy);
        } else if (handOver) {
            waitForPrintFolder();
            handOver();
        }
        // The contingency resend runs only when the sale screen's caption contains "NFCe".
        if (plat::InStr(sale_.caption(), "NFCe") > 0) SaleScreenCalls::run(sale_.calls.NFCE_ENVIAR_CONTINGENCIA);
        waitForPrintFolder();
    }

    void sendToServer(const std::function<bool(const std::string&)>& writeServerCopy) {
        sale_.VERIFICA_CONEXAO();
        // VERIFICA_CONEXAO leaves its result in ctx.CONECTADO. "NAO" skips the copy and the voice
        // prompts, and shows the message instead.
        if (ctx_.CONECTADO == "NAO") {
            ctx_.ui.msgBox(kXNotSent, kTitle, ui::Buttons::OK, ui::Icon::Exclamation);
            return;
        }
        playVoicePrompt(ctx_, "ENVIANDO_O_X.WAV");
        // The marker must exist before the copy. ensureMarker shows a message and calls ui.end
        // when three attempts fail to make it.
        ensureMarker();
        waitForPrintFolder();
        const std::string to = serverReadingFile(ctx_);
        (void)files::makeFolders(plat::folderOf(to));  // the server copy below reports its own failure
        if (!writeServerCopy(to)) ctx_.ui.msgBox(kXNotSent, kTitle, ui::Buttons::OK, ui::Icon::Exclamation);
        playVoicePrompt(ctx_, "PODE_CONTINUAR.WAV");
    }

    // The marker file must exist before a server copy is made; three attempts to create it,
    // then the program ends.
    void ensureMarker() {
        // Each attempt creates the folder and a file holding one space. The loop stops early once
        // the file exists.
        for (int attempt = 0; attempt < 3 && !files::isFile(kMarkerFile); ++attempt) {
            (void)files::makeFolders(kMarkerFolder);  // the loop checks the marker itself
            (void)files::writeLines(kMarkerFile, {" "});  // as above
        }
        if (files::isFile(kMarkerFile)) return;
        ctx_.ui.msgBox(kMarkerMissing, kTitle, ui::Buttons::OK, ui::Icon::Critical);
        ctx_.ui.end();
    }

    Context& ctx_;
    ABERTO& sale_;
    bool reprint_;
};

// A real "dd/mm/yyyy" date not after today.
std::optional<plat::DateTime> reprintDay(const std::string& typed, const plat::DateTime& now) {
    const std::string text = plat::Trim(typed);
    // The text must be exactly 10 characters, so a day or month written without a leading zero is
    // refused before parsing.
    if (plat::Len(text) != 10) return std::nullopt;
    const auto day = plat::DateTime::parseBr(text);
    // The parsed day must format back to the exact text, so any text the parser reads another way
    // is refused.
    if (!day || plat::Format(*day, "dd/mm/yyyy") != text) return std::nullopt;
    // Only the date parts are compared, so today is allowed and any later day is refused.
    if (plat::DateTime{day->year, day->month, day->day} > plat::DateTime{now.year, now.month, now.day})
        return std::nullopt;
    return day;
}

// Sets the program's clock to another day for as long as it lives (and back on every path).
class OtherDay {
public:
    // The constructor keeps the clock offset from before the change and sets the system date to
    // the other day, at the current time of day.
    OtherDay(Context& ctx, const plat::DateTime& day) : ctx_(ctx), offset_(ctx.clock.offsetMs()) {
        plat::DateTime t = ctx.clock.now();
        t.year = day.year;
        t.month = day.month;
        t.day = day.day;
        ctx.system.setDateTime(t);
    }
    // Adding back the difference between the saved offset and the current one returns the clock to
    // real time, with the time spent printing kept.
    ~OtherDay() { ctx_.system.setDateTime(ctx_.clock.now().plusMillis(offset_ - ctx_.clock.offsetMs())); }
    OtherDay(const OtherDay&) = delete;
    OtherDay& operator=(const OtherDay&) = delete;

private:
    Context& ctx_;
    int64_t offset_;
};

// The Z copies: one, or two 5 seconds apart (SETUP1[77]).
void printZCopies(Context& ctx, ABERTO& sale, bool reprint) {
    const int copies = ctx.SETUP1.is(S1::Z_TWICE, "S") ? 2 : 1;
    for (int copy = 1; copy <= copies; ++copy) {
        // The flag makes header and modalities treat the reading as a Z. It stays set after the
        // loop; Z_LPT1 restores it only after a reprint.
        ctx.authorisationFlag = auth::ZPrinting;
        fiscal::checar_arquivo_autocom(ctx, [&sale](const std::string& text) { sale.setLetreiro(text); });
        // A reprint day with no journal ends the copies at once.
        if (!Reading(ctx, sale, reprint).choose()) return;
        if (copy < copies) sale.Tempo(5);
    }
}

void emptyBox(ABERTO& sale) {
    auto& box = sale.textBox("Text1", 0);
    box.setText("");
    box.setFocus();
}

}  // namespace

void X_LPT1(Context& ctx, ABERTO& sale) { Reading(ctx, sale).choose(); }
void X_LPT1_novo(Context& ctx, ABERTO& sale) { Reading(ctx, sale).modalities(); }
// Like modalities, but the 58 mm modality layout is forced whatever the printer mode is.
void X_LPT1_NOVO_W(Context& ctx, ABERTO& sale) {
    Reading r(ctx, sale);
    r.staged(ReadingLayout::Modalities58);
    if (ctx.authorisationFlag != auth::ZPrinting && ctx.SETUP1.is(S1::X_CURRENT_OPERATOR_ONLY))
        sale.xOperatorFilter = true;
}
void X_Pos58(Context& ctx, ABERTO& sale) { Reading(ctx, sale).staged(ReadingLayout::Pos58); }
void X_NAO_FISCAL(Context& ctx, ABERTO& sale) { Reading(ctx, sale).direct(); }
// X_listar and x_listar_novo recount into the totals and print nothing, even when NO_X_PRINTOUT is
// set.
void X_listar(Context& ctx, ABERTO& sale) { Reading(ctx, sale).tallyIntoTotals(false); }
void x_listar_novo(Context& ctx, ABERTO& sale) { Reading(ctx, sale).tallyIntoTotals(true); }

// The name of the X copy on the server. The stamp "dd/mm/yyyy hh:mm:ss" becomes
// "dd_mm_yyyy_hh_mm_ss", and till 3 gives "PDV_03_DE_<stamp>.RLX".
std::string serverReadingFile(const Context& ctx) {
    std::string stamp = dateAndTime(ctx.clock.now());
    for (const char* c : {"/", ":", " "}) stamp = plat::Replace(stamp, c, "_");
    return journal::serverTillFolder(ctx.serverFolder, ctx.tillNumber) + "PDV_" + twoDigits(ctx) + "_DE_" + stamp +
           ".RLX";
}

void Z_LPT1(Context& ctx, ABERTO& sale) {
    // Clears the operator filter an earlier X may have set, so the Z counts every operator.
    sale.xOperatorFilter = false;
    playConfiguredSound(ctx, S1::WARNING_SOUND);
    if (ctx.SETUP1.is(S1::Z_ASKS_DATE, "S")) {
        sale.zDateText = ctx.ui.inputBox(kZDateQuestion, "", "");
        // A typed day that is valid and not after today is reprinted first. An empty or invalid
        // answer skips the reprint and goes on to today's Z.
        if (const auto day = reprintDay(sale.zDateText, ctx.clock.now())) {
            // The flag is saved because printZCopies leaves ZPrinting set. The inner block ends
            // OtherDay before the flag is restored, so the clock is back before today's Z.
            const int flag = ctx.authorisationFlag;
            {
                OtherDay other(ctx, *day);
                printZCopies(ctx, sale, true);
            }
            ctx.authorisationFlag = flag;
        }
    }
    const std::string today = plat::Format(ctx.clock.now(), "dd/mm/yyyy");
    const auto answer = ctx.ui.msgBox("ATENÇÃO, VOCÊ SOLICITOU A EMISSÃO DO 'Z', PARA HOJE, " + today +
                                          ", DESEJA PROSSEGUIR?",
                                      "ATENÇÃO", ui::Buttons::YesNo, ui::Icon::Critical, ui::DefaultButton::Second);
    // Any answer but Yes (No is the default button) stops here. A reprint, if one was made, has
    // already printed.
    if (answer != ui::Answer::Yes) {
        sale.showStatus("");
        emptyBox(sale);
        return;
    }
    sale.timer("Timer5").setEnabled(false);
    sale.timer("Timer1").setEnabled(false);
    sale.timer("Timer3").setEnabled(true);
    // This is decided from Z_PENDENTE before anything below runs.
    const bool switchOff = ctx.SETUP1.is(S1::SHUTDOWN_AFTER_Z, "S") && !sale.Z_PENDENTE;
    if (switchOff) playVoicePrompt(ctx, "EU_DESLIGO.WAV");

    // The totals are marked reduced and REDUCED is written before the copies print, so both stay
    // marked even when the copies stop early.
    journal::RunningTotals(sale.runningTotalsFile.empty() ? journal::runningTotalsFile(ctx.clock.now())
                                                          : sale.runningTotalsFile)
        .markReduced();
    writePrinterSetting(printer::REDUCED, "1");

    printZCopies(ctx, sale, false);

    sale.sync.syncCounter = static_cast<int>(ctx.SETUP1.integer(S1::SYNC_INTERVAL)) + 100;
    SaleScreenCalls::run(sale.calls.ATUALIZA_VENDAS);

    // The journal channel is closed before yesterday's journal is copied.
    closeJournalChannel(ctx);
    // Yesterday is taken by the program clock, and the journal is copied only when its file
    // exists.
    const plat::DateTime yesterday = ctx.clock.now().plusDays(-1);
    const std::string journalOfYesterday = journal::saleJournal(ctx.tillNumber, yesterday);
    if (files::isFile(journalOfYesterday)) {
        const std::string folder = journal::serverTillFolder(ctx.serverFolder, ctx.tillNumber);
        (void)files::makeFolders(folder);  // the copy below reports a missing folder
        (void)files::copy(journalOfYesterday, folder + plat::fileNameOf(journalOfYesterday));  // the day is handed over again later; a failure is in the problems log
    }
    // The voiding pass runs after the copy and before the shutdown or the end.
    SaleScreenCalls::run(sale.calls.INUTILIZAR_NOTAS_NAO_ENVIADAS);
    if (switchOff) ctx.system.shutdown();
    ctx.ui.end();
}

void IMPRIMIR_FICHA_PDV(Context& ctx, ABERTO& sale) {
    fiscal::checar_arquivo_autocom(ctx, [&sale](const std::string& text) { sale.setLetreiro(text); });
    sale.showStatus("A G U A R D E.");
    journal::CustomerForm form;
    form.legalName = plat::UCase(plat::StripAccents(plat::Trim(ctx.SETUP0.text(S0::LEGAL_NAME))));
    form.till = twoDigits(ctx);
    form.operatorName = ctx.saleScreenOperator.empty() ? ctx.operatorName : ctx.saleScreenOperator;
    form.today = plat::Format(ctx.clock.now(), "dd/mm/yyyy");
    // Mid from position 2 takes the rest of PRINTER_MODE: "xD" gives "D" and width 55, while "xDD"
    // gives "DD" and width 60.
    form.width = plat::UCase(plat::Mid(ctx.SETUP2.text(S2::PRINTER_MODE), 2)) == "D" ? 55 : 60;
    fiscal::composePrintFile(ctx, fiscal::Staging::X, journal::customerFormLines(form));
    // The form is renamed into place rather than copied, unlike the staged X.
    fiscal::handOver(ctx, fiscal::Staging::X, fiscal::HandOver::Rename);
    sale.showStatus("");
    emptyBox(sale);
}

// Each lambda holds references to ctx and sale, so both must outlive sale.calls.
void attachReadings(Context& ctx, ABERTO& sale) {
    auto& c = sale.calls;
    c.X_LPT1 = [&ctx, &sale] { X_LPT1(ctx, sale); };
    c.X_NAO_FISCAL = [&ctx, &sale] { X_NAO_FISCAL(ctx, sale); };
    c.IMPRIMIR_FICHA_PDV = [&ctx, &sale] { IMPRIMIR_FICHA_PDV(ctx, sale); };
    c.executar = [&ctx, &sale] { executar(ctx, sale); };
}

}  // namespace till
