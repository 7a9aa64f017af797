#include "procedures/nfce_resend.h"

#include <memory>
#include <string>

#include "fiscal/exchange_files.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "procedures/contingency_folder.h"
#include "sale/aberto.h"
#include "core/setup_index.h"

namespace fiscal {

namespace files = plat::files;
namespace S0 = till::S0;
namespace S2 = till::S2;

namespace {

constexpr const char* kSecondCopyFolder = "c:\\varelo\\nfces\\";
constexpr const char* kRejectionsLog = "\\problemas\\Rejeicao_";
constexpr const char* kCheckingService = "CHECANDO CONEXÃO SEFAZ";
constexpr const char* kSending = "ENVIANDO NFES EM CONTINGÊNCIA";
constexpr const char* kServiceRunning = "Servico em Operacao";
constexpr const char* kRejected = "Rejeicao:";
constexpr const char* kRetrying = " tentando corrigir a comunicação...";

// Reasons the monitor gives for a note that cannot go as it is, and their logs (+ period + ".txt").
struct ProblemReason {
    const char* reason;
    const char* log;
};
constexpr ProblemReason kProblemReasons[] = {
    {"NFC-e com CFOP invalido", "c:\\varelo\\problemas\\CFOP_"},
    {"Total da BC ICMS difere do somatorio dos itens",
     "c:\\varelo\\problemas\\Total da BC ICMS difere do somatorio dos itens_"},
    {"Certificado Assinatura Data Validade", "c:\\varelo\\problemas\\Certificado Assinatura Data Validade_"},
};

bool has(std::string_view text, std::string_view part) { return plat::InStr(text, part) > 0; }

// A copy that is there whole: written, then read back equal to its source.
bool copyWhole(const std::string& from, const std::string& to) {
    (void)files::makeFolders(plat::folderOf(to));  // the copy below fails and is logged if it is missing
    if (!files::copy(from, to)) return false;
    const auto source = files::readBytes(from);
    return source && files::readBytes(to) == source;
}

class Resend {
public:
    Resend(till::Context& ctx, till::ABERTO& sale) : ctx_(ctx), sale_(sale) {}

    void run() {
        if (ctx_.SETUP0.is(S0::RESEND_OFF, "S")) return;
        clearExchangeFiles(ctx_);
        const bool inZ = ctx_.authorisationFlag == till::auth::ZPrinting;
        if (ctx_.SETUP2.is(S2::RESEND_AT_X, "S") || (inZ && ctx_.SETUP2.is(S2::RESEND_AT_Z, "S"))) {
            if (!serviceUp()) return;
            sendAll();
            sale_.setLetreiro(till::status_text::CAIXA_LIVRE);
            ctx_.authorisationFlag = 0;
        }
        resetOfflineCount();
    }

private:
    enum class Next { File, Again, Stop };

    std::string now() const { return plat::Format(ctx_.clock.now(), "dd/mm/yyyy hh:mm:ss"); }
    void log(const std::string& file, const std::string& line) {
        (void)files::makeFolders(plat::folderOf(file));  // the append below fails and is logged if it is missing
        (void)files::appendLine(file, line);  // the resend goes on; a lost line is in the problems log
    }
    void logNote(const std::string& file, const ContingencyNote& note, const std::string& text) {
        log(file, now() + " NFE " + keyNoteNumber(note.key) + " " + text);
    }
    std::string path(const ContingencyNote& note) const { return std::string(kContingencyFolder) + note.name; }
    bool exchange(const std::string& command) {
        sendCommand(ctx_, command);
        return CHECAR_SAINFE_TXT(ctx_);
    }
    std::string reasonSection() const {
        return ctx_.SETUP2.is(S2::MONITOR_ANSWER_ITEMS, "13") ? kSectionItems001 : kSectionEnvio;
    }

    // The authority's service answers "em Operacao" (in at most 500 lines of answer).
    bool serviceUp() {
        sendCommand(ctx_, cmd::StatusServico());
        sale_.setLetreiro(kCheckingService);
        CHECAR_SAINFE_TXT(ctx_);
        const auto lines = answerLines(ctx_, 501);
        if (lines.size() > 500) return false;
        for (const auto& l : lines)
            if (has(l, kServiceUp)) return true;
        return false;
    }

    void sendAll() {
        sale_.setLetreiro(kSending);
        // Waited for: a late answer to it would be read as the first note's.
        exchange(cmd::SetFormaEmissao(9));
        const ContingencyFolder folder = readContingencyFolder();
        for (const auto& stray : folder.strays)
            log(kResendErrorsLog, now() + " " + stray + " nao tem o nome de uma chave de acesso valida: fica em " +
                                      kContingencyFolder);
        const std::string monitor = monitorFolder(ctx_) + "\\arqs\\" +
                                    plat::DigitsOnly(ctx_.SETUP0.text(S0::CNPJ)) + "\\NFCe";
        (void)files::makeFolders(monitor);  // the monitor's own folders; it reports what it misses
        for (const auto& note : folder.notes)
            if (send(note, monitor) == Next::Stop) break;
    }

    Next send(const ContingencyNote& note, const std::string& monitor) {
        deleteAnswer(ctx_);
        const std::string period = keyPeriod(note.key);
        (void)files::makeFolders(kSentFolder + period);  // the copy into it is checked
        (void)files::makeFolders(monitor + "\\" + period + "\\NFCe");  // as above, the monitor's
        if (ctx_.SETUP2.is(S2::RESEND_TRANSMITS, "N")) {
            deleteAnswer(ctx_);
            return Next::File;
        }
        if (note.issued && ctx_.clock.now().toMillis() - note.issued->toMillis() > kContingencyLimitMs)
            logNote(kResendErrorsLog, note,
                    "emitida em contingencia em " + plat::Format(*note.issued, "dd/mm/yyyy hh:mm:ss") +
                        ", enviada depois de 24 horas");
        for (int retries = 0;;) {
            const Next next = sendOnce(note, period, retries);
            if (next != Next::Again) return next;
        }
    }

    Next sendOnce(const ContingencyNote& note, const std::string& period, int& retries) {
        exchange(cmd::EnviarNFeResend(path(note)));
        const std::string reason = answerValue(ctx_, reasonSection(), kKeyXMotivo);
        sale_.textBox("Text1", 0).setText("NFCe:" + keyNoteNumber(note.key));
        if (has(reason, kAuthorised)) return authorised(note, period);
        if (has(reason, kRejected)) return rejected(note, reason);
        for (const auto& p : kProblemReasons)
            if (has(reason, p.reason)) {
                logNote(std::string(p.log) + period + ".txt", note, reason);
                if (copyWhole(path(note), kProblemsDir + note.name)) (void)files::remove(path(note));  // a file left is sent again at the next X
                return Next::File;
            }
        if (!reason.empty()) return Next::File;
        const auto lines = answerLines(ctx_, 2);
        const std::string second = lines.size() > 1 ? lines[1] : "";
        if (!second.empty() && !isNetworkError(second)) return Next::File;
        logNote(std::string(kResendNetworkLog) + period + ".txt", note, second);
        deleteAnswer(ctx_);
        exchange(cmd::StatusServico());
        // The service gone: the other notes would fail the same way; they wait for the next X.
        if (plat::Trim(answerValue(ctx_, kSectionStatus, kKeyXMotivo)) != kServiceRunning) return Next::Stop;
        log(kResendErrorsLog, now() + kRetrying);
        exchangeWait(ctx_, 2000);
        if (++retries < ctx_.SETUP2.integer(S2::CONNECTION_RETRIES) + 2) return Next::Again;
        (void)copyWhole(path(note), kProblemsDir + note.name);  // the note stays in the folder either way
        return Next::File;
    }

    Next authorised(const ContingencyNote& note, const std::string& period) {
        deleteAnswer(ctx_);
        exchangeWait(ctx_, 1000);
        const std::string from = path(note);
        if (copyWhole(from, kSentFolder + period + "\\" + note.name) &&
            copyWhole(from, kSecondCopyFolder + note.name))
            (void)files::remove(from);  // a file left is sent again at the next X
        return Next::File;
    }

    Next rejected(const ContingencyNote& note, const std::string& reason) {
        deleteAnswer(ctx_);
        exchange(cmd::LerNFe(path(note)));
        const std::string copy = answerCopyName();
        (void)files::makeFolders(kProblemsDir);  // the copy below fails and is logged if it is missing
        (void)files::copy(answerFile(ctx_), copy);  // without an answer the copy holds the reason alone
        (void)plat::GRAVAR_INI("SUPORTEN4", "RETORNO", plat::Trim(reason), copy);  // as above
        log(std::string(kRejectionsLog) + plat::Format(ctx_.clock.now(), "mm_yyyy") + ".TXT",
            note.name + "--" + reason);
        if (copyWhole(path(note), kProblemsDir + note.name)) (void)files::remove(path(note));  // kept: sent again
        return Next::File;
    }

    // PROBLEMAS\arquivo_nfe_<now>.ini; a second rejection in the same second gets "_2", ...
    std::string answerCopyName() const {
        const std::string base = kProblemsDir + std::string("arquivo_nfe_") +
                                 plat::Format(ctx_.clock.now(), "dd-mm-yyyy_hh-nn-ss");
        std::string name = base + ".ini";
        for (int n = 2; files::exists(name); ++n) name = base + "_" + std::to_string(n) + ".ini";
        return name;
    }

    // The next cash sale in offline mode keeps its number and starts the count again.
    void resetOfflineCount() {
        const std::string counter = sale_.sync.nfceCounterFile;
        if (counter.empty()) return;
        (void)plat::GRAVAR_INI("CONTA_CLIENTES", "CONTA",
                               std::to_string(ctx_.SETUP2.integer(S2::OFFLINE_NUMBER_SKIP) + 1), counter);  // failure logged
    }

    till::Context& ctx_;
    till::ABERTO& sale_;
};

// The warning of the status line: shown on a free screen while a note waits more than 20 hours.
void warnOfOldNotes(till::Context& ctx, till::ABERTO& sale, ContingencyAges& ages) {
    if (sale.CUPOM_STATUS != till::cupom::LIVRE || sale.statusShown() != till::StatusShown::Free) return;
    const auto oldest = ages.oldest();
    if (oldest && ctx.clock.now().toMillis() - oldest->toMillis() > kContingencyWarningMs)
        sale.setLetreiro(kContingencyWarning);
}

}  // namespace

void NFCE_ENVIAR_CONTINGENCIA(till::Context& ctx, till::ABERTO& sale) { Resend(ctx, sale).run(); }

void attachContingencyResend(till::Context& ctx, till::ABERTO& sale) {
    sale.calls.NFCE_ENVIAR_CONTINGENCIA = [&ctx, &sale] { NFCE_ENVIAR_CONTINGENCIA(ctx, sale); };
    auto ages = std::make_shared<ContingencyAges>();
    sale.calls.contingencyAgeWarning = [&ctx, &sale, ages] { warnOfOldNotes(ctx, sale, *ages); };
}

}  // namespace fiscal
