#include "sale/scale_label.h"

#include "journal/sale_journal.h"
#include "platform/ini.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/confere.h"
#include "sale/ean13.h"
#include "sale/input_interpreter.h"
#include "sale/item_entry.h"
#include "sale/item_lines.h"
#include "core/setup_index.h"
#include "startup/sounds.h"

namespace till {

using plat::Amount;

LabelSale labelSale(Amount amount, Amount unitPrice, bool rounded) {
    LabelSale s;
    // The quotient with four decimals, cut to three (a whole quotient is the quantity itself).
    s.quantity = (amount / unitPrice).truncated(3);
    const Amount product = s.quantity * unitPrice;
    if (rounded) {
        s.total = product.rounded(2);
    } else {
        // The product's text cut where the amount's text has its cents: its first k + 2
        // characters, k the place of the amount's decimal point.
        const std::string amountText = plainNumber(amount);
        const long point = plat::InStr(amountText, ".");
        s.total = point > 0 ? plat::ValAmount(plat::Left(plainNumber(product), point + 2)).rounded(2) : product.rounded(2);
    }
    return s;
}

// The registration of one label, with registration's own steps (ItemRegistration befriends it).
class ScaleLabelRegistration {
public:
    ScaleLabelRegistration(Context& ctx, ABERTO& sale) : ctx_(ctx), s_(sale), r_(sale.registration) {}
    void run();

private:
    bool labelChecks(const std::string& label);
    void notFound();
    void sell(ProductRow row, const std::string& label);
    void end() { r_.endSelected(); }

    Context& ctx_;
    ABERTO& s_;
    ItemRegistration& r_;
    std::string formedCode_;  // the code of a label of amount 0 in the journal
};

void ScaleLabelRegistration::run() {
    r_.variant_ = ItemRegistration::Variant::Ordinary;  // its voice prompts need only sounds on
    auto& box = s_.textBox("Text1", 0);
    const std::string label = box.text();
    const int64_t digits = ctx_.SETUP1.integer(S1::LABEL_PRODUCT_DIGITS);
    // What no label can be sells nothing and says why.
    if (label.find_first_not_of("0123456789") != std::string::npos || digits < 1 || digits > 6) {
        s_.showStatus(digits < 1 || digits > 6 ? label_text::DIGITOS_INVALIDOS : label_text::ETIQUETA_INVALIDA);
        box.setText(label_text::COD_ERRADO);
        return end();
    }
    if (s_.CUPOM_STATUS == cupom::LIVRE) r_.openSale();
    if (!ctx_.SETUP2.is(S2::CODE_ENTRY_MODE, "P") && !labelChecks(label)) return;

    // The product by its number, through the index of record columns 1-12.
    const uint64_t number = uint64_t(plat::ValInt(plat::Mid(label, 2, digits)));
    const ProductRow row = s_.productBase.first(number, CodeColumns::First12);
    if (row == 0) return notFound();
    const ProductRecord record = s_.productBase.record(row);
    ItemRegistration::Entry e;
    if (ctx_.SETUP1.is(S1::SPECIAL_NEEDS_SUPERVISOR) && record.special() && !r_.specialProduct(e, record, false)) return;
    sell(row, label);
}

// The check digit (unless SETUP1[13] is "N"), the label code and the code formed from it.
bool ScaleLabelRegistration::labelChecks(const std::string& label) {
    auto& box = s_.textBox("Text1", 0);
    const std::string typedDigit = plat::Right(label, 1);
    const bool checked = !ctx_.SETUP1.is(S1::CHECK_LABEL_DIGIT, "N");
    if (checked && plat::ValInt(DIGITOVERIFICADOR(plat::Left(label, 12))) != plat::ValInt(typedDigit)) {
        box.setText(label_text::COD_ERRADO);
        end();
        return false;
    }
    const std::string labelCode = plat::Left(label, 12) + typedDigit;
    s_.ULTIMO_PRODUTO = labelCode;
    const std::string formed = checked ? plat::Mid(labelCode, 2, ctx_.SETUP1.integer(S1::LABEL_PRODUCT_DIGITS))
                                       : plat::Mid(labelCode, 2, 4) + DIGITOVERIFICADOR(plat::Mid(labelCode, 2, 4));
    formedCode_ = plat::Format(plat::ValInt(formed), "0000000000000");
    return true;
}

// Step 9: the label's product is not in the base; the policy of SETUP1[15].
void ScaleLabelRegistration::notFound() {
    auto& box = s_.textBox("Text1", 0);
    s_.setLetreiro(item_text::INEXISTENTE_TRAVADO);
    const std::string policy = ctx_.SETUP1.text(S1::UNKNOWN_CODE_POLICY);
    if (policy == "S" || policy == "O") {
        if (policy == "S") {
            r_.supervisorUntilAuthorised("Produto Inexistente", false);
        } else {
            box.setText("");
            r_.operatorUntilIdentified();
        }
        s_.setLetreiro(item_text::PODE_CONTINUAR);
        box.setText("");
        r_.voice("PODE_CONTINUAR.WAV");
    } else {
        s_.setLetreiro("");
        box.setText(item_text::INEXISTENTE);
    }
    end();
}

void ScaleLabelRegistration::sell(ProductRow row, const std::string& label) {
    auto& box = s_.textBox("Text1", 0);
    const ProductRecord record = s_.productBase.record(row);
    s_.itemSearch.inProgress = true;

    const Amount amount = Amount::fromCents(plat::ValInt(plat::Mid(label, 8, 5)));
    const Amount unitPrice = record.price();
    const LabelSale values = labelSale(amount, unitPrice, ctx_.SETUP2.is(S2::LABEL_TOTAL_ROUNDED, "A"));

    // The weight on the label checked on the checkout scale.
    if (ctx_.SETUP2.integer(S2::LABEL_WEIGHT_TOLERANCE) > 0 && plat::UCase(record.unit()) != "UK" &&
        !ctx_.form<CONFERE>().check(s_, values.quantity)) {
        s_.showStatus(label_text::PESO_DIFERENTE);
        r_.voice("o_peso_e_muito_diferente.WAV");
        return end();
    }

    ItemRegistration::Entry e;
    e.code = record.code();
    e.unit = record.unit();
    e.taxCode = record.taxCode();
    e.description = record.description();
    e.description20 = plat::PadRight(e.description, 20);
    e.unitPrice = unitPrice;
    e.quantity = values.quantity;
    e.itemTotal = values.total;
    s_.showStatus(e.description);
    box.setText(s_.PREFIXO_VALOR + plat::Format(e.itemTotal, "0.00"));
    if (plat::Trim(e.description20).empty()) {
        box.setText("");
        return end();
    }
    if (unitPrice == Amount{}) return r_.refuse(ItemRegistration::Refusal::NoPrice, e);
    // Out of paper: nothing of the item is registered, as for any other item.
    if (s_.printQueue.outOfPaper()) {
        s_.showStatus(item_text::SEM_PAPEL);
        playConfiguredSound(ctx_, S1::ERROR_SOUND);
        s_.printQueue.setOutOfPaper(false);
        s_.showTotal();
        return end();
    }

    r_.lastItemTotal = e.itemTotal;
    e.grossTotal = e.itemTotal;
    s_.printQueue.add(printQueueLine(e.code, e.description20, e.taxCode, e.unit, e.unitPrice, e.quantity), e.itemTotal);
    s_.printQueue.VENDER();
    playConfiguredSound(ctx_, S1::ITEM_SOUND);
    OpenSale& sale = s_.openSale;
    const SaleItem& sold = sale.registerItem(
        r_.saleItem(e, record),
        {itemLine(sale.itemCount() + 1, e.code, e.description20, e.taxCode,
                  approximateTax(e.quantity, e.unitPrice, record.approxTaxRate())),
         quantityLine(e.quantity, e.unitPrice, e.itemTotal)});
    s_.timer("Timer5").setEnabled(true);
    auto& items = s_.listBox("List1");
    items.setListIndex(items.listCount() - 1);

    // The journal record of a label.
    if (sale.start().empty() || sale.coupon() == 0)
        sale.takeMissing(plat::ValInt(plat::LER_INI("COO", "CUPOM", s_.sync.nfceCounterFile)) + 1,
                         plat::Format(ctx_.clock.now(), "dd/mm/yyyy hh:mm:ss"));
    journal::ItemSale item;
    item.code = sold.quantity > Amount{} ? sold.code : formedCode_;
    item.unitPrice = sold.unitPrice;
    item.quantity = sold.quantity;
    item.total = sold.total;
    item.description = sold.description;
    item.packageQuantity = record.packageFactor() * sold.quantity;
    JournalWrite written = GRAVA_VENDAS(ctx_);
    if (written) written = writeToJournal(ctx_, journal::scaleLabelItemRecord(sale.ref(), item));
    if (!written) s_.showStatus(written.warning);

    s_.showTotal();
    end();
    r_.recoveryCopy.write(sale.lines(), sale.itemCount(), sale.total(), sale.taxAccumulator());
    closeJournalChannel(ctx_);
    s_.itemSearch.inProgress = false;
}

void PROCURAR_ETIQUETA_DE_BALANCA(Context& ctx, ABERTO& sale) { ScaleLabelRegistration(ctx, sale).run(); }

}  // namespace till
