#pragma once
// The NFC-e request "c:\varelo\dados\arquivo_nfe.ini" of a sale, for ACBrMonitorPLUS, built by
// the builder of the store's tax regime: regime 1 (Simples Nacional, ICMS by CSOSN) and the
// regime-normal builder (2 and 3: CRT 3, ICMS by CST with values). The request is built in
// memory (RequestIni) and written once; the emission cycle (the next step of the sale) adds its
// keys to the same model and writes it again.
//
// Order: the sale's items are read and looked up in the product base first; a sale that cannot
// be described (no copy, no "FIM", an unreadable item, a product that is not in the base) takes
// no number. Then the number is taken from the counter file, then the request is built and
// written. Every amount is written as it is summed: the items add up to ValorProduto, which
// equals ValorNota and the payments.
#include <cstdint>
#include <string>
#include <vector>

#include "fiscal/nfce_counter.h"
#include "fiscal/request_ini.h"
#include "procedures/sale_for_note.h"
#include "platform/amount.h"
#include "sale/product_base.h"
#include "core/context.h"

namespace fiscal {

inline constexpr const char* kEnviando = "AGUARDE, ENVIANDO.";
// Followed by the code of the item.
inline constexpr const char* kProductMissing = "NFC-e NÃO GERADA: PRODUTO NÃO ENCONTRADO NA BASE, CÓDIGO ";
inline constexpr const char* kNoCounter = "NFC-e NÃO GERADA: O CONTADOR DE NFC-e NÃO PÔDE SER GRAVADO.";

// The tenders of the sale (section Ultimo_Cupom of the day's running totals) and, with the
// modality grid, its rows.
struct ModalityRow {
    std::string name;
    plat::Amount amount;
};
struct NotePayments {
    plat::Amount cash, cheque, card, ticket, other;
    bool cardCredit = false;           // the card kind chosen was "CRÉDITO"
    bool modalities = false;           // regime 1 with the modality grid (SETUP0[113] "S")
    std::vector<ModalityRow> rows;     // the grid rows before cash, in order
    plat::Amount cashRow;              // the amount of the cash row
};

// One payment entry of the note (section Pag001, ...).
struct NotePayment {
    std::string tPag;
    plat::Amount amount;
    bool card = false;
};

// What the sale screen hands the builder.
struct NoteSale {
    SaleForNote sale;
    plat::Amount chargedTotal;     // what the customer was charged; 0 or above the items: the copy's total
    plat::Amount discountPercent;  // the sale discount in percent (0: none, or a discount in money)
    NotePayments payments;
};

// An item with its product found.
struct PricedItem {
    NoteItem item;
    till::ProductRecord record;
};

struct NfceBuild {
    int regime = 1;
    std::string refusal;        // why no request was built ("" when it was)
    bool voucherOnly = false;   // regime 1 with SETUP2[25] "S": no request, a non-fiscal voucher
    int64_t number = 0;         // 0 when no number was taken
    std::string counterFile;
    RequestIni request;
    plat::Amount total;
    plat::Amount approxTaxTotal;
};

// The payment entries for a note of `total` (mended: an excess comes off cash only, card,
// cheque, ticket and other never become cash; a shortfall is added to cash; grid names are
// compared in upper case without accents).
std::vector<NotePayment> notePayments(plat::Amount total, const NotePayments& p);

// The items' prices once a sale discount is in them: with a percentage each normal item's
// unit price loses it (cut to the cent), a discount in money lowers every item in proportion;
// either way the last item takes the cents left so that the items add up to `charged` exactly.
void priceItems(std::vector<PricedItem>& items, plat::Amount charged, plat::Amount discountPercent);

// Builds and writes the request (no number taken and no file written when `refusal` is set).
NfceBuild buildNfce(till::Context& ctx, int regime, const NoteSale& sale, const till::ProductBase& base,
                    const std::string& counterFile, const NumberRequest& numberRequest);

// A new attempt with the next number (the emission cycle, when the authority reports the number
// as used): takes it and rewrites the request with it. False when no number could be taken.
bool retakeNumber(till::Context& ctx, NfceBuild& build, const NumberRequest& numberRequest);

// The request file.
std::string requestFile();

}  // namespace fiscal
