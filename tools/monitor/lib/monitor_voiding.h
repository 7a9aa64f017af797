#pragma once
// What the monitor stand-in remembers as the authority: the notes it authorised and the numbers
// it voided, per model, series and number. The voiding of numbers (NFE.InutilizarNFe) and the
// query of a note (NFe.ConsultarNFe) answer from it, and a note whose number was voided is
// refused when it is sent later.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace tools {

// A number of a series of a model ("65" for the NFC-e).
struct SeriesNumber {
    std::string model;
    int series = 0;
    long long number = 0;
    auto operator<=>(const SeriesNumber&) const = default;
};

class AuthorityMemory {
public:
    struct Authorised {
        std::string key, protocol, received;
    };
    // The number an access key names (characters 21-22, 23-25, 26-34); nullopt for a text that is
    // not 44 digits.
    static std::optional<SeriesNumber> numberOfKey(std::string_view key);

    void authorise(const std::string& key, const std::string& protocol, const std::string& received);
    const Authorised* authorised(const SeriesNumber& n) const;
    void markVoided(const SeriesNumber& n) { voided_.insert(n); }
    bool voided(const SeriesNumber& n) const { return voided_.count(n) > 0; }

    // The refusal of requests ("Consumo Indevido"): true while the authority refuses them, from
    // the first request `fromMs` on for `forMs` of clock time (forMs < 0: for ever).
    bool refusing(long long nowMs, long long forMs);

private:
    std::map<SeriesNumber, Authorised> authorised_;
    std::set<SeriesNumber> voided_;
    std::optional<long long> refusingSince_;
};

}  // namespace tools
