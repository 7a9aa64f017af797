#pragma once
// Voiding numbers one request at a time, shared by the range voiding of the panel and the
// number-adjusting pass: every outcome goes to the run log of the day
// (C:\VARELO\INUTILIZACAO\CNPJ_SERIE_s_EM_dd_mm_yyyy.TXT), every number voided (now or before) to INUTILIZACAO.TXT,
// each line appended whole and flushed. A number whose XML of the series waits in
// C:\VARELO\CONTINGENCIA is not voided (it will be sent).
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "core/context.h"

namespace fiscal::numbers {

// The authority refuses requests for a while ("ERRO: Consumo Indevido"): how long the range
// voiding waits before trying the same number again, and how many such waits one run makes.
inline constexpr int64_t kRefusalWaitMs = 5000LL * 1000;
inline constexpr int kRefusalWaitsPerRun = 3;

enum class VoidOutcome { Voided, VoidedBefore, Refused, Throttled, NoAnswer };

class VoidingRun {
public:
    // `series` as it goes in the command; `refusalWaits` the waits allowed on "Consumo Indevido"
    // (0: the run stops at the first).
    VoidingRun(till::Context& ctx, std::string series, int refusalWaits);

    // Shows the number being handled, or "Aguardando.." (the panel's Label11(2)).
    std::function<void(const std::string&)> progress;
    // Waits `ms` on the clock; true when the operator stopped the run meanwhile.
    std::function<bool(int64_t ms)> wait;

    // Voids n (the request's year `yy`). False when the run must stop: no answer, the authority
    // still refusing after the waits allowed, or the operator stopped it; n and the numbers
    // after it are then named with notVoided by the caller.
    bool voidNumber(int64_t n, const std::string& yy);
    // Logs the numbers first..last as not voided, with the reason (one line).
    void notVoided(int64_t first, int64_t last, const std::string& why);
    // Why the last voidNumber stopped the run.
    const std::string& stopReason() const { return stopReason_; }
    const std::string& runLog() const { return runLog_; }

private:
    VoidOutcome request(int64_t n, const std::string& yy);
    void log(const std::string& line);
    void voidedLine(int64_t n);

    till::Context& ctx_;
    std::string cnpj_, series_, runLog_, stopReason_;
    int refusalWaits_;
    std::set<int64_t> contingency_;  // numbers of the series waiting in CONTINGENCIA
    std::string reason_, protocol_, received_, firstLine_;
};

// The numbers of the series (model 65) whose XML waits in C:\VARELO\CONTINGENCIA.
std::set<int64_t> contingencyNumbers(int64_t series);

}  // namespace fiscal::numbers
