/*
 * Reads and writes the call and answer files of the card exchange, reads the folder and wait bound
 * from the settings file, and builds the card operations on one exchange step. Each operation
 * turns its arguments into strings, send numbers the call and passes it to exchange, and the
 * answer's code goes back, or kNoAnswer when none came. Decoding is strict: fields checks the
 * final FIM and unescapes each KEY=value, then each decoder checks key order and rejects keys it
 * does not expect.
 */
#include "platform/card_protocol.h"

#include <charconv>

#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace plat::card {

namespace {

// A backslash doubles, a line break becomes "\n", a carriage return is dropped, and with `bar` set
// a "|" becomes "\p"; "a|b\r\n" with bar gives "a\pb\n".
std::string escape(std::string_view s, bool bar = false) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') continue;
        else if (bar && c == '|') out += "\\p";
        else out += c;
    }
    return out;
}

// Any escape other than "\\", "\n" or "\p", or a backslash at the very end, makes the whole value
// unreadable, so "a\tb" gives nullopt.
std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i == s.size()) return std::nullopt;
        if (s[i] == '\\') out += '\\';
        else if (s[i] == 'n') out += '\n';
        else if (s[i] == 'p') out += '|';
        else return std::nullopt;
    }
    return out;
}

std::optional<long long> number(std::string_view s) {
    long long v = 0;
    // At most 18 characters keeps any accepted value inside long long; a minus sign is accepted,
    // but blanks, a plus sign or trailing text are not, so "17" gives 17 and "17x" nullopt.
    if (s.empty() || s.size() > 18) return std::nullopt;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Kind::Unknown has no entry, so it is written as "DESCONHECIDO", and any unlisted TIPO name reads
// back as Unknown rather than failing.
constexpr std::pair<Kind, const char*> kKinds[] = {{Kind::Message, "MENSAGEM"},
                                                   {Kind::Question, "PERGUNTA"},
                                                   {Kind::TransactionChoice, "ESCOLHA"},
                                                   {Kind::Refusal, "RECUSA"},
                                                   {Kind::Approval, "APROVACAO"}};

const char* kindName(Kind k) {
    for (auto [kind, name] : kKinds)
        if (kind == k) return name;
    return "DESCONHECIDO";
}

Kind kindByName(std::string_view name) {
    for (auto [kind, n] : kKinds)
        if (name == n) return kind;
    return Kind::Unknown;
}

// Splits "KEY=value" lines ending with "FIM"; nullopt when cut short or a line has no "=".
std::optional<std::vector<std::pair<std::string, std::string>>> fields(const std::vector<std::string>& lines) {
    // The final FIM shows the file was written whole; the loop stops before it, and a FIM
    // elsewhere fails for lack of "=".
    if (lines.empty() || lines.back() != "FIM") return std::nullopt;
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const auto eq = lines[i].find('=');
        // The key must be nonempty and the value is all after the first "=", so "TEXTO=a=b" gives
        // TEXTO and "a=b".
        if (eq == std::string::npos || eq == 0) return std::nullopt;
        auto value = unescape(std::string_view(lines[i]).substr(eq + 1));
        if (!value) return std::nullopt;
        out.emplace_back(lines[i].substr(0, eq), std::move(*value));
    }
    return out;
}

// Bars inside values become "\p" so decodeAnswer can tell them from the four separators.
std::string transactionLine(const Transaction& t) {
    return escape(t.numeroControle, true) + "|" + escape(t.NomeBandeiraCartao, true) + "|" +
           escape(t.NomeAdquirente, true) + "|" + escape(t.valor, true) + "|" + escape(t.DataHoraAutorizacao, true);
}

}  // namespace

std::string exchangeFolder() {
    std::string folder = Trim(LER_INI(kSettingsSection, "PASTA", kSettingsFile));
    // No value, or nullopt from settingPath, falls back to the default folder; otherwise a missing
    // trailing separator is added, a slash for a Linux-style path and a backslash otherwise.
    folder = settingPath(std::string(kSettingsFile) + " [" + kSettingsSection + "] PASTA", folder).value_or("");
    if (folder.empty()) return kDefaultFolder;
    const char separator = isLinuxPath(folder) ? '/' : '\\';
    if (folder.back() != '\\' && folder.back() != '/') folder += separator;
    return folder;
}

int64_t callBoundMs() {
    const std::string v = Trim(LER_INI(kSettingsSection, "LIMITE_SEGUNDOS", kSettingsFile));
    const auto n = number(v);
    // "30" gives 30000 ms; "0", "3601", "2.5" or an empty value give 60000.
    return n && *n >= 1 && *n <= 3600 ? *n * 1000 : 60'000;
}

// Lines come in the order decodeCall demands; an empty argument is written as "ARG=" and still
// reads back.
std::vector<std::string> encode(const Call& call) {
    std::vector<std::string> lines{"SEQ=" + std::to_string(call.seq), "OP=" + escape(call.op)};
    for (const auto& a : call.args) lines.push_back("ARG=" + escape(a));
    lines.emplace_back("FIM");
    return lines;
}

std::vector<std::string> encode(const Answer& answer) {
    std::vector<std::string> lines{"SEQ=" + std::to_string(answer.seq), "CODIGO=" + std::to_string(answer.code)};
    // TIPO comes first among the result lines because decodeAnswer rejects result keys before it;
    // TEXTO is omitted when empty, ERRO written only for a refusal, the copies only for an
    // approval.
    if (const auto& r = answer.result) {
        lines.push_back(std::string("TIPO=") + kindName(r->kind));
        lines.push_back("ENCERRA=" + std::to_string(r->endKind));
        if (!r->text.empty()) lines.push_back("TEXTO=" + escape(r->text));
        if (r->kind == Kind::Refusal) lines.push_back("ERRO=" + std::to_string(r->refusalCode));
        if (r->kind == Kind::Approval) {
            lines.push_back("VIA_CLIENTE=" + escape(r->customerCopy));
            lines.push_back("VIA_LOJA=" + escape(r->storeCopy));
            lines.push_back("VIA_REDUZIDA=" + escape(r->shortCopy));
        }
        for (const auto& t : r->transactions) lines.push_back("TRANSACAO=" + transactionLine(t));
    }
    lines.emplace_back("FIM");
    return lines;
}

std::optional<Call> decodeCall(const std::vector<std::string>& lines) {
    const auto f = fields(lines);
    // SEQ then OP must open the call; any later key other than ARG, or a SEQ that is not a number,
    // gives nullopt.
    if (!f || f->size() < 2 || (*f)[0].first != "SEQ" || (*f)[1].first != "OP") return std::nullopt;
    Call call;
    const auto seq = number((*f)[0].second);
    if (!seq) return std::nullopt;
    call.seq = *seq;
    call.op = (*f)[1].second;
    for (size_t i = 2; i < f->size(); ++i) {
        if ((*f)[i].first != "ARG") return std::nullopt;
        call.args.push_back((*f)[i].second);
    }
    return call;
}

std::optional<Answer> decodeAnswer(const std::vector<std::string>& lines) {
    // In a transaction line the separators become \x01 before the values are unescaped, so a
    // bar inside a value ("\p") is not taken for one.
    std::vector<std::string> kept = lines;
    std::vector<std::string> transactions;
    for (auto& line : kept)
        if (line.starts_with("TRANSACAO=")) {
            std::string raw;
            const std::string_view v = std::string_view(line).substr(10);
            for (size_t i = 0; i < v.size(); ++i) {
                // "\p" is copied unchanged for unescape to turn into a bar later, while a bare "|"
                // becomes \x01; "1|VISA\pX|..." keeps "VISA|X" as one part.
                if (v[i] == '\\' && i + 1 < v.size() && v[i + 1] == 'p') {
                    raw += "\\p";
                    ++i;
                } else if (v[i] == '|') {
                    raw += '\x01';
                } else {
                    raw += v[i];
                }
            }
            line = "TRANSACAO=" + raw;
        }
    const auto f = fields(kept);
    if (!f || f->size() < 2 || (*f)[0].first != "SEQ" || (*f)[1].first != "CODIGO") return std::nullopt;
    Answer a;
    const auto seq = number((*f)[0].second);
    const auto code = number((*f)[1].second);
    if (!seq || !code) return std::nullopt;
    a.seq = *seq;
    a.code = static_cast<int>(*code);
    for (size_t i = 2; i < f->size(); ++i) {
        const auto& [key, value] = (*f)[i];
        if (key == "TIPO") {
            // Each TIPO starts a fresh result, so a second TIPO drops what the first collected.
            a.result.emplace();
            a.result->kind = kindByName(value);
            continue;
        }
        // A result key before any TIPO makes the answer garbled.
        if (!a.result) return std::nullopt;
        auto& r = *a.result;
        if (key == "ENCERRA" || key == "ERRO") {
            const auto n = number(value);
            if (!n) return std::nullopt;
            (key == "ENCERRA" ? r.endKind : r.refusalCode) = static_cast<int>(*n);
        } else if (key == "TEXTO") {
            r.text = value;
        } else if (key == "VIA_CLIENTE") {
            r.customerCopy = value;
        } else if (key == "VIA_LOJA") {
            r.storeCopy = value;
        } else if (key == "VIA_REDUZIDA") {
            r.shortCopy = value;
        } else if (key == "TRANSACAO") {
            // The separators were kept apart from the bars of the values (see above).
            std::vector<std::string> parts(1);
            for (char c : value) {
                if (c == '\x01') parts.emplace_back();
                else parts.back() += c;
            }
            // Exactly five parts, in the order of Transaction's fields.
            if (parts.size() != 5) return std::nullopt;
            r.transactions.push_back({parts[0], parts[1], parts[2], parts[3], parts[4]});
        } else {
            return std::nullopt;
        }
    }
    return a;
}

// ---- CallingClient ---------------------------------------------------------------------------

std::optional<Answer> CallingClient::send(std::string op, std::vector<std::string> args) {
    // The number is raised before every call, so each call carries one above the last; the link
    // seeds it from the current time in milliseconds.
    Call call{++seq_, std::move(op), std::move(args)};
    return exchange(call);
}

int CallingClient::codeOf(std::string op, std::vector<std::string> args) {
    const auto a = send(std::move(op), std::move(args));
    return a ? a->code : kNoAnswer;
}

int CallingClient::authenticate(const std::string& cnpj, int tillNumber, const std::string& key) {
    return codeOf(op::AUTENTICAR, {cnpj, std::to_string(tillNumber), key});
}
int CallingClient::configure(bool flag) { return codeOf(op::CONFIGURAR, {flag ? "1" : "0"}); }
int CallingClient::payDebit(Amount amount) { return codeOf(op::DEBITO, {amount.toString(2)}); }
int CallingClient::payCredit(Amount amount, const CreditDetails& d) {
    return codeOf(op::CREDITO,
                  {amount.toString(2), d.instalments ? "1" : "0", std::to_string(d.count), std::to_string(d.type)});
}
int CallingClient::reprintLast(Copies copies) {
    return codeOf(op::REIMPRIMIR_ULTIMA, {std::to_string(static_cast<int>(copies))});
}
int CallingClient::reprint(const std::string& controlNumber, Copies copies) {
    return codeOf(op::REIMPRIMIR, {controlNumber, std::to_string(static_cast<int>(copies))});
}
int CallingClient::reverse(const std::string& adminPassword, const std::string& controlNumber) {
    return codeOf(op::ESTORNAR, {adminPassword, controlNumber});
}
int CallingClient::iterate(IterationResult& out) {
    const auto a = send(op::ITERAR);
    if (!a) return kNoAnswer;
    // `out` is left untouched unless the code is kAccepted and a result came with it.
    if (a->code != kAccepted) return a->code;
    if (!a->result) return kBadRequest;  // an iteration answer without its result
    out = *a->result;
    return kAccepted;
}
int CallingClient::sendAnswer(const std::string& answer, int action) {
    return codeOf(op::RESPONDER, {answer, std::to_string(action)});
}
int CallingClient::confirm() { return codeOf(op::CONFIRMAR); }
int CallingClient::undo() { return codeOf(op::DESFAZER); }

}  // namespace plat::card
