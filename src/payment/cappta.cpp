/*
 * Drives card transactions through the card client. Each payment, reprint or reversal request goes
 * through startIteration, which records the operation and, when the client accepted the request,
 * runs ITERAR_TEF. That loop polls the client and hands each answer to a handler: one shows text,
 * one asks the operator, one picks a transaction, one handles a refusal, and on approval one
 * writes the vouchers and the journal line before CONFIRMAR_TEF runs. needsConfirmation links a
 * payment to its later confirmation or undo, and the prompt flags limit repeated sounds. Results
 * reach callers through approved, the reversal fields and the debit and credit totals.
 */
#include "payment/cappta.h"

#include "journal/journal_paths.h"
#include "payment/closing.h"
#include "platform/card_protocol.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"

namespace till {

namespace files = plat::files;
namespace card = plat::card;
using plat::Amount;
using plat::InStr;

namespace {

// These fragments are searched for in the client's messages to choose which sound to play.
constexpr const char* kInsertCard = "Aproxime, Insira ou Passe o Cartao";
constexpr const char* kRemoveCard = "RETIRE O CARTAO";
constexpr const char* kWaitPassword = "AGUARDE A SENHA";
constexpr const char* kAskPassword = "SOLICITE A SENHA";
constexpr const char* kRetry = "Deseja tentar novamente? (1-Sim 0-Não)";
constexpr const char* kTitle = "TEF";
constexpr const char* kUnknownAnswer = "Resposta desconhecida do cliente de cartão.";
constexpr const char* kNoControl = "Aprovado sem número de controle: guarde o comprovante.";

// Splits on '\n' and drops every '\r', so CRLF and LF texts give the same lines. An empty text
// gives one empty line, and a trailing newline gives a trailing empty line.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else if (c != '\r') lines.back() += c;
    }
    return lines;
}

// Returns the trimmed text after the first '=', or empty when the line has no '='.
std::string afterEquals(const std::string& line) {
    const auto eq = line.find('=');
    return eq == std::string::npos ? "" : plat::Trim(line.substr(eq + 1));
}

}  // namespace

std::string adminPassword() {
    const std::string v = plat::LER_INI(card::kSettingsSection, "SENHA_ADMINISTRATIVA", card::kSettingsFile);
    return v.empty() ? "brisol" : v;
}

// Blank lines are dropped and the others are trimmed. A missing file gives an empty list.
std::vector<std::string> saleCardControls() {
    std::vector<std::string> out;
    for (const auto& line : files::readLines(kLastCardFile).value_or(std::vector<std::string>{}))
        if (!plat::Trim(line).empty()) out.push_back(plat::Trim(line));
    return out;
}

// Maps a client return code to the text shown to the operator. Any code outside 1 to 10 gets the
// generic text.
std::string Cappta::MENSAGEM_ERRO_TEF(int code) {
    switch (code) {
    case 1: return "Não autorizado. Por favor, realize a autenticação para utilizar o CapptaGpPlus";
    case 2: return "O CapptaGpPlus esta sendo inicializado, tente novamente em alguns instantes";
    case 3: return "O formato da requisição recebida pelo CapptaGpPlus é inválido";
    case 4: return "Operação cancelada pelo operador";
    case 5: return "Pagamento não autorizado/pendente/não encontrado";
    case 6: return "Pagamento ou cancelamento negados pela rede adquirente";
    case 7: return "Ocorreu um erro interno no CapptaGpPlus";
    case 8: return "Ocorreu um erro na comunicação entre a CappAPI e o CapptaGpPlus";
    case 9: return "Não é possível realizar uma operação sem que se tenha finalizado o último pagamento";
    case 10: return "Uma reimpressão ou cancelamento foi executada dentro de uma sessão multi-cartões";
    default: return "Não foi possível realizar a operação.";
    }
}

// The till number goes to the client as an integer through ValInt. On rejection, the code's text
// appears in a critical message box, not on the status label.
bool Cappta::AUTENTICAR_TEF(const std::string& cnpj, const std::string& tillNumber, const std::string& key) {
    const int code = card::cardClient().authenticate(cnpj, static_cast<int>(plat::ValInt(tillNumber)), key);
    if (code == card::kAccepted) return true;
    ctx_.ui.msgBox(MENSAGEM_ERRO_TEF(code), "Quelmar Sistemas", ui::Buttons::OK, ui::Icon::Critical);
    return false;
}

bool Cappta::CONFIGURAR_TEF(bool flag) {
    const int code = card::cardClient().configure(flag);
    if (code == card::kAccepted) return true;
    MOSTRAR_STATUS_TEF(MENSAGEM_ERRO_TEF(code));
    return false;
}

// Every request passes through here. It records the operation and clears approved first, so a
// refused request leaves approved false. Only payments set needsConfirmation, so only payments are
// later confirmed or undone.
void Cappta::startIteration(int code, Operation op) {
    op_ = op;
    approved = false;
    if (code != card::kAccepted) {
        MOSTRAR_STATUS_TEF(MENSAGEM_ERRO_TEF(code));
        return;
    }
    if (op == Operation::Payment) needsConfirmation = true;
    ITERAR_TEF();
}

void Cappta::PAGAR_DEBITO(Amount amount) { startIteration(card::cardClient().payDebit(amount), Operation::Payment); }

void Cappta::PAGAR_CREDITO(Amount amount, bool instalments, int count, int type) {
    const card::CreditDetails details{instalments, count, type};
    startIteration(card::cardClient().payCredit(amount, details), Operation::Payment);
}

// copies is cast straight to the client's Copies value. The return value only reports whether the
// client accepted the request, not the outcome of the iteration.
bool Cappta::REIMPRIMIR_TEF(bool lastTransaction, const std::string& controlNumber, int copies) {
    const auto which = static_cast<card::Copies>(copies);
    const int code = lastTransaction ? card::cardClient().reprintLast(which)
                                     : card::cardClient().reprint(controlNumber, which);
    startIteration(code, Operation::Reprint);
    return code == card::kAccepted;
}

// An empty password never reaches the client and starts no iteration.
void Cappta::ESTORNAR_TEF(const std::string& controlNumber, const std::string& password) {
    if (password.empty()) {
        approved = false;
        MOSTRAR_STATUS_TEF("A senha administrativa não pode ser vazia");
        return;
    }
    startIteration(card::cardClient().reverse(password, controlNumber), Operation::Reversal);
}

void Cappta::DESFAZER_TEF() { card::cardClient().undo(); }

// Undo is sent only while a payment still waits for confirmation. The flag is cleared first, so a
// later CONFIRMAR_TEF sends nothing.
void Cappta::abandon(int code) {
    approved = false;
    MOSTRAR_STATUS_TEF(MENSAGEM_ERRO_TEF(code));
    if (needsConfirmation) {
        needsConfirmation = false;
        DESFAZER_TEF();
    }
}

void Cappta::ITERAR_TEF() {
    // Each pass makes one client call and one dispatch. The loop ends when the result reports its
    // end, or after kMaxIterations passes, which is handled like a client that gave no answer.
    for (int i = 0; i < kMaxIterations; ++i) {
        card::IterationResult r;
        const int code = card::cardClient().iterate(r);
        if (code != card::kAccepted) {
            abandon(code);
            return;
        }
        switch (r.kind) {
        case card::Kind::Message:
            EXIBIR_TEXTO_TEF(r.text);
            // Each message stays up for at least kMessagePauseMs (500 ms) before the next poll.
            ctx_.clock.sleepMs(kMessagePauseMs);
            break;
        case card::Kind::Question: RESPONDER_PERGUNTA_TEF(r.text); break;
        case card::Kind::TransactionChoice: ESCOLHER_TRANSACAO_TEF(r.transactions); break;
        case card::Kind::Refusal: TRATAR_RECUSA_TEF(r.text, r.refusalCode); break;
        case card::Kind::Approval:
            // The vouchers, the control numbers and the journal line are written before the
            // confirmation is sent.
            GRAVAR_COMPROVANTES_TEF(r);
            CONFIRMAR_TEF();
            break;
        case card::Kind::Unknown:
            MOSTRAR_STATUS_TEF(kUnknownAnswer);
            ctx_.clock.sleepMs(kMessagePauseMs);
            break;
        }
        // ends() alone decides when the transaction is over; until then the loop polls again.
        if (r.ends()) return;
    }
    abandon(card::kNoAnswer);  // a transaction that never ends
}

void Cappta::MOSTRAR_STATUS_TEF(const std::string& text) {
    // Status text is dropped while no screen has set statusLabel.
    if (statusLabel) statusLabel(text);
}

void Cappta::TOCAR_AUDIO_TEF(const std::string& wavName) {
    // The file played is the data folder, the name and ".WAV". Nothing plays while SOUNDS is off
    // in SETUP2.
    if (ctx_.SETUP2.is(S2::SOUNDS)) ctx_.sound.play(std::string(kDataFolder) + wavName + ".WAV");
}

void Cappta::EXIBIR_TEXTO_TEF(const std::string& text) {
    if (ctx_.SETUP2.is(S2::SOUNDS)) {
        // Each flag plays its sound once while the client repeats the same message.
        // GRAVAR_COMPROVANTES_TEF clears the flags at the next approval.
        if (InStr(text, kInsertCard) > 0 && !promptCard_) {
            promptCard_ = true;
            TOCAR_AUDIO_TEF("PASSE_OU_INSIRA_O_CARTAO");
        }
        if (InStr(text, kRemoveCard) > 0 && !promptRemove_) {
            promptRemove_ = true;
            TOCAR_AUDIO_TEF("RETIRE_O_CARTAO");
        }
        // The wait-password text plays its sound each time it appears. Only the ask-password text
        // is held to one play by promptPassword_.
        if (InStr(text, kWaitPassword) > 0 || (InStr(text, kAskPassword) > 0 && !promptPassword_)) {
            promptPassword_ = true;
            TOCAR_AUDIO_TEF("DIGITE_A_SENHA");
        }
    }
    // Texts with these fragments are not displayed, but they are still written to the TEF log
    // below.
    const bool hidden = InStr(text, "SENHA BLOQUEADA") > 0 || InStr(text, "A vista") > 0 ||
                        InStr(text, "Numero de Parcelas") > 0;
    if (!hidden) {
        // On the sale screen the text goes to the sale's status line. Elsewhere, only texts
        // shorter than 150 characters reach the status label.
        if (fromSaleScreen) sale_.showStatus(text);
        else if (plat::Len(text) < 150) MOSTRAR_STATUS_TEF(text);
    }
    (void)files::appendLine(kTefLogFile, plat::Replace(text, "\n", " "));  // the card trace is advice only; a failure is in the problems log
}

void Cappta::RESPONDER_PERGUNTA_TEF(const std::string& question) {
    std::string answer;
    // The reversal-code question asks the operator and plays a sound. A not-found transaction is
    // answered "0", and a card prompt gets an empty answer, which is sent as a cancel.
    if (InStr(question, "digite abaixo:") > 0) {
        TOCAR_AUDIO_TEF("DIGITE_O_CODIGO_DE_ESTORNO");
        answer = ctx_.ui.inputBox(question, kTitle);
    } else if (InStr(question, "Transação não encontrada") > 0) {
        answer = "0";
    } else if (InStr(plat::UCase(question), "DIGITE O CARTAO") > 0) {
        answer = "";
    } else {
        answer = ctx_.ui.inputBox(question, kTitle);
    }
    // For the retry question, a typed answer is sent as its integer value, so "01" becomes "1".
    if (InStr(question, kRetry) > 0 && !plat::Trim(answer).empty())
        answer = std::to_string(plat::ValInt(answer));
    if (!fromSaleScreen && refreshScreen) refreshScreen();
    card::cardClient().sendAnswer(answer, answer.empty() ? card::kCancel : card::kAnswer);
}

void Cappta::ESCOLHER_TRANSACAO_TEF(const std::vector<card::Transaction>& transactions) {
    std::string prompt;
    // All transactions are listed in one prompt. The operator's text is sent as typed, and an
    // empty text cancels.
    for (const auto& t : transactions)
        prompt += " Número de Controle: " + t.numeroControle + "\n Bandeira: " + t.NomeBandeiraCartao +
                  "\n Adquirente: " + t.NomeAdquirente + "\n Valor: " + t.valor + "\n Data: " +
                  t.DataHoraAutorizacao + "\n";
    const std::string typed = ctx_.ui.inputBox(prompt, kTitle);
    card::cardClient().sendAnswer(typed, typed.empty() ? card::kCancel : card::kAnswer);
}

void Cappta::TRATAR_RECUSA_TEF(const std::string& reason, int code) {
    // A refusal always clears approved. Only the client's internal-error code also undoes a
    // pending payment.
    approved = false;
    const std::string text = reason + "\n Código do Erro: " + std::to_string(code);
    if (fromSaleScreen) sale_.showStatus(text);
    else MOSTRAR_STATUS_TEF(text);
    (void)files::appendLine(kTefLogFile, plat::Replace(text, "\n", " "));  // the card trace is advice only; a failure is in the problems log
    if (code == card::kInternalError) {
        needsConfirmation = false;
        DESFAZER_TEF();
    }
}

void Cappta::writeJournalLine(const std::string& control, const std::string& type, const std::string& brand,
                              const std::string& instalmentPart, Amount amount, bool isReversal) {
    const auto now = ctx_.clock.now();
    // After rounding to two decimals, raw() divided by the scale per cent gives whole cents. For
    // example, 12.34 becomes 1234 and is written as 000001234, with any sign dropped.
    const int64_t cents = amount.rounded(2).raw() / (Amount::kScale / 100);
    std::string line = "#" + plat::Format(now, "dd/mm/yyyy") + " " + plat::Format(now, "hh:mm:ss") + "#PDV:" +
                       ctx_.tillNumber + "#CUPOM:" + plat::Format(nextCoupon, "000000000") + "#CONTROLE:" +
                       control + type + "#BANDEIRA:" + brand + instalmentPart + "#valor:" +
                       plat::Format(cents < 0 ? -cents : cents, "000000000") + "#OPERADOR:" + ctx_.operatorName;
    if (isReversal) line += "#SUPERVISOR:" + supervisor + "#ESTORNO";
    // The sale's TEF journal is used when the sale set one; otherwise today's TEF journal of the
    // till is used.
    const std::string journal = sale_.tefJournal.empty() ? journal::tefJournal(ctx_.tillNumber, ctx_.clock.now())
                                                         : sale_.tefJournal;
    (void)files::makeFolders(journal::tillFolder(ctx_.tillNumber));  // the append below reports a missing folder
    (void)files::appendLine(journal, line);  // a failure is in the problems log; the payment itself stands
}

void Cappta::GRAVAR_COMPROVANTES_TEF(const card::IterationResult& r) {
    // Clearing the sound flags lets the next transaction play its prompts again. approved is set
    // before anything is written.
    promptCard_ = promptRemove_ = promptPassword_ = false;
    approved = true;
    // An empty print folder falls back to a fixed folder.
    const std::string folder = ctx_.printFolder.empty() ? "C:\\Q7NFCE" : ctx_.printFolder;
    // Each copy is appended as an empty line, its own lines and a "###" separator. An empty copy
    // writes nothing.
    const auto keep = [&](const char* name, const std::string& copy) {
        if (copy.empty()) return;
        std::vector<std::string> lines{""};
        for (auto& l : linesOf(copy)) lines.push_back(std::move(l));
        lines.emplace_back("###");
        (void)files::appendLines(plat::joinPath(folder, name), lines);  // a voucher copy for reprints only; a failure is in the problems log
    };
    keep(kCustomerVoucherFile, r.customerCopy);

    // What the customer copy says of the transaction.
    std::string type, brand, instalmentPart, control;
    bool isReversal = false;
    Amount reversed;
    const bool payment = op_ == Operation::Payment;
    // The customer copy is read line by line. Later matches overwrite the type, brand and control
    // found earlier, so the last matching line wins.
    for (const auto& line : linesOf(r.customerCopy)) {
        const bool debit = InStr(line, "DEBITO") > 0, credit = InStr(line, "CREDITO") > 0;
        if (debit || credit) {
            type = debit ? "#TIPO:DEBITO" : "#TIPO:CREDITO";
            const auto dash = line.find('-');
            // The brand is the text before the first dash, with quotes and spaces removed. With no
            // dash, substr takes the whole line.
            brand = plat::Replace(plat::Replace(plat::Trim(line.substr(0, dash)), "\"", ""), " ", "");
            // A payment adds amountBox, the caller's amount, to its type's total only while no
            // reversal line has been seen yet.
            if (!isReversal && payment) (debit ? debitTotal : creditTotal) += amountBox;
        }
        if (InStr(line, "PARCELADO LOJA") > 0) instalmentPart = instalments + "#PARCELAMENTO:LOJA";
        if (InStr(line, "PARCELADO ADM") > 0) instalmentPart = instalments + "#PARCELAMENTO:ADM";
        if (InStr(line, "CONTROLE") > 0) {
            control = afterEquals(line);
            lastControl = control;
            // Only payments made on the card screen outside the administrative menu add their
            // control number to the sale's list.
            if (payment && !fromSaleScreen && !adminMenu && !control.empty())
                (void)files::appendLine(kLastCardFile, control);  // a failure is in the problems log; only the reversal list loses the code
        }
        if (InStr(plat::UCase(line), "ESTORNO") > 0) {
            isReversal = true;
            MOSTRAR_STATUS_TEF("Estorno efetivado Imprimindo...");
        }
        // After a reversal line, any later VALOR line sets the reversed amount. A value that does
        // not parse leaves the earlier amount, zero by default.
        if (isReversal && InStr(line, "VALOR") > 0) {
            const auto a = Amount::parse(afterEquals(line));
            if (a) reversed = a->rounded(2);
        }
    }
    // A reversal subtracts its amount from the total of its type; any type other than debit, none
    // included, takes it from the credit total. If the approval is not a reversal, only a payment
    // made outside the administrative menu writes a journal line, so reprints write none.
    if (isReversal) {
        reversal = true;
        reversedAmount = reversed;
        reversedControl = control;
        (type == "#TIPO:DEBITO" ? debitTotal : creditTotal) -= reversed;
        // A reversed payment is no longer one of the sale's: the receipt cancellation must not
        // reverse it again.
        auto controls = saleCardControls();
        // std::erase removes every copy of the control number. The file is rewritten only if it
        // exists, so a reversal never creates it.
        std::erase(controls, control);
        if (files::exists(kLastCardFile)) (void)files::writeLinesAtomic(kLastCardFile, controls);  // a failure is in the problems log; the old list stays whole
        writeJournalLine(control, type, brand, instalmentPart, reversed, true);
    } else if (payment && !adminMenu) {
        writeJournalLine(control, type, brand, instalmentPart, amountBox, false);
    }
    // A payment whose copy had no control line is still approved, and the operator is told to keep
    // the voucher.
    if (payment && control.empty()) MOSTRAR_STATUS_TEF(kNoControl);
    keep(kStoreVoucherFile, r.storeCopy);
    // The combined copies go through EXIBIR_TEXTO_TEF, so they also reach the display and the TEF
    // log.
    EXIBIR_TEXTO_TEF(r.customerCopy + "\n" + r.storeCopy + "\n" + r.shortCopy);
}

void Cappta::CONFIRMAR_TEF() {
    // Confirms at most once, because the flag is cleared before the call. Reprints and reversals
    // never set the flag, so they send nothing.
    if (!needsConfirmation) return;
    needsConfirmation = false;
    card::cardClient().confirm();
}

}  // namespace till
