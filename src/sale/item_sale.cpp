// Item registration, the second half: the chosen product sold. The sale opened on its first
// item, the item priced and discounted, queued, listed, journaled and added to the total, and
// the recovery copy rewritten.
#include "fiscal/nfce_counter.h"
#include "journal/sale_journal.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/paths.h"
#include "platform/number_bounds.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/item_entry.h"
#include "sale/item_lines.h"
#include "shifts/vend_garc.h"
#include "startup/setting_paths.h"
#include "startup/baspdv.h"
#include "core/setup_index.h"
#include "startup/setup_loader.h"
#include "startup/sounds.h"

namespace till {

using plat::Amount;

namespace {

// The quote customer's table of items sold, on the server.
constexpr const char* kQuoteCustomers = "dados\\orcacli.mdb";

// A row of table vendidos for the customer of a loaded quote.
void quoteCustomerRecord(const Context& ctx, int64_t customer, const std::string& code, const std::string& description,
                         Amount unitPrice, Amount quantity) {
    const std::string server = serverFolderSetting();
    if (server.empty()) return;
    const auto db = plat::Database::open(plat::joinPath(server, kQuoteCustomers));
    if (!db) return;
    db->exec("INSERT INTO vendidos (codigo, data, cod_produto, descricao, unitario, quantidade) VALUES (?, ?, ?, ?, ?, ?)",
             {std::to_string(customer), plat::Format(ctx.clock.now(), "dd/mm/yyyy"), plat::Trim(code),
              plat::Trim(description), plat::Format(unitPrice, ""), plat::Format(quantity, "")});
}

std::string saleStartText(const plat::DateTime& t) { return plat::Format(t, "dd/mm/yyyy hh:mm:ss"); }

}  // namespace

// Step 5: the first item of a sale opens it.
void ItemRegistration::openSale() {
    screen_.setLetreiro(ctx_.messageTable[1]);
    screen_.CUPOM_STATUS = cupom::ABERTO;
    screen_.listBox("List1").setVisible(true);
    // A quote being loaded opens no receipt through the mode's opener.
    if (quote.itemCounter == 0) {
        screen_.AVISO_DA_TELA();
        if (ctx_.SETUP2.startsWith(S2::PRINTER_MODE, "S"))
            SaleScreenCalls::run(screen_.calls.ABRE_CUPOM_LPT1);
        else if (!plat::Trim(ctx_.SETUP2.text(S2::PRINTER_MODE)).empty())
            SaleScreenCalls::run(screen_.calls.ABRE_CUPOM_SO_NAO_FISCAL);
    }
    const std::string seller = ctx_.SETUP1.text(S1::SALESPERSON_MODE);
    if (seller == "V" || seller == "G") ctx_.form<VEND_GARC>().showModal();
    if (screen_.calls.ABRECUPOM) screen_.calls.ABRECUPOM();
    else openSaleJournal();
}

// The journal part of the receipt opening: the coupon number (the counter file's COO + 1), the
// item count from 0, the journal opened and its line count noted, the sale start, the item list
// and total line cleared, and the opening record.
void ItemRegistration::openSaleJournal() {
    const std::string counter = screen_.sync.nfceCounterFile;
    ensureNfceCounterFile(ctx_, counter);
    const int64_t coupon = fiscal::lastNfceNumber(counter) + 1;
    JournalWrite opened = markSaleStart(ctx_);
    // A new sale: its number and start, no items, total 0, the item list cleared.
    screen_.openSale.open(coupon, saleStartText(ctx_.clock.now()));
    screen_.label("Label3", 0).setText("");
    if (opened) opened = GRAVA_VENDAS(ctx_);
    if (opened)
        opened = writeToJournal(ctx_, journal::openingRecord(ctx_.tillNumber, ctx_.SETUP2.text(S2::NFCE_SERIES), ""));
    if (!opened) screen_.showStatus(opened.warning);
}

// Steps 14 to 24.
void ItemRegistration::sell(Entry& e) {
    auto& box = screen_.textBox("Text1", 0);
    // Out of paper: nothing of the item is registered (not listed, queued, journaled nor totalled);
    // the operator sees why, and the next Enter tries again.
    if (screen_.printQueue.outOfPaper()) {
        screen_.showStatus(item_text::SEM_PAPEL);
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        screen_.printQueue.setOutOfPaper(false);
        screen_.showTotal();
        endSelected();
        return;
    }

    const ProductRecord record = screen_.productBase.record(chosenRow);
    e.code = record.code();
    e.unit = record.unit();
    e.taxCode = record.taxCode();
    e.description = record.description();
    e.regularPrice = record.price();
    e.unitPrice = e.regularPrice;
    e.secondPrice = record.secondPrice();
    e.approxTaxRate = record.approxTaxRate();
    e.clubPrice = variant_ == Variant::Club && screen_.openSale.clubPrices() &&
                  record.clubPrice() > Amount{};
    if (e.clubPrice) e.unitPrice = record.clubPrice();
    if (e.unitPriceTyped) {
        // The price typed, in whole cents, under the words the operator sees for such items.
        e.regularPrice = e.unitPrice = e.typedValue.rounded(2);
        e.clubPrice = false;
        e.description = item_text::PRECO_UNITARIO;
    }

    screen_.showStatus(e.description);
    box.setText(screen_.PREFIXO_VALOR + plat::Format(e.unitPrice, "0.00"));
    e.description20 = plat::PadRight(e.description, 20);
    if (plat::Trim(e.description).empty()) {
        box.setText("");
        endSelected();
        return;
    }
    if (e.unitPrice == Amount{}) {
        refuse(Refusal::NoPrice, e);
        return;
    }

    // Totals. A price typed, an item total or a sale total past what the receipt's fields and
    // the payment grids take: nothing of the item is registered (a discount only lowers it).
    e.itemTotal = itemTotalOf(e.quantity, e.unitPrice);
    if ((e.unitPriceTyped && e.unitPrice > plat::bounds::kLargestSaleAmount) ||
        !Amount::addWithin(screen_.openSale.total(), e.itemTotal, plat::bounds::kLargestSaleAmount)) {
        refuse(Refusal::TooLarge, e);
        return;
    }
    clubSaving += e.quantity * record.clubSaving();
    e.grossTotal = e.itemTotal;
    if (e.packageQuantity > Amount{}) e.packageQuantity = e.packageQuantity * e.quantity;
    box.setText(plat::Trim(screen_.PREFIXO_VALOR + plat::Format(e.itemTotal, "0.00")));

    if (e.clubPrice) {
        // The quantity line shows the regular price; the club line shows what is charged.
        e.grossTotal = itemTotalOf(e.quantity, e.regularPrice);
        e.discountLine = clubLine(e.quantityText, e.unitPrice, e.itemTotal);
        itemDiscount = e.quantity * (e.regularPrice - e.unitPrice);
        e.discounted = true;
    }

    // An item discount asked for this item.
    const bool askDiscount = variant_ == Variant::Ordinary ? itemDiscountRequested : !e.clubPrice && clubItemDiscount;
    if (askDiscount) {
        if (variant_ == Variant::Club) clubItemDiscount = false;
        voice("DIGITE_O_DESCONTO.WAV");
        const ItemDiscountAnswer answer = screen_.calls.descp ? screen_.calls.descp(e.itemTotal) : ItemDiscountAnswer{};
        const Amount d = answer.value;
        const bool percent = answer.mode == "%";
        e.itemTotal = percent ? e.itemTotal - e.itemTotal * d / Amount::fromInt(100) : e.itemTotal - d;
        if (d > Amount{}) {
            e.discounted = true;
            if (percent) e.discountLine = percentDiscountLine(d, e.itemTotal);
            else if (variant_ == Variant::Club) e.discountLine = clubMoneyDiscountLine(d, e.itemTotal);
            else e.discountLine = moneyDiscountLine(d, e.itemTotal);
        }
        itemDiscount = d;
    }

    // Queued for the printer.
    lastItemTotal = e.itemTotal;
    screen_.printQueue.add(printQueueLine(e.code, e.description20, e.taxCode, e.unit, e.unitPrice, e.quantity),
                           e.itemTotal);
    screen_.printQueue.VENDER();
    // A till without an output mode (SETUP2[26] blank) has no printer keeping an item count to
    // compare with the sale's.

    // Added to the sale: listed and totalled.
    OpenSale& sale = screen_.openSale;
    std::vector<std::string> lines = {
        itemLine(sale.itemCount() + 1, e.code, e.description20, e.taxCode,
                 approximateTax(e.quantity, e.unitPrice, e.approxTaxRate)),
        quantityLineWithPackage(e.quantity, e.clubPrice ? e.regularPrice : e.unitPrice, e.grossTotal,
                                e.packageQuantity)};
    if (!e.discountLine.empty()) lines.push_back(e.discountLine);
    const SaleItem& sold = sale.registerItem(saleItem(e, record), lines);
    if (quote.customerCode > 0)
        quoteCustomerRecord(ctx_, quote.customerCode, e.code, e.description20, e.unitPrice, e.quantity);
    if (!ctx_.SETUP2.is(S2::REPLAY_MODE_ANY_CASE)) playConfiguredSound(ctx_, S1::ITEM_SOUND);
    auto& items = screen_.listBox("List1");
    items.setListIndex(items.listCount() - 1);

    journalRecord(sold);
    screen_.showTotal();
    endSelected();
    recoveryCopy.write(sale.lines(), sale.itemCount(), sale.total(), sale.taxAccumulator());
    closeJournalChannel(ctx_);
    screen_.itemSearch.inProgress = false;
}

SaleItem ItemRegistration::saleItem(const Entry& e, const ProductRecord& record) const {
    SaleItem item;
    item.code = e.code;
    item.codeTyped = e.codeText;
    item.description = e.description;
    item.quantity = e.quantity;
    item.unitPrice = e.unitPrice;
    item.regularPrice = e.regularPrice;
    item.grossTotal = e.grossTotal;
    item.total = e.itemTotal;
    item.packageQuantity = e.packageQuantity;
    item.clubPrice = e.clubPrice;
    item.discounted = e.discounted;
    item.takeRecordFields(record);
    return item;
}

journal::ItemSale journalItemOf(const SaleItem& sold) {
    journal::ItemSale item;
    item.code = sold.codeTyped.empty() ? sold.code : sold.codeTyped;
    item.unitPrice = sold.discounted ? sold.total / sold.quantity : sold.unitPrice;
    item.quantity = sold.quantity;
    item.total = sold.total;
    item.description = sold.description;
    item.packageQuantity = sold.packageQuantity;
    return item;
}

// A sale continued after a restart has no start nor number in memory: they are taken again.
void ItemRegistration::takeMissingSaleRef() {
    OpenSale& sale = screen_.openSale;
    if (sale.start().empty() || sale.coupon() == 0)
        sale.takeMissing(fiscal::lastNfceNumber(screen_.sync.nfceCounterFile) + 1,
                         saleStartText(ctx_.clock.now()));
}

// The item's journal record, written from the item as the sale keeps it.
void ItemRegistration::journalRecord(const SaleItem& sold) {
    OpenSale& sale = screen_.openSale;
    takeMissingSaleRef();

    journal::ItemSale item = journalItemOf(sold);
    if (variant_ == Variant::Ordinary) item.secondPrice = sold.secondPrice;
    JournalWrite written = GRAVA_VENDAS(ctx_);
    if (written) written = writeToJournal(ctx_, journal::itemSaleRecord(sale.ref(), item));
    if (variant_ == Variant::Ordinary) itemDiscountRequested = false;
    if (!written) screen_.showStatus(written.warning);
}

}  // namespace till
