#pragma once
// The journal decides what a restart continues. A till killed in the middle of a sale leaves the
// recovery copy TEMP.TXT and the day's journal; they may disagree by what was written between
// the two: an item's journal record and the copy's rewrite, or the closing's journal records and
// the removal of the copy. Before the sale screen offers anything, the copy is reconciled with
// the journal:
// - a sale whose closing is in the journal is not reopened: what the closing had not done yet
//   of the cash of the day and the running totals is done, the copy is set aside
//   (TEMP_FECHADA_yyyymmdd_hhmmss.TXT) and the operator is told;
// - items the journal recorded for the open sale that the copy lacks (the last ones; all of
//   them when there is no copy) are recorded as taken off ("017,"), so the journal's items add
//   up to what the sale shows;
// - the sale continued keeps the start and number its journal records carry.
// Running it twice changes nothing more: nothing is written twice by a restart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/context.h"
#include "journal/running_totals.h"

namespace till {

class ABERTO;

// The last sale of a journal: the records from its opening record ("MAQ ...") on.
struct JournalSale {
    std::vector<std::string> records;      // every record after the opening, in order
    std::vector<std::string> itemRecords;  // "062," records, in order
    int64_t itemsTakenOff = 0;             // "017," records
    bool closed = false;                   // its total ("099#") or end-of-sale ("CLIENTE") is there
    journal::SalePayment payment;          // of a closed sale: its tenders, change and total
    std::string start;                     // "dd/mm/yyyy hh:mm:00" of its first item; "" when none
    int64_t coupon = 0;                    // NUM_CUPOM= of its items; 0 when none
};
// nullopt when the journal holds no sale.
std::optional<JournalSale> lastJournalSale(const std::vector<std::string>& records);

// The closing's figures before it writes them, noted right after its journal records: one
// line, the sale's number, the cash of the day and the customer count of the running totals
// as they stood. A restart that finds the sale closed in the journal compares them with the
// files: a figure still as noted was not written yet. Written without a flush (a killed process
// loses no write; after a power cut without it both figures are written again).
inline constexpr const char* kClosingMark = "C:\\VARELO\\DADOS\\FECHAMENTO.TXT";
void markClosingStart(int64_t coupon, const std::string& runningTotalsFile, const plat::DateTime& today);

namespace reconcile_text {
inline constexpr const char* VENDA_FECHADA =
    "A VENDA ANTERIOR JÁ ESTAVA FECHADA NO LOG DE VENDAS: NÃO FOI REABERTA. CONFIRA A IMPRESSÃO DO CUPOM.";
}

// What reconcileRecoveryCopy did.
enum class Reconciled { Nothing, ClosedSaleSetAside, ItemsTakenOff };

// Reconciles TEMP.TXT with today's journal (see above). Call before the copy is read back
// (the start-of-day check does, with or without a copy).
Reconciled reconcileRecoveryCopy(Context& ctx, ABERTO& sale);

}  // namespace till
