#pragma once
// The day's running totals C:\VARELO\DADOS\INI_LPT_dd_mm_yy.INI: an INI of the day's totals
// per tender, the last sale's tenders, the customer count and the Z marks, copied from the
// zeroed template INI_LPT.INI when a day starts. Amounts are written "0.00".
//
// The sale screen chooses the day's file when it is activated and keeps it; the closings, the
// cash movements, the cancellation and the X and Z readings update it through this class.
// Each update reads the file once and writes it whole once (temporary file, flushed, renamed):
// the totals of one sale reach the disk together or not at all.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/amount.h"
#include "platform/datetime.h"

namespace till::journal {

// Sections and keys of the running totals.
namespace totals {
inline constexpr const char* VARIAVEIS = "Variaveis";
inline constexpr const char* REDUCAO_Z = "Reducao_Z";             // "1" once the day's Z is done
inline constexpr const char* CLIENTES = "Clientes";               // section and key: sales of the day
inline constexpr const char* FORMA_PAGAMENTO = "Forma_Pagamento"; // day totals per tender
inline constexpr const char* ULTIMO_CUPOM = "Ultimo_Cupom";       // the last sale's tenders and total
// The last sale's money per payment modality (modality grid), so that its cancellation takes
// it off the modalities' day totals.
inline constexpr const char* ULTIMO_CUPOM_MODALIDADES = "Ultimo_Cupom_Modalidades";
inline constexpr const char* DINHEIRO = "Dinheiro";
inline constexpr const char* CARTAO = "Cartao";
inline constexpr const char* CHEQUE = "Cheque";
inline constexpr const char* TICKET = "Ticket";
inline constexpr const char* OUTROS = "Outros";
inline constexpr const char* TROCO = "Troco";
inline constexpr const char* SANGRIA = "Sangria";
inline constexpr const char* SUPRIMENTO = "Suprimento";
inline constexpr const char* CANCELADOS = "Cancelados";
inline constexpr const char* TOTAL_CUPOM = "Total_cupom";
inline constexpr const char* DATA_ULTIMO_Z = "DATA_ULTIMO_Z";     // key DATA_Z
inline constexpr const char* DATA_Z = "DATA_Z";
inline constexpr const char* REDUZIU = "REDUZIU";                 // key REDUZIU_Z
inline constexpr const char* REDUZIU_Z = "REDUZIU_Z";
inline constexpr const char* TOTAL_Z = "TOTAL_Z";                 // section and key
inline constexpr const char* DATA_DE_HOJE = "DATA_DE_HOJE";       // key DATA_HOJE
inline constexpr const char* DATA_HOJE = "DATA_HOJE";
}  // namespace totals

// A payment modality of SETUP_M.CFG (its trimmed name, the key of its day total) and the money
// a sale took with it.
struct ModalityAmount {
    std::string name;
    plat::Amount amount{};
};

// The tenders of a closed sale, as the payment hands them over.
struct SalePayment {
    plat::Amount cash{}, card{}, cheque{}, ticket{}, other{};
    plat::Amount change{};  // O_TROCO
    plat::Amount total{};   // the sale total
    // A sale of the modality grid: the money of its rows other than cash, per modality. The
    // fixed tenders above hold the same money too (the last sale's keys, which the note reads),
    // but the day totals take it under the modalities.
    std::vector<ModalityAmount> modalities;
};

class RunningTotals {
public:
    explicit RunningTotals(std::string file) : file_(std::move(file)) {}
    // The file of a day: "C:\VARELO\DADOS\INI_LPT_dd_mm_yy.INI".
    static RunningTotals ofDay(const plat::DateTime& day);
    const std::string& file() const { return file_; }

    // Copies the template INI_LPT.INI to the day's file when the file does not exist yet.
    // True when the day's file exists afterwards.
    bool startDay() const;

    std::string text(std::string_view section, std::string_view key) const;
    // The value read as a number (empty or non-numeric text is 0; a damaged value, beyond a
    // day's amount, is 0 and noted in the problems log).
    plat::Amount amount(std::string_view section, std::string_view key) const;

    struct Change {
        std::string section, key, value;
    };
    // Writes the keys in one go. False when the file could not be written (nothing changed).
    bool set(const std::vector<Change>& changes) const;
    // Starts the day's file when it does not exist yet: the template with these keys written
    // in, in one write, so the file never exists without them (a restart reads what it holds).
    // True when the day's file exists afterwards.
    bool startDay(const std::vector<Change>& changes) const;
    bool set(std::string_view section, std::string_view key, std::string_view value) const;
    // Adds to a key, written "0.00". A key holding a damaged value, or whose sum would pass a
    // day's amount (plat::bounds), is left as it stands and noted in the problems log; the other
    // keys of the same update are written (here and in the record* calls below).
    bool add(std::string_view section, std::string_view key, plat::Amount amount) const;

    // A closed sale: the last sale's keys are zeroed, then each tender above 0 is added to the
    // day's total of its tender and noted as the last sale's (a sale in cash alone counts its
    // total as cash), the change of this sale replaces the day's `Troco`, the sale total
    // becomes the last sale's total and the customer count grows by one. A modality sale adds
    // each modality's money to the modality's own day total (not to a fixed tender's) and
    // notes it in `Ultimo_Cupom_Modalidades`.
    bool recordSale(const SalePayment& payment) const;
    // A cash withdrawal (`Sangria`) or supply (`Suprimento`).
    bool recordWithdrawal(plat::Amount amount) const;
    bool recordSupply(plat::Amount amount) const;
    // Cancellation of the last sale: its tenders come off the day's totals (a modality sale's
    // off its modalities and `Dinheiro`), its total goes to `Cancelados`, and the last sale's
    // keys go to 0. Returns the cancelled total (nullopt when the file could not be written).
    std::optional<plat::Amount> recordCancellation() const;
    // The Z of the day: `Reducao_Z` := "1"; the till sells no more on this day.
    bool markReduced() const;
    bool reduced() const;

private:
    std::string file_;
};

// Writes the template INI_LPT.INI anew: `Reducao_Z` and `Clientes` at 0, one key per payment
// modality (trimmed names; blank ones skipped) and `Troco`, `Sangria`, `Suprimento`,
// `Cancelados` at 0 in `Forma_Pagamento`.
bool writeRunningTotalsTemplate(const std::vector<std::string>& modalities);

}  // namespace till::journal
