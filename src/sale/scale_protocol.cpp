/*
 * Talks to a checkout scale on a serial port: it parses its framed answers, works out port, speed
 * and answer width from the setup, and polls for a weight. scalePort is called first, and its
 * result drives readScale. readScale sends one request per one-second window, all timed from a
 * single start. It parses everything received so far and stops at a weight above zero, at a
 * no-weight answer, when `turn` asks it to, or when the port fails. kilograms and weightEntry turn
 * the grams into the input box's form.
 */
#include "sale/scale_protocol.h"

#include <memory>

#include "platform/serial.h"
#include "platform/text.h"
#include "core/setup_index.h"

namespace till {

namespace {

constexpr char ENQ = 0x05, STX = 0x02, ETX = 0x03;
// The windows are counted from one start, so a slow send never pushes later requests back: ten
// requests end within ten seconds.
constexpr int kRequests = 10;
constexpr int64_t kRequestMs = 1000;
// How often input is polled and `turn` is given its chance inside a window.
constexpr int64_t kStepMs = 50;
constexpr int kToledoSpeed = 2400;

// An empty body answers false here and in allDigits, so it ends up Invalid rather than Unstable or
// a weight.
bool allOf(std::string_view s, char c) {
    if (s.empty()) return false;
    for (char x : s)
        if (x != c) return false;
    return true;
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char x : s)
        if (x < '0' || x > '9') return false;
    return true;
}

// A number written only with digits, of at most 9 of them; -1 otherwise.
int digitsOnly(std::string_view s) {
    // At most 9 digits, so the value always fits an int.
    if (!allDigits(s) || s.size() > 9) return -1;
    return int(plat::ValInt(s));
}

}  // namespace

// No ETX yet gives Incomplete, meaning "keep reading", and an ETX with no STX before it gives
// Invalid. Example: STX + "01250" + ETX is a Weight of 1250 grams, while "00000" is a Weight of 0,
// which readScale does not accept.
ScaleAnswer parseScaleAnswer(std::string_view bytes, size_t field) {
    const size_t end = bytes.rfind(ETX);
    if (end == std::string_view::npos) return {};
    const size_t start = bytes.rfind(STX, end);
    if (start == std::string_view::npos) return {ScaleAnswer::Invalid, 0};
    const std::string body = plat::Trim(bytes.substr(start + 1, end - start - 1));
    if (body.size() > field) return {ScaleAnswer::Invalid, 0};
    if (allOf(body, 'I')) return {ScaleAnswer::Unstable, 0};
    if (allOf(body, 'N') || allOf(body, 'S')) return {ScaleAnswer::NoWeight, 0};
    if (allDigits(body)) return {ScaleAnswer::Weight, plat::ValInt(body)};
    return {ScaleAnswer::Invalid, 0};
}

ScalePort scalePort(const Context& ctx, ScaleFamily family) {
    ScalePort p;
    p.family = family;
    // Only the first character counts, and it must be a port from 1 to 6: "3" gives 3, "A" gives
    // -1 and the port error.
    const std::string portText = plat::Left(ctx.SETUP2.text(S2::SCALE_PORT), 1);
    p.port = digitsOnly(portText);
    if (p.port < 1 || p.port > 6) p.error = scale_text::PORTA_INVALIDA;
    if (family == ScaleFamily::Filizola) {
        p.speed = digitsOnly(plat::Trim(plat::Mid(ctx.SETUP2.text(S2::FILIZOLA_SCALE), 3)));
        // A port error already set is kept rather than replaced by the speed error.
        if (p.error.empty() && !plat::standardSpeed(p.speed)) p.error = scale_text::VELOCIDADE_INVALIDA;
        p.field = ctx.SETUP2.text(S2::FILIZOLA_WIDE_ANSWER) == "MF" ? 10 : 6;
    } else if (p.error.empty()) {
        p.speed = plat::serialSpeed(p.port, kToledoSpeed);
    }
    return p;
}

ScaleReading readScale(const ScalePort& port, plat::Clock& clock, const std::function<bool()>& turn) {
    ScaleReading r;
    if (!port.error.empty()) {
        r.status = port.error;
        return r;
    }
    std::string status;
    const auto serial = plat::SerialPort::open(plat::serialDevice(port.port), port.speed, status);
    if (!serial) {
        r.status = "Balança: " + status;
        return r;
    }
    const std::string request = port.family == ScaleFamily::Filizola ? std::string{ENQ, STX} : std::string{ENQ};
    const auto stopped = [&] {
        if (!turn()) return false;
        r.end = ScaleReading::Stopped;
        r.status = scale_text::INTERROMPIDA;
        return true;
    };
    const auto lost = [&] {
        r.end = ScaleReading::Failed;
        r.status = scale_text::CONEXAO_PERDIDA;
        return r;
    };

    ScaleAnswer::Kind last = ScaleAnswer::Incomplete;
    bool heard = false;
    const int64_t start = clock.ticksMs();
    for (int n = 0; n < kRequests; ++n) {
        if (stopped()) return r;
        // Bytes left by an earlier answer are thrown away, so they are never taken for this
        // request's answer.
        serial->dropInput();
        if (!serial->send(request)) return lost();
        const int64_t requestEnd = start + (n + 1) * kRequestMs;
        std::string bytes;
        ScaleAnswer answer;
        for (;;) {
            if (stopped()) return r;
            bytes += serial->readAvailable();
            if (serial->hungUp()) return lost();
            // The whole buffer is parsed each time, so the last complete frame wins even when
            // several arrived.
            answer = parseScaleAnswer(bytes, port.field);
            if (answer.kind != ScaleAnswer::Incomplete) break;
            const int64_t now = clock.ticksMs();
            if (now >= requestEnd) break;
            clock.sleepMs(std::min(kStepMs, requestEnd - now));
        }
        heard = heard || !bytes.empty();
        // Bytes with no complete frame by the end of the window count as an invalid answer.
        if (answer.kind == ScaleAnswer::Incomplete && !bytes.empty()) answer.kind = ScaleAnswer::Invalid;
        // A silent request leaves `last` unchanged, so an earlier Unstable still decides the final
        // status.
        if (answer.kind != ScaleAnswer::Incomplete) last = answer.kind;
        // A stable weight of 0 is not taken, and the next request is sent.
        if (answer.kind == ScaleAnswer::Weight && answer.grams > 0) {
            r.end = ScaleReading::Weight;
            r.grams = answer.grams;
            return r;
        }
        // A negative or over-capacity weight ends the reading at once, and the status becomes
        // SEM_PESO.
        if (answer.kind == ScaleAnswer::NoWeight) break;
        // Nothing usable yet: the next request goes out a second after this one.
        while (clock.ticksMs() < requestEnd) {
            if (stopped()) return r;
            clock.sleepMs(std::min(kStepMs, requestEnd - clock.ticksMs()));
        }
    }
    r.end = ScaleReading::NoWeight;
    // A last answer of Weight with 0 grams falls to the default, which is "no weight on the
    // scale".
    switch (last) {
    case ScaleAnswer::Unstable: r.status = scale_text::INSTAVEL; break;
    case ScaleAnswer::Invalid: r.status = scale_text::RESPOSTA_INVALIDA; break;
    case ScaleAnswer::Incomplete: r.status = heard ? scale_text::RESPOSTA_INVALIDA : scale_text::SEM_RESPOSTA; break;
    default: r.status = scale_text::SEM_PESO; break;
    }
    return r;
}

// One gram is kScale/1000 raw units of an Amount, so 500 g becomes 0.500.
plat::Amount kilograms(int64_t grams) { return plat::Amount::fromRaw(grams * (plat::Amount::kScale / 1000)); }

std::string weightEntry(int64_t grams) { return plat::Format(kilograms(grams), "0.000") + "*"; }

}  // namespace till
