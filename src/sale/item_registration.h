#pragma once
// Item registration: what the operator typed into the input box Text1(0) becomes one sold item.
// PROCURAR (sale/procurar.h) calls PROCURAR_2, or PROCURAR_3 for an identified club customer
// (club prices). A registration parses the entry (code, quantity, in-store codes), finds the
// product, applies the store's rules (special products, quantity limits, whole units, products
// without price, codes not found, the choice among products sharing a code, weighing), and
// then opens the sale on its first item, prices the item, asks an item discount when one was
// requested, queues it for the printer, lists it in List1, writes its journal record, adds it to
// the sale total and rewrites the recovery copy TEMP.TXT.
//
// An item is registered everywhere or nowhere: every refusal returns before List1, the queue,
// the journal, the total or the recovery copy change.
#include <cstdint>
#include <map>
#include <string>

#include "journal/journal_records.h"
#include "platform/amount.h"
#include "sale/open_sale.h"
#include "sale/product_base.h"
#include "sale/recovery_copy.h"
#include "core/context.h"

namespace till {

class ABERTO;

// What a quote being loaded leaves for registration (quote retrieval fills these; the sale's
// closing clears the description).
struct QuoteValues {
    int itemCounter = 0;                   // the quote line being registered; 0 when typed
    std::map<int, plat::Amount> prices;    // unit price of each quote line, by its counter
    std::string description;               // description of the quote line being registered
    int64_t customerCode = 0;              // customer of the loaded quote; 0 when none
};

// The answer of the item discount dialog descp: the value typed and the mode ("%" a percentage).
struct ItemDiscountAnswer {
    plat::Amount value;
    std::string mode;
};

// The status texts of registration.
namespace item_text {
inline constexpr const char* INEXISTENTE_TRAVADO = "INEXISTENTE - TRAVADO";
inline constexpr const char* SEM_PRECO_TRAVADO = "SEM PREÇO - TRAVADO";
inline constexpr const char* QUANTIDADE_ERRADA = "A QUANTIDADE ESTÁ ERRADA";
inline constexpr const char* PODE_CONTINUAR = "PODE CONTINUAR...";
inline constexpr const char* VENDA_IMPEDIDA = "VENDA IMPEDIDA DESTE PRODUTO";
inline constexpr const char* QUANTIDADE_EXCEDIDA = "QUANTIDADE EXCEDIDA";
inline constexpr const char* ATENCAO = "ATENÇÃO";
inline constexpr const char* INEXISTENTE = "INEXISTENTE ";
// Left on the total line by the printer check: no item is registered while it shows.
inline constexpr const char* SEM_PAPEL = "SEM PAPEL";
// The description of an item sold at a typed unit price.
inline constexpr const char* PRECO_UNITARIO = "Preço Unitário";
}  // namespace item_text

// The fields an item's journal records carry (the sale record "062," and the removal "017,"):
// the code typed (the record code when none), the unit price after its discount, quantity,
// total, description and package quantity.
journal::ItemSale journalItemOf(const SaleItem& item);

class ItemRegistration {
public:
    ItemRegistration(Context& ctx, ABERTO& screen);

    void PROCURAR_2();
    void PROCURAR_3();
    // The journal part of the sale opening (ABRECUPOM): the coupon number (key CUPOM of section
    // COO of the NFC-e counter file, + 1), the item count back to 0, the journal opened and its
    // record count noted (REGISTRO.TXT), the sale start, the item list and total line cleared,
    // and the opening record. Runs at the first item when ABERTO::calls.ABRECUPOM is not set.
    void openSaleJournal();
    // A sale continued after a restart has no number nor start in memory: before its next
    // journal record each is taken again (the counter file's COO + 1, now).
    void takeMissingSaleRef();

    // ---- Kept between registrations ----
    ProductRow chosenRow = 0;           // the product to be sold (main search or choice form)
    plat::Amount clubSaving;            // sum of quantity x club saving per unit, in currency
    bool itemDiscountRequested = false; // "DESCONTO ITEM": the next item asks its discount
    bool clubItemDiscount = false;      // the same for the club registration (item removal sets it)
    plat::Amount itemDiscount;          // of the last discounted item; the print queue clears it
    plat::Amount lastItemTotal;         // of the last item, after its discount
    QuoteValues quote;
    // Raised by the scale reading (balanca) when it wants to be called again.
    bool scaleRetry = false;
    // Rewrites TEMP.TXT after each item (also for the item list's own changes).
    RecoveryCopyWriter recoveryCopy;

private:
    // The scale-label registration (sale/scale_label.h) runs these same steps.
    friend class ScaleLabelRegistration;
    enum class Variant { Ordinary, Club };
    enum class Refusal { NotFound, NoPrice, WrongQuantity, TooLarge };
    struct Entry;  // the working values of one registration

    void registerItem(Variant variant);
    bool parseEntry(Entry& e);
    bool mainSearch(Entry& e);
    bool weigh(Entry& e);
    bool choose(Entry& e);
    void sell(Entry& e);
    void openSale();
    // The item as the sale keeps it, from the registration's values and the product record.
    SaleItem saleItem(const Entry& e, const ProductRecord& record) const;
    void journalRecord(const SaleItem& sold);

    // Checks that wait for a supervisor; false when refused (the registration then ends).
    bool specialProduct(Entry& e, const ProductRecord& record, bool replayShortcut);
    bool quantityLimit(Entry& e, plat::Amount quantity);
    // The refusals of SETUP1[15].
    void refuse(Refusal refusal, const Entry& e);
    void notFoundWithoutLock(const Entry& e);
    // The supervisor form (Timer5 stopped, Timer3 running), with notice 57/8 and the error sound,
    // until a supervisor authorises.
    void supervisorUntilAuthorised(const std::string& title, bool productVoice);
    void operatorUntilIdentified();
    bool supervisorAuthorises(const std::string& title);
    bool operatorIdentifies();
    void reloadSetup();

    // Voice prompts: the ordinary registration plays them when sounds are on; the club
    // registration also needs SETUP2[24].
    void voice(const char* file);
    // The input box keeps its text and the focus.
    void endSelected();
    // The input box shows the entry as worked on so far.
    void showEntry(const Entry& e);

    Context& ctx_;
    ABERTO& screen_;
    Variant variant_ = Variant::Ordinary;
};

}  // namespace till
