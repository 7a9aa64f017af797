/*
 * Simulates the card client's side of the call protocol. handle() decodes and records each call,
 * then answer() returns only acceptance while pushing IterationResults into queue_, which later
 * ITERAR calls hand out front first. mode_ decides how payments, reprints and reversals fill that
 * queue. An approved payment is kept in sales_ under a new control number and stays
 * pendingControl_ until CONFIRMAR or DESFAZER. InProcessCardClient passes encoded calls straight
 * to handle(); CardServer takes them from a call file in the exchange folder.
 */
#include "card_client/lib/card_standin.h"

#include "platform/files.h"
#include "platform/text.h"

namespace tools {

using namespace plat::card;
using plat::Amount;

namespace {

// One table serves cardModeByName, cardModeName and cardModeNames, so the usage list always shows
// exactly the names the parser accepts.
constexpr std::pair<CardMode, const char*> kModes[] = {
    {CardMode::Approve, "approve"}, {CardMode::Decline, "decline"}, {CardMode::Unauthorised, "unauthorised"},
    {CardMode::Offline, "offline"}, {CardMode::Pending, "pending"}, {CardMode::Ask, "ask"},
    {CardMode::Error, "error"},     {CardMode::Silent, "silent"},   {CardMode::Broken, "broken"}};

constexpr const char* kInsertCard = "Aproxime, Insira ou Passe o Cartao";
constexpr const char* kPassword = "AGUARDE A SENHA";
constexpr const char* kRemoveCard = "RETIRE O CARTAO";
constexpr const char* kQuestion = "Informe os 4 últimos dígitos do cartão";
constexpr const char* kStore = "LOJA DEMONSTRACAO";

IterationResult message(const std::string& text) { return IterationResult::of(Kind::Message, 0, text); }

IterationResult approval(std::string customer, std::string store) {
    auto r = IterationResult::of(Kind::Approval, 1);
    r.customerCopy = std::move(customer);
    r.storeCopy = std::move(store);
    r.shortCopy = "COMPROVANTE REDUZIDO";
    return r;
}

// One copy of a voucher: the lines the till reads, with the copy's name.
std::string voucher(const CardStandIn::Sale& s, const std::string& control, const char* copy, bool reversal) {
    // A reversal's copy gets an extra ESTORNO first line, and the instalment line appears only
    // when the sale has one. The VALOR line comes last, with two decimals and no trailing newline.
    std::string v;
    if (reversal) v += "ESTORNO\n";
    v += s.brand + " - " + s.type + "\n" + copy + "\n" + kStore + "\n";
    if (!s.instalments.empty()) v += s.instalments + "\n";
    v += "CONTROLE=" + control + "\n";
    v += "VALOR=" + s.amount.toString(2);
    return v;
}

// A missing argument, one Amount::parse rejects, and a zero or negative amount all give nullopt,
// which answer() reports as kBadRequest.
std::optional<Amount> amountArg(const Call& c, size_t i) {
    if (c.args.size() <= i) return std::nullopt;
    auto a = Amount::parse(c.args[i]);
    if (!a || *a <= Amount{}) return std::nullopt;
    return a;
}

}  // namespace

std::optional<CardMode> cardModeByName(std::string_view name) {
    const std::string lower = plat::LCase(name);
    for (auto [mode, n] : kModes)
        if (lower == n) return mode;
    return std::nullopt;
}

const char* cardModeName(CardMode mode) {
    for (auto [m, n] : kModes)
        if (m == mode) return n;
    return "?";
}

std::string cardModeNames() {
    std::string s;
    for (auto [m, n] : kModes) s += (s.empty() ? "" : ", ") + std::string(n);
    return s;
}

// Each argument is quoted except argument 2 of AUTENTICAR and argument 0 of ESTORNAR, so ESTORNAR
// with arguments "x" and "100001" logs as ESTORNAR *** "100001".
std::string describeCall(const Call& call) {
    std::string line = call.op;
    for (size_t i = 0; i < call.args.size(); ++i) {
        const bool secret = (call.op == op::AUTENTICAR && i == 2) || (call.op == op::ESTORNAR && i == 0);
        line += " " + (secret ? std::string("***") : "\"" + call.args[i] + "\"");
    }
    return line;
}

std::vector<std::string> CardStandIn::operations() const {
    std::vector<std::string> ops;
    for (const auto& c : calls_) ops.push_back(c.op);
    return ops;
}

std::optional<std::vector<std::string>> CardStandIn::handle(const std::vector<std::string>& callLines) {
    const auto call = decodeCall(callLines);
    // An unreadable call is still recorded, as a default Call, so calls() keeps one entry per call
    // taken. It is answered under sequence 0 because its own sequence is unknown.
    if (!call) {
        calls_.emplace_back();
        return encode(Answer::of(0, kBadRequest));
    }
    calls_.push_back(*call);
    const bool setup = call->op == op::AUTENTICAR || call->op == op::CONFIGURAR;
    const bool later = call->op == op::ITERAR || call->op == op::DESFAZER || call->op == op::CONFIRMAR;
    // Silent answers every other operation but returns nothing for ITERAR, DESFAZER and CONFIRMAR.
    if (mode_ == CardMode::Silent && later) return std::nullopt;
    auto lines = encode(answer(*call));
    // The counter alternates across ITERAR answers only. The 1st, 3rd and later odd answers lose
    // their last line; the even ones get a line without '=' inserted at index 2.
    if (mode_ == CardMode::Broken && !setup && call->op == op::ITERAR) {
        // Every other answer cut short, the others garbled.
        if (++brokenTurn_ % 2) lines.pop_back();
        else lines.insert(lines.begin() + 2, "LIXO SEM IGUAL");
    }
    return lines;
}

IterationResult CardStandIn::refusal(const std::string& reason, int code) const {
    auto r = IterationResult::of(Kind::Refusal, 2, reason);
    r.refusalCode = code;
    return r;
}

// The Answer's code only accepts or rejects the call; results of payments, reprints and reversals
// reach the till through later ITERAR answers. Unauthorised rejects every operation before any
// state changes.
Answer CardStandIn::answer(const Call& call) {
    auto a = Answer::of(call.seq, kAccepted);
    if (mode_ == CardMode::Unauthorised) {
        a.code = kUnauthorised;
        return a;
    }
    const std::string& op = call.op;
    if (op == op::AUTENTICAR) {
        if (call.args.size() != 3) a.code = kBadRequest;
    } else if (op == op::CONFIGURAR) {
        if (call.args.size() != 1) a.code = kBadRequest;
    } else if (op == op::DEBITO || op == op::CREDITO) {
        const auto amount = amountArg(call, 0);
        if (!amount) {
            a.code = kBadRequest;
            return a;
        }
        std::string instalments;
        // Instalments apply only to CREDITO with exactly four arguments and argument 1 equal to
        // "1". The count must be 1..99, so (amount, "1", "6", "2") gives PARCELADO LOJA 06, and
        // any argument 3 other than "2" gives PARCELADO ADM 06.
        if (op == op::CREDITO && call.args.size() == 4 && call.args[1] == "1") {
            const auto count = plat::ValInt(call.args[2]);
            if (count < 1 || count > 99) {
                a.code = kBadRequest;
                return a;
            }
            instalments = std::string(call.args[3] == "2" ? "PARCELADO LOJA " : "PARCELADO ADM ") +
                          plat::Format(count, "00");
        }
        startPayment(op, *amount, instalments);
    } else if (op == op::REIMPRIMIR_ULTIMA || op == op::REIMPRIMIR) {
        // Without an argument to name it, the control is pendingControl_, and the copy count is
        // the last argument, or 1 when there are none. If nothing is pending, REIMPRIMIR_ULTIMA
        // takes the greatest control key in sales_.
        const std::string control = op == op::REIMPRIMIR && !call.args.empty() ? call.args[0] : pendingControl_;
        const int copies = static_cast<int>(plat::ValInt(call.args.empty() ? "1" : call.args.back()));
        if (op == op::REIMPRIMIR_ULTIMA && control.empty() && !sales_.empty()) reprint(sales_.rbegin()->first, copies);
        else reprint(control, copies);
    } else if (op == op::ESTORNAR) {
        if (call.args.size() != 2 || call.args[0].empty()) {
            a.code = kBadRequest;
            return a;
        }
        reverse(call.args[1]);
    } else if (op == op::ITERAR) {
        // With nothing queued, ITERAR is refused with code 5 rather than left waiting.
        IterationResult r = refusal("Nenhuma operação em andamento", 5);
        if (!queue_.empty()) {
            r = queue_.front();
            queue_.erase(queue_.begin());
        }
        a.result = r;
    } else if (op == op::RESPONDER) {
        const std::string text = call.args.empty() ? "" : call.args[0];
        // Anything but a non-empty text with argument 1 equal to "1" cancels, dropping a waiting
        // question or choice. The queue is cleared first in every case, and an accepted answer
        // approves a waiting payment whatever its text.
        const bool cancel = call.args.size() < 2 || call.args[1] != "1" || text.empty();
        queue_.clear();
        if (cancel) {
            asked_.reset();
            choosing_ = false;
            queue_.push_back(refusal("Operação cancelada pelo operador", kCancelled));
        } else if (asked_) {
            approvePayment();
        } else if (choosing_) {
            choosing_ = false;
            reverse(plat::Trim(text));
        }
    } else if (op == op::CONFIRMAR) {
        // pendingControl_ stays set after CONFIRMAR, so DESFAZER then keeps the confirmed sale and
        // only clears the pending control.
        if (auto it = sales_.find(pendingControl_); it != sales_.end()) it->second.confirmed = true;
    } else if (op == op::DESFAZER) {
        if (auto it = sales_.find(pendingControl_); it != sales_.end() && !it->second.confirmed) sales_.erase(it);
        pendingControl_.clear();
    } else {
        a.code = kBadRequest;
    }
    return a;
}

void CardStandIn::startPayment(const std::string& type, Amount amount, std::string instalments) {
    queue_.clear();
    Sale s;
    s.type = type;
    s.brand = type == op::DEBITO ? "VISA" : "MASTERCARD";
    s.amount = amount;
    s.instalments = std::move(instalments);
    // Silent and Broken approve like Approve and differ only in how handle() delivers later
    // answers. Ask parks the sale in asked_ until RESPONDER.
    switch (mode_) {
    case CardMode::Approve:
    case CardMode::Silent:
    case CardMode::Broken:
        asked_ = s;
        approvePayment();
        break;
    case CardMode::Ask:
        asked_ = s;
        queue_.push_back(IterationResult::of(Kind::Question, 0, kQuestion));
        break;
    case CardMode::Decline:
        queue_ = {message(kInsertCard), refusal("Transação negada", type == op::DEBITO ? 5 : 6)};
        break;
    case CardMode::Offline:
        queue_ = {refusal("Não foi possível conectar ao servidor, verifique sua conexão", kNoAnswer)};
        break;
    case CardMode::Pending:
        queue_ = {refusal("Detectamos que outro pagamento estava em executação", 9)};
        break;
    case CardMode::Error:
        queue_ = {message(kInsertCard), refusal("Erro interno do cliente", kInternalError)};
        break;
    case CardMode::Unauthorised: break;
    }
}

void CardStandIn::approvePayment() {
    Sale s = *asked_;
    asked_.reset();
    const std::string control = std::to_string(nextControl_++);
    s.customerCopy = voucher(s, control, "VIA CLIENTE", false);
    s.storeCopy = voucher(s, control, "VIA ESTABELECIMENTO", false);
    sales_[control] = s;
    pendingControl_ = control;
    queue_.push_back(message(kInsertCard));
    queue_.push_back(message(kInsertCard));  // the client says it again while it waits
    queue_.push_back(message(kPassword));
    queue_.push_back(message(kRemoveCard));
    queue_.push_back(approval(s.customerCopy, s.storeCopy));
}

// A count of 3 leaves out the customer copy and 2 the store copy; any other count sends both.
// Decline refuses even known sales.
void CardStandIn::reprint(const std::string& control, int copies) {
    queue_.clear();
    const auto it = sales_.find(control);
    if (mode_ == CardMode::Decline || it == sales_.end()) {
        queue_.push_back(refusal("Pagamento não encontrado", 5));
        return;
    }
    const Sale& s = it->second;
    queue_.push_back(approval(copies == 3 ? "" : s.customerCopy, copies == 2 ? "" : s.storeCopy));
}

void CardStandIn::reverse(const std::string& control) {
    queue_.clear();
    // In Ask mode the first reversal ignores `control`. It lists every sale not yet reversed and
    // sets choosing_.
    if (mode_ == CardMode::Ask && !choosing_) {
        choosing_ = true;
        auto choice = IterationResult::of(Kind::TransactionChoice, 0);
        for (const auto& [number, s] : sales_)
            if (!s.reversed)
                choice.transactions.push_back({number, s.brand, "REDE", s.amount.toString(2), "04/03/2026 10:00"});
        queue_.push_back(choice);
        return;
    }
    const auto it = sales_.find(control);
    // A sale is reversed at most once: a repeat is refused like an unknown control, and the sale
    // stays in sales_ marked reversed.
    if (mode_ == CardMode::Decline || it == sales_.end() || it->second.reversed) {
        queue_.push_back(refusal("Pagamento não encontrado", 5));
        return;
    }
    it->second.reversed = true;
    const Sale& s = it->second;
    queue_.push_back(message("ESTORNO EM ANDAMENTO"));
    queue_.push_back(approval(voucher(s, control, "VIA CLIENTE", true), voucher(s, control, "VIA ESTABELECIMENTO", true)));
}

// ---- In process ------------------------------------------------------------------------------

std::optional<Answer> InProcessCardClient::exchange(const Call& call) {
    // The answer counts only if handle() returned lines, decodeAnswer reads them and the sequences
    // match. Otherwise the call waits the whole bound on the injected clock: boundMs_ if positive,
    // else callBoundMs().
    if (const auto lines = standIn_.handle(encode(call)))
        if (auto a = decodeAnswer(*lines); a && a->seq == call.seq) return a;
    clock_.sleepMs(boundMs_ > 0 ? boundMs_ : callBoundMs());
    return std::nullopt;
}

// ---- Beside the till -------------------------------------------------------------------------

void CardServer::poll() {
    const std::string folder = folder_.empty() ? exchangeFolder() : folder_;
    const std::string callFile = folder + kCallFile;
    const auto lines = plat::files::readLines(callFile);
    if (!lines) return;
    (void)plat::files::remove(callFile);  // a stale call is answered again at worst; a failure is in the problems log
    const auto answer = standIn_.handle(*lines);
    // handle() records every call, garbled ones included, so onCall hears of each call file taken.
    if (onCall && !standIn_.calls().empty()) onCall(describeCall(standIn_.calls().back()));
    if (answer) {
        (void)plat::files::writeLinesAtomic(folder + kAnswerFile, *answer);  // the till times out on a missing answer; a failure is in the problems log
        ++answered_;
    }
}

}  // namespace tools
