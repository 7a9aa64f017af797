/*
 * Carries out VoidingRun's requests one number at a time. voidNumber passes over numbers that wait
 * in contingency; for every other number, request sends the command, keeps the answer's fields in
 * members and sorts the answer into an outcome, and voidNumber writes the run log and the voided
 * list from those fields. The contingency numbers are read once, in the constructor, so files that
 * reach that folder during a run are not seen. A Throttled answer sends the same number again
 * after wait. NoAnswer, or the waits being used up, makes voidNumber return false with stopReason_
 * set for the caller's notVoided.
 */
#include "procedures/number_tools_voiding.h"

#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/problems_log.h"
#include "platform/text.h"
#include "procedures/number_tools.h"

namespace fiscal::numbers {

namespace {

// These texts are matched as parts of the answer. kVoidedBefore is looked for in the first line
// and kVoidedNow in the reason, and the first line is checked first, so an answer carrying both
// counts as voided before.
constexpr const char* kVoidedBefore = "ERRO: Rejeicao: Ja existe pedido de Inutilizacao com a mesma faixa de inutilizacao";
constexpr const char* kVoidedNow = "Inutilizacao de numero";
// This counts as throttling only when the answer has no reason (see request).
constexpr const char* kConsumoIndevido = "ERRO: Consumo Indevido";

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

// Every .xml name that reads as a key of model kModel and of this series adds its number. Names
// that don't read are skipped, and the set holds each number once.
std::set<int64_t> contingencyNumbers(int64_t series) {
    std::set<int64_t> numbers;
    for (const auto& name : plat::files::list(kContingencyFolder, "*.xml")) {
        KeyNumber k;
        if (keyNumberOf(name, k) && k.model == kModel && k.series == series) numbers.insert(k.number);
    }
    return numbers;
}

// The run log is named by the day the run starts, so a run passing midnight keeps writing to the
// first day's log. The default wait only waits and never reports a stop; the range voiding
// replaces it with one the operator can stop.
VoidingRun::VoidingRun(till::Context& ctx, std::string series, int refusalWaits)
    : ctx_(ctx), cnpj_(cnpjDigits(ctx)), series_(std::move(series)), refusalWaits_(refusalWaits),
      contingency_(contingencyNumbers(plat::ValInt(series_))) {
    const std::string today = plat::Format(ctx.clock.now(), "dd_mm_yyyy");
    runLog_ = std::string(kVoidingFolder) + "\\" + cnpj_ + "_SERIE_" + series_ + "_EM_" + today + ".TXT";
    (void)plat::files::makeFolders(kVoidingFolder);  // a failure is in the problems log; the appends then fail too
    wait = [&ctx](int64_t ms) {
        fiscal::exchangeWait(ctx, ms);
        return false;
    };
}

void VoidingRun::log(const std::string& line) {
    (void)plat::files::appendLine(runLog_, line);  // a failed append is in the problems log and shown
}

// Each number voided, now or before, gets one line here: for series "1" and n 57 it reads
// "CNPJ:<cnpj> Série: 1 Número: 57 inutilizado.".
void VoidingRun::voidedLine(int64_t n) {
    (void)plat::files::appendLine(kVoidedList, "CNPJ:" + cnpj_ + " Série: " + series_ + " Número: " +
                                                   std::to_string(n) + " inutilizado.");  // as above
}

// The request voids the range n..n, so each number is its own request. The answer's fields are
// stored in members before the answer file is deleted, because voidNumber writes them to the log
// afterwards.
VoidOutcome VoidingRun::request(int64_t n, const std::string& yy) {
    const std::string number = std::to_string(n);
    (void)fiscal::sendCommand(ctx_, cmd::InutilizarNFe(cnpj_, kJustification, yy, kModel, series_, number, number),
                              true);  // an unwritten command is an unanswered one below
    if (!fiscal::CHECAR_SAINFE_TXT(ctx_)) return VoidOutcome::NoAnswer;
    firstLine_ = fiscal::answerFirstLine(ctx_);
    reason_ = fiscal::answerValue(ctx_, kSectionInutilizacao, kKeyXMotivo);
    protocol_ = fiscal::answerValue(ctx_, kSectionInutilizacao, kKeyNProt);
    received_ = fiscal::answerValue(ctx_, kSectionInutilizacao, "DhRecbto");
    (void)fiscal::deleteAnswer(ctx_);  // the next command deletes it again
    if (has(firstLine_, kVoidedBefore)) return VoidOutcome::VoidedBefore;
    if (has(reason_, kVoidedNow)) return VoidOutcome::Voided;
    // Any answer not matched above is Refused, which voidNumber logs before the run goes on.
    if (reason_.empty() && has(firstLine_, kConsumoIndevido)) return VoidOutcome::Throttled;
    return VoidOutcome::Refused;
}

bool VoidingRun::voidNumber(int64_t n, const std::string& yy) {
    const std::string head = "Inutilizacao - numero " + std::to_string(n) + " - ";
    // A number waiting in contingency is logged and returns true, so the run goes on to the next
    // number.
    if (contingency_.count(n)) {
        log(head + "NÃO INUTILIZADO: o XML desta nota está em " + kContingencyFolder + " (será enviado)");
        return true;
    }
    // Every case returns except Throttled, which leaves the switch and sends the same number
    // again.
    for (;;) {
        if (progress) progress(std::to_string(n));
        switch (request(n, yy)) {
        case VoidOutcome::Voided:
            voidedLine(n);
            log(head + reason_ + " - Protocolo: " + protocol_ + " " + received_);
            return true;
        case VoidOutcome::VoidedBefore:
            voidedLine(n);
            log(head + "já inutilizado antes: " + firstLine_);
            return true;
        case VoidOutcome::Refused:
            log(head + "RECUSADO: " + (reason_.empty() ? firstLine_ : reason_));
            return true;
        case VoidOutcome::NoAnswer:
            stopReason_ = "SEM RESPOSTA DO MONITOR";
            return false;
        case VoidOutcome::Throttled:
            log("ERRO: Consumo Indevido - Inutilizacao - numero " + std::to_string(n) + " AGUARDANDO" + " " +
                plat::Format(ctx_.clock.now(), "dd/mm/yyyy hh:mm:ss"));
            // refusalWaits_ counts down over the whole run, not per number. With
            // kRefusalWaitsPerRun of 3, the waits take it from 3 to 0, and the fourth throttled
            // answer of the run stops it, whichever numbers the answers came on.
            if (refusalWaits_ <= 0) {
                stopReason_ = "SEFAZ RECUSANDO PEDIDOS (Consumo Indevido)";
                return false;
            }
            --refusalWaits_;
            if (progress) progress("Aguardando..");
            // A true return means the operator stopped the run during the wait, so the number is
            // not tried again.
            if (wait(kRefusalWaitMs)) {
                stopReason_ = "INTERROMPIDO PELO OPERADOR";
                return false;
            }
            break;  // the same number again
        }
    }
}

// An empty range writes nothing. notVoided(7, 7) logs "numero 7" and notVoided(7, 9) logs "numeros
// 7 a 9".
void VoidingRun::notVoided(int64_t first, int64_t last, const std::string& why) {
    if (first > last) return;
    const std::string which = first == last ? "numero " + std::to_string(first)
                                            : "numeros " + std::to_string(first) + " a " + std::to_string(last);
    log("Inutilizacao - " + which + " - NÃO INUTILIZADO: " + why);
}

}  // namespace fiscal::numbers
