#include "procedures/nfce_cycle.h"

#include "procedures/danfe.h"
#include "procedures/nfce_builder.h"
#include "procedures/nonfiscal_voucher.h"
#include "fiscal/exchange_files.h"
#include "fiscal/monitor_answer.h"
#include "fiscal/monitor_commands.h"
#include "fiscal/monitor_exchange.h"
#include "fiscal/sefaz_check.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/recovery_copy.h"
#include "sale/sale_screen_files.h"
#include "startup/baspdv.h"
#include "startup/sounds.h"
#include "core/setup_index.h"

namespace fiscal {

namespace S1 = till::S1;
namespace S2 = till::S2;
using plat::Amount;

namespace {

constexpr const char* kIdentification = "Identificacao";
constexpr const char* kDuplicate = "Rejeicao: Duplicidade de NF-e";
constexpr const char* kAlreadyVoided = "Rejeicao: NF-e ja esta inutilizada na Base de dados da SEFAZ";
constexpr const char* kKeyMark = "[chNFe:";
constexpr const char* kNcmMissing = "Rejeicao: Informado NCM inexistente";
constexpr const char* kSchemaElement = "ICMSSN";
constexpr const char* kNoAnswerReason = "SEM RESPOSTA DO MONITOR: CONFERIR A NFC-e ";
constexpr const char* kEmptyReason = "ERRO SEM MOTIVO";
constexpr const char* kCounterSectionOffline = "CONTA_CLIENTES";
constexpr const char* kCounterKeyOffline = "CONTA";
constexpr const char* kPaymentSections = "Pag";

std::string nowText(const till::Context& ctx) { return plat::Format(ctx.clock.now(), "dd/mm/yyyy hh:mm:ss"); }
bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// What the answer to an emission command leaves the cycle to do next.
enum class Next { Done, Send, Contingency };

class Cycle {
public:
    Cycle(till::Context& ctx, till::ABERTO& sale, NfceBuild& build) : ctx_(ctx), sale_(sale), b_(build) {}

    void run() {
        auto& n = ctx_.nfce;
        n.rejected = n.contingency = false;
        n.xmlPath.clear();
        n.contingencyCopy.clear();
        if (b_.number == 0 || !b_.refusal.empty()) {  // nothing could be built: no note for this sale
            refuse(b_.refusal);
            return;
        }
        if (b_.voucherOnly) return voucher();
        // This sale has no XML yet: a cancellation after a failure never takes the last sale's note.
        (void)plat::files::writeLines(kLastXmlFile, {""});  // a failure is in the problems log; the cycle goes on
        Next next = Next::Send;
        while (next == Next::Send) {
            prepare();
            next = ctx_.SETUP2.is(S2::ALWAYS_OFFLINE) ? Next::Contingency : sendOnce();
        }
        if (next == Next::Contingency) contingency();
        (void)plat::files::remove(kPendingMark);  // the note is settled; a failure is in the problems log
    }

private:
    bool regime1() const { return b_.regime == 1; }

    // Step 1: the emission time, the sent folder of this month, no exchange file left.
    void prepare() {
        b_.request.set(kIdentification, "Emissao", nowText(ctx_));
        (void)b_.request.write(requestFile());  // the monitor then answers that it found no request
        (void)plat::files::makeFolders(std::string(kSentFolder) + plat::Format(ctx_.clock.now(), "mmyyyy"));  // the copy into it fails and is logged
        clearExchangeFiles(ctx_);
    }

    // Steps 3 to 8: one emission of the note as it stands.
    Next sendOnce() {
        exchangeWait(ctx_, 500);
        b_.request.set(kIdentification, "TPEmis", "1");
        (void)b_.request.write(requestFile());  // as above
        sendCommand(ctx_, cmd::SetFormaEmissao(1));
        exchangeWait(ctx_, 1000);
        deleteAnswer(ctx_);
        keepForCancellation();
        markPending();
        ++sendsOfNumber_;
        sendCommand(ctx_, cmd::CriarEnviarNFe(ctx_.SETUP2.is(S2::MONITOR_PRINTS_DANFE) ? cmd::Emission::MonitorPrints
                                              : regime1()                            ? cmd::Emission::Regime1
                                                                                     : cmd::Emission::RegimeNormal));
        exchangeWait(ctx_, 500);
        if (!CHECAR_SAINFE_TXT(ctx_) || !answerComplete()) return noAnswer();
        const std::string first = answerFirstLine(ctx_);
        if (isErrorLine(first)) return monitorError();
        if (CONFERIR_RETORNO_SEFAZ(ctx_, b_.number) == sefaz::Authorised) {
            const std::string path = authorisedXmlPath(first);
            fileAuthorised(path.empty() ? noteXmlPath(ctx_, b_.number) : path);
            return Next::Done;
        }
        // Not authorised: the classifier has logged and shown the reason.
        ctx_.nfce.rejected = true;
        ctx_.nfce.lastError = plat::Trim(answerValue(ctx_, kSectionEnvio, kKeyXMotivo));
        return Next::Done;
    }

    // An answer to the emission: an error line, or a reason. A cut or garbled one is no answer.
    bool answerComplete() const {
        return isErrorLine(answerFirstLine(ctx_)) || !answerValue(ctx_, kSectionEnvio, kKeyXMotivo).empty();
    }

    // Result 1.
    Next monitorError() {
        const auto lines = answerLines(ctx_);
        std::string joined;
        for (const auto& l : lines) {
            if (isNetworkError(l)) return networkError(l);
            if (isServiceInactive(l)) {
                (void)plat::files::appendLine(kServiceLog, nowText(ctx_) + " NFE " + std::to_string(b_.number));  // the log is for support; a failure is in the problems log
                deleteAnswer(ctx_);
                return Next::Contingency;
            }
            joined += l + " ";
        }
        if (regime1() && contains(joined, kSchemaElement))
            ctx_.ui.msgBox(plat::Left(joined, 48) + kSchemaHint, "TrivanoN4");
        const std::string reason = plat::Trim(emissionReason(ctx_));
        if (contains(reason, kAuthorised)) {  // authorised after all: a contingency note would be a second one
            fileAuthorised(noteXmlPath(ctx_, b_.number));
            return Next::Done;
        }
        if (contains(reason, kDuplicate) || contains(reason, kAlreadyVoided)) return duplicate(reason);
        if (reason.empty() || (regime1() && plat::Left(reason, 35) == kNcmMissing)) {
            refuse(reason.empty() ? kEmptyReason : reason);
            return Next::Done;
        }
        ctx_.nfce.lastError = reason;
        sale_.textBox("Text1", 0).setFocus();
        copyRequestToProblems(reason);
        if (regime1()) return Next::Contingency;
        refuse(reason, false);
        return Next::Done;
    }

    Next networkError(const std::string& line) {
        const std::string number = std::to_string(b_.number);
        // Only network errors count against the retries: any other answer is read for what it says.
        if (retries_ > ctx_.SETUP2.integer(S2::CONNECTION_RETRIES)) {
            retries_ = 0;
            deleteAnswer(ctx_);
            sale_.setLetreiro(kNoConnectionContingency);
            return Next::Contingency;
        }
        (void)plat::files::appendLine(kNetworkLog, nowText(ctx_) + " NFE " + number + " " + line);  // as the service log
        deleteAnswer(ctx_);
        exchangeWait(ctx_, 1000);
        sendCommand(ctx_, cmd::StatusServico());
        (void)plat::files::appendLine(kNetworkLog, nowText(ctx_) + " tentando corrigir a comunicação...");  // as above
        ++retries_;
        sale_.setLetreiro(kNoConnectionTry + std::to_string(retries_ + 1));
        return Next::Send;
    }

    // The number is used (or voided): the key is logged and the next number taken. When this call
    // has sent this number before, the authority may hold this very note: it is asked first.
    Next duplicate(const std::string& reason) {
        std::string key;
        if (const auto at = reason.find(kKeyMark); at != std::string::npos) {
            key = reason.substr(at + std::string_view(kKeyMark).size(), 44);
            if (plat::DigitsOnly(key) != key || key.size() != 44) key.clear();
        }
        if (!key.empty()) {
            const std::string file = std::string(kDuplicatesFolder) + "duplicidade_" + keyPeriod(key) + ".txt";
            (void)plat::files::makeFolders(kDuplicatesFolder);  // the append fails and is logged
            (void)plat::files::appendLine(file, key);  // for the number tools; a failure is in the problems log
            if (sendsOfNumber_ > 1 && queryAuthorised(key)) return Next::Done;
        }
        if (++duplicates_ >= kMaxDuplicates) {
            ctx_.ui.msgBox(kTooManyDuplicates, "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Critical);
            refuse(reason);
            return Next::Done;
        }
        if (!retakeNumber(ctx_, b_, numberRequestOf(ctx_, sale_))) {
            refuse(kNoCounter);
            return Next::Done;
        }
        sendsOfNumber_ = 0;
        return Next::Send;
    }

    // NFe.ConsultarNFe of the key: authorised, its XML is this sale's note.
    bool queryAuthorised(const std::string& key) {
        deleteAnswer(ctx_);
        sendCommand(ctx_, cmd::ConsultarNFe(key + "-nfe.xml"));
        if (!CHECAR_SAINFE_TXT(ctx_)) return false;
        if (!contains(answerValue(ctx_, kSectionConsulta, kKeyXMotivo), kAuthorised)) return false;
        fileAuthorised(pathFromAnswer(answerValue(ctx_, kSectionConsulta, kKeyArquivo)));
        return true;
    }

    // No answer, or one cut short: the note may exist. Its number stays used and is logged for the
    // number tools; the sale goes to contingency under the next number.
    Next noAnswer() {
        copyRequestToProblems(kNoAnswerReason + std::to_string(b_.number));
        ctx_.nfce.lastError = kNoAnswerReason + std::to_string(b_.number);
        if (!retakeNumber(ctx_, b_, numberRequestOf(ctx_, sale_))) {
            refuse(kNoCounter);
            return Next::Done;
        }
        prepare();
        return Next::Contingency;
    }

    // Result 0, or an authorisation found otherwise: the XML filed under the key's month, the DANFE.
    void fileAuthorised(const std::string& path) {
        ctx_.nfce.xmlPath = path;
        (void)plat::files::writeLines(kLastXmlFile, {path});  // a failure is in the problems log
        if (!path.empty()) {
            const std::string folder = std::string(kSentFolder) + keyPeriod(accessKeyOf(path));
            (void)plat::files::makeFolders(folder);  // the copy fails and is logged
            (void)plat::files::copy(path, folder + "\\" + plat::fileNameOf(path));  // the monitor keeps its own copy; a failure is logged
        }
        danfe();
        (void)plat::files::remove(till::kRecoveryCopy);  // the sale is done; a failure is in the problems log
    }

    // Not issued: the request (and the XML, if the monitor wrote one) kept in the problems folder,
    // and the sale marked as not authorised.
    void refuse(const std::string& reason, bool copyRequest = true) {
        if (b_.number > 0) {
            if (copyRequest) copyRequestToProblems(reason);
            const std::string xml = noteXmlPath(ctx_, b_.number);
            if (!xml.empty() && plat::files::isFile(xml))
                (void)plat::files::copy(xml, std::string(kProblemsDir) + plat::fileNameOf(xml));  // kept for support; a failure is logged
        }
        ctx_.nfce.rejected = true;
        ctx_.nfce.lastError = reason;
    }

    void copyRequestToProblems(const std::string& reason) {
        const std::string copy =
            std::string(kProblemsDir) + "arquivo_nfe_" + plat::Format(ctx_.clock.now(), "dd-mm-yyyy_hh-nn-ss") + ".ini";
        (void)plat::files::makeFolders(kProblemsDir);  // the copy fails and is logged
        if (plat::files::copy(requestFile(), copy)) plat::GRAVAR_INI("SUPORTEN4", "RETORNO", plat::Trim(reason), copy);
    }

    // Step 9: offline contingency.
    void contingency() {
        sendCommand(ctx_, cmd::SetFormaEmissao(9));
        CHECAR_SAINFE_TXT(ctx_);
        b_.request.set(kIdentification, "dhCont", nowText(ctx_));
        b_.request.set(kIdentification, "XJust", kContingencyReason);
        b_.request.set(kIdentification, "TPEmis", "9");
        (void)b_.request.write(requestFile());  // the monitor then answers that it found no request
        deleteAnswer(ctx_);
        markPending();
        sendCommand(ctx_, cmd::CriarNFe(regime1()));
        std::string path = CHECAR_SAINFE_TXT(ctx_) ? createdXmlPath(ctx_, answerLines(ctx_, 100)) : "";
        if (!path.empty() && !ofThisNote(path)) {
            // The late answer of the note sent before: this note's answer comes next.
            deleteAnswer(ctx_);
            path = CHECAR_SAINFE_TXT(ctx_) ? createdXmlPath(ctx_, answerLines(ctx_, 100)) : "";
        }
        if (path.empty() || !ofThisNote(path) || !plat::files::isFile(path)) {
            ctx_.ui.msgBox(kNoDocument + std::to_string(b_.number) + ".", "Quelmar Sistemas", ui::Buttons::OK,
                           ui::Icon::Critical);
            refuse(kNoAnswerReason + std::to_string(b_.number));
            return;
        }
        auto& n = ctx_.nfce;
        n.xmlPath = path;
        (void)plat::files::writeLines(kLastXmlFile, {path});  // a failure is in the problems log
        n.contingencyCopy = std::string(kContingencyFolder) + plat::fileNameOf(path);
        (void)plat::files::makeFolders(kContingencyFolder);  // the copy fails and is logged
        (void)plat::files::copy(path, n.contingencyCopy);  // the monitor keeps its own; a failure is logged
        offlineCounter();
        n.valueLimit = plat::ValAmount(sale_.textBox("Text5").text());
        plat::GRAVAR_INI("Geral", "FormaEmissao", "1", monitorSettings(ctx_));
        if (ctx_.SETUP2.is(S2::MONITOR_PRINTS_DANFE, "N")) {
            n.contingency = true;
            danfe();
            n.contingency = false;
            if (ctx_.quoteSale) n.replayDone = true;
        } else if (regime1()) {
            sale_.showStatus("AGUARDE...");
            exchangeWait(ctx_, 400);
            deleteAnswer(ctx_);
            storeAndSendCommand(ctx_, cmd::ImprimirDanfe(path), std::string(till::kAppFolder) + kStoredDanfeCommand);
            sale_.showStatus("IMPRIMINDO...");
            exchangeWait(ctx_, 400);
        }
        (void)plat::files::remove(till::kRecoveryCopy);  // the sale is done; a failure is in the problems log
        sale_.textBox("Text1", 0).setText("");
        sale_.ULTIMO_PRODUTO.clear();
        sale_.PAGAMENTO_EM.clear();
        sale_.tipo_de_pagamento.clear();
        sale_.CUPOM_STATUS = till::cupom::LIVRE;
        sale_.O_TROCO.clear();
        sale_.VAI_LER_A_PRIMEIRA_VEZ = 0;
    }

    // The XML's access key carries this note's number (characters 26 to 34).
    bool ofThisNote(const std::string& xmlPath) const {
        return plat::ValInt(plat::Mid(accessKeyOf(xmlPath), 26, 9)) == b_.number;
    }

    // The offline customer counter: CONTA counts the cash sales of the offline mode up to
    // SETUP2[14], then starts again at 1. The number is never given back (the next sale would
    // write its XML over this one's).
    void offlineCounter() {
        if (!ctx_.SETUP2.is(S2::ALWAYS_OFFLINE) || paidByCard() || ctx_.SETUP2.integer(S2::OFFLINE_NUMBER_SKIP) <= 0 ||
            !ctx_.SETUP2.is(S2::RESEND_TRANSMITS) || !(ctx_.SETUP2.is(S2::RESEND_AT_X) || ctx_.SETUP2.is(S2::RESEND_AT_Z)))
            return;
        const int64_t c = plat::ValInt(plat::LER_INI(kCounterSectionOffline, kCounterKeyOffline, b_.counterFile)) + 1;
        const int64_t value = ctx_.SETUP2.integer(S2::OFFLINE_NUMBER_SKIP) >= c ? c : 1;
        plat::GRAVAR_INI(kCounterSectionOffline, kCounterKeyOffline, std::to_string(value), b_.counterFile);
    }

    bool paidByCard() const {
        for (int i = 1; b_.request.has(kPaymentSections + plat::Format(int64_t(i), "000")); ++i) {
            const std::string t = b_.request.get(kPaymentSections + plat::Format(int64_t(i), "000"), "TPag");
            if (t == "03" || t == "04") return true;
        }
        return false;
    }

    // Step 11.
    void danfe() {
        if (ctx_.SETUP2.is(S2::OUTPUT_OVERRIDE)) return;
        DanfeNote note;
        note.number = b_.number;
        note.series = ctx_.nfce.series;
        note.contingency = ctx_.nfce.contingency;
        note.xmlPath = ctx_.nfce.contingency ? ctx_.nfce.contingencyCopy : ctx_.nfce.xmlPath;
        note.consumerDocument = ctx_.customer.document;
        // The customer account's name, else the name typed with the document; the address row
        // typed with it (DADOSCLI row 2).
        note.customerName = sale_.openSale.customer().name;
        if (note.customerName.empty() && !note.consumerDocument.empty()) note.customerName = plat::Trim(ctx_.customer.name);
        if (!note.consumerDocument.empty()) note.address = plat::Trim(ctx_.customer.element[2]);
        note.taxTotal = ctx_.nfce.approxTaxTotal;
        note.saleTotal = b_.total;
        const auto& customer = sale_.openSale.customer();
        if (!customer.name.empty() && customer.club) na_marra_3(ctx_, sale_, note);  // an account of the customer base
        else na_marra_2(ctx_, sale_, note);
    }

    // Regime 1 with SETUP2[25] "S": a non-fiscal voucher, nothing sent.
    void voucher() {
        keepForCancellation();
        const std::string printer = ctx_.SETUP2.text(S2::PRINTER_MODE_ANY_CASE);
        if (plat::Left(printer, 2) == "SP" && plat::Left(printer, 3) != "SPE") Na_marra_nao_58(ctx_, sale_, b_.number);
        else Na_marra_nao(ctx_, sale_, b_.number);
        if (ctx_.quoteSale) ctx_.nfce.replayDone = true;
    }

    void keepForCancellation() {
        (void)plat::files::remove(till::kLastToCancelFile);  // replaced below; a failure is in the problems log
        (void)plat::files::copy(till::kRecoveryCopy, till::kLastToCancelFile);  // the end of the sale writes it again whole
    }

    // Written before a note goes to the monitor: a till stopped during the wait knows at its next
    // start which note may exist.
    void markPending() {
        (void)plat::files::writeLines(kPendingMark, {std::to_string(b_.number)});  // flushed; a failure is in the problems log
    }

    till::Context& ctx_;
    till::ABERTO& sale_;
    NfceBuild& b_;
    int64_t retries_ = 0;
    int duplicates_ = 0;
    int sendsOfNumber_ = 0;
};

}  // namespace

std::string keyPeriod(const std::string& key) { return plat::Mid(key, 5, 2) + "20" + plat::Mid(key, 3, 2); }

void emitNfce(till::Context& ctx, till::ABERTO& sale, NfceBuild& build) { Cycle(ctx, sale, build).run(); }

}  // namespace fiscal
