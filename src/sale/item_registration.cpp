// Item registration, the first half: the entry parsed, the product found and chosen.
#include "sale/item_registration.h"

#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/ean13.h"
#include "sale/especial.h"
#include "sale/item_entry.h"
#include "sale/item_lines.h"
#include "sale/product_list.h"
#include "startup/setup_index.h"
#include "startup/sounds.h"

namespace till {

using plat::Amount;

namespace {

// The numeric value of the box is 0. An entry "quantity*code" with a code is not: its quantity
// part is judged by itself (a quantity of 0 only blanks the quantity).
// Unit-price mode (after a direct weighing the box asks "PREÇO UNITÁRIO"): "weight*price", the
// price typed with its decimal point (a code never has one). The item is the product the store
// sells by any quantity, SETUP1[47], at the price typed.
bool unitPriceEntry(const Context& ctx, const std::string& text) {
    const long star = plat::InStr(text, "*");
    return ctx.SETUP2.is(S2::CODE_ENTRY_MODE, "P") && star > 0 && plat::InStr(plat::Mid(text, star + 1), ".") > 0;
}

bool zeroEntry(const std::string& text) {
    if (plat::ValAmount(text) != Amount{}) return false;
    const long star = plat::InStr(text, "*");
    return !(star > 0 && plat::ValInt(plat::Mid(text, star + 1)) != 0);
}

}  // namespace

ItemRegistration::ItemRegistration(Context& ctx, ABERTO& screen) : ctx_(ctx), screen_(screen) {}

void ItemRegistration::PROCURAR_2() { registerItem(Variant::Ordinary); }
void ItemRegistration::PROCURAR_3() { registerItem(Variant::Club); }

void ItemRegistration::registerItem(Variant variant) {
    variant_ = variant;
    // The print queue waits while an item is registered, and is served again at its end.
    auto& timer5 = screen_.timer("Timer5");
    timer5.setEnabled(false);
    // Whatever way the registration ends, the queue is served again and Enter taken again.
    struct AtTheEnd {
        ui::Timer& timer;
        bool& inProgress;
        ~AtTheEnd() {
            timer.setEnabled(true);
            inProgress = false;
        }
    } atTheEnd{timer5, screen_.itemSearch.inProgress};

    Entry e;
    if (!parseEntry(e)) return;
    if (!choose(e)) return;
    sell(e);
}

// Steps 2 to 11: the entry parsed (code, quantity, in-store codes) and its first look-up; then the
// main search. False when the registration ended (refused, handed over, or nothing to sell).
bool ItemRegistration::parseEntry(Entry& e) {
    auto& box = screen_.textBox("Text1", 0);
    const ProductBase& base = screen_.productBase;
    for (;;) {
        if (zeroEntry(box.text())) {
            refuse(Refusal::NotFound, e);
            return false;
        }
        e.indexRow = VerificarPesavel(ctx_, base, box.text());
        // A scale label: 13 characters beginning with "2", not an in-store code.
        if (e.indexRow == 0 && plat::Len(box.text()) == 13 && plat::Left(box.text(), 1) == "2") {
            SaleScreenCalls::run(screen_.calls.PROCURAR_ETIQUETA_DE_BALANCA);
            return false;
        }
        if (screen_.CUPOM_STATUS == cupom::LIVRE) openSale();
        // A quantity times an in-store label: the product number inside becomes the code. Goods
        // sold by weight cannot be multiplied; their label goes to the scale-label registration.
        const long star = plat::InStr(box.text(), "*");
        const std::string label = star > 0 ? plat::Mid(box.text(), star + 1) : "";
        if (e.indexRow != 0 || plat::Len(label) != 13 || plat::Left(label, 1) != "2") break;
        const int64_t digits = ctx_.SETUP1.integer(S1::LABEL_PRODUCT_DIGITS);
        const std::string number = std::to_string(plat::ValInt(plat::Mid(label, 2, digits)));
        const std::string code = number + DIGITOVERIFICADOR(number);
        box.setText(plat::Left(box.text(), star) + code);
        bool weighed = false;
        for (ProductRow row : base.find(uint64_t(plat::ValInt(code))))
            weighed = weighed || labelQuantityRefused(base.record(row).unit());
        if (!weighed) break;
        box.setText(label);
        voice("IMPOSSIVELMULTIPLICAR.WAV");
    }

    // The code, as a number (64-bit: a 13-digit EAN is far beyond 32 bits).
    const long star = plat::InStr(box.text(), "*");
    e.codeValue = plat::ValInt(star > 0 ? plat::Mid(box.text(), star + 1) : box.text());
    e.unitPriceTyped = unitPriceEntry(ctx_, box.text());
    if (e.unitPriceTyped) e.codeValue = ctx_.SETUP1.integer(S1::DECIMAL_QUANTITY_CODE);

    // First look-up: the first row of that code (or the in-store code's own row).
    const CodeColumns columns = codeColumnsFor(ctx_.SETUP0);
    if (e.indexRow == 0) {
        e.firstRow = e.codeValue > 0 ? base.first(uint64_t(e.codeValue), columns) : 0;
        if (e.firstRow != 0 && columns == CodeColumns::First12)
            box.setText(box.text() + plat::Mid(base.record(e.firstRow).code(), 13, 1));
    } else if (int64_t(base.record(e.indexRow).codeValue()) == e.codeValue) {
        e.firstRow = e.indexRow;
    }
    if (e.firstRow != 0) {
        const ProductRecord record = base.record(e.firstRow);
        e.firstUnit = plat::UCase(record.unit());
        screen_.LETREIRO = record.trimmed(layout::ITEM_DESCRIPTION);
        if (ctx_.SETUP1.is(S1::SPECIAL_NEEDS_SUPERVISOR) && record.special() && !specialProduct(e, record, true))
            return false;
    }

    if (!weigh(e)) return false;

    if (plat::InStr(box.text(), "*") > 0) {
        long p = plat::InStr(box.text(), "*");
        if (!fractionalUnit(e.firstUnit)) {
            if (!ctx_.SETUP0.is(S0::NO_SHARED_CODE_CHOICE) && e.codeValue == 17) {
                // An amount of money sold as the quantity of a product priced 1.00.
                const Amount amount = plat::ValAmount(plat::Left(box.text(), p - 1)).truncated(2);
                box.setText(plat::Trim(plainNumber(amount)) + plat::Mid(box.text(), p));
                p = plat::InStr(box.text(), "*");
            } else if (!quantityLimit(e, plat::ValAmount(plat::Left(box.text(), p - 1)))) {
                return false;
            }
        }
        e.quantity = plat::ValAmount(plat::Left(box.text(), p - 1));
        if (e.quantity <= Amount{}) {
            box.setText(plat::Space(p - 1) + plat::Mid(box.text(), p));
            box.setFocus();
            return false;
        }
        e.typedValue = plat::ValAmount(plat::Mid(box.text(), p + 1));
        if (quote.itemCounter > 0) {
            e.typedValue = quote.prices[quote.itemCounter];
            quote.itemCounter = 0;
        }
        e.quantityText = quantityText(e.quantity);
        e.codeText = e.unitPriceTyped ? std::to_string(e.codeValue) : plat::Mid(box.text(), p + 1);
        e.searchValue = plat::ValInt(e.codeText);
    } else {
        e.codeText = plat::Trim(box.text());
        if (ctx_.SETUP2.is(S2::CODE_ENTRY_MODE, "C")) {
            e.codeText = plat::Left(plat::Format(plat::ValInt(box.text()), "0000000000000"), 13);
            e.searchValue = plat::ValInt(e.codeText);
            screen_.ULTIMO_PRODUTO = e.codeText;
        } else {
            e.searchValue = e.firstRow != 0 ? int64_t(base.record(e.firstRow).codeValue()) : 0;
        }
    }

    return mainSearch(e);
}

// Step 12: every product of the search value, in list order, into the choice grid.
bool ItemRegistration::mainSearch(Entry& e) {
    const ProductBase& base = screen_.productBase;
    auto& choice = ctx_.form<ESPECIAL>();
    choice.clearChoices();
    if (e.searchValue > 0) {
        for (ProductRow row : base.find(uint64_t(e.searchValue))) {
            const ProductRecord record = base.record(row);
            if (!e.specialAsked && ctx_.SETUP1.is(S1::SPECIAL_NEEDS_SUPERVISOR) && record.special() &&
                !specialProduct(e, record, false))
                return false;
            screen_.ULTIMO_PRODUTO = std::to_string(e.searchValue);
            screen_.itemSearch.inProgress = true;
            if (wholeUnit(record.unit()) && hasFraction(e.quantity) &&
                e.codeValue != ctx_.SETUP1.integer(S1::DECIMAL_QUANTITY_CODE)) {
                refuse(Refusal::WrongQuantity, e);
                return false;
            }
            choice.addChoice(record, row);
            chosenRow = row;
        }
    }
    if (choice.choices() == 0) {
        refuse(Refusal::NotFound, e);
        return false;
    }
    return true;
}

// Step 9: a weighable product weighed on the attached scale when the scale key is off.
bool ItemRegistration::weigh(Entry& e) {
    if (!ctx_.SETUP2.is(S2::SCALE_KEY, "N") || screen_.NOME_DA_ACAO == "DESCONTO ITEM" || !weighableUnit(e.firstUnit))
        return true;
    auto& box = screen_.textBox("Text1", 0);
    const ProductRecord record = screen_.productBase.record(e.firstRow);
    screen_.setLetreiro(record.trimmed(layout::ITEM_DESCRIPTION) + " na balança");
    const std::string saved = box.text();
    box.setText("");
    do {
        scaleRetry = false;
        SaleScreenCalls::run(screen_.calls.balanca);
    } while (scaleRetry && screen_.calls.balanca);
    const std::string weight = plat::Trim(box.text());
    if (weight.empty() || weight == "*") {
        box.setText("");
        endSelected();
        return false;
    }
    box.setText(box.text() + plat::Right(std::string(13, '0') + saved, 13));
    return true;
}

// Step 13: the choice among products that share the code.
bool ItemRegistration::choose(Entry& e) {
    auto& choice = ctx_.form<ESPECIAL>();
    if (!ctx_.SETUP0.is(S0::NO_SHARED_CODE_CHOICE) && choice.choices() >= 2) {
        if (quote.description.empty()) {
            playConfiguredSound(ctx_, S1::ATTENTION_SOUND);
            choice.blocking = ESPECIAL::NotTouched;
            choice.chosenRow = 0;
            choice.showModal();
            chosenRow = choice.chosenRow;
        }
        screen_.itemSearch.inProgress = false;
    }
    const int blocking = choice.blocking;
    choice.clearChoices();
    choice.unload();
    if (chosenRow == 0) {
        if (blocking == ESPECIAL::Blocked) {
            supervisorUntilAuthorised("VENDA BLOQUEADA", false);
            screen_.setLetreiro(item_text::PODE_CONTINUAR);
            voice("PODE_CONTINUAR.WAV");
            endSelected();
            return false;
        }
        refuse(Refusal::NotFound, e);
        return false;
    }
    e.packageQuantity = screen_.productBase.record(chosenRow).packageFactor();
    return true;
}

}  // namespace till
