// Item registration, the first half: the entry parsed, the product found and chosen.
#include "sale/item_registration.h"

#include "platform/number_bounds.h"
#include "platform/text.h"
#include "sale/aberto.h"
#include "sale/ean13.h"
#include "sale/especial.h"
#include "sale/item_entry.h"
#include "sale/item_lines.h"
#include "sale/product_list.h"
#include "core/setup_index.h"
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
    // The entry is worked on here; the box shows it before anything else may look at the screen.
    e.text = screen_.textBox("Text1", 0).text();
    const ProductBase& base = screen_.productBase;
    for (;;) {
        if (zeroEntry(e.text)) {
            showEntry(e);
            refuse(Refusal::NotFound, e);
            return false;
        }
        e.indexRow = VerificarPesavel(ctx_, base, e.text);
        // A scale label: 13 characters beginning with "2", not an in-store code.
        if (e.indexRow == 0 && plat::Len(e.text) == 13 && plat::Left(e.text, 1) == "2") {
            showEntry(e);
            SaleScreenCalls::run(screen_.calls.PROCURAR_ETIQUETA_DE_BALANCA);
            return false;
        }
        if (screen_.CUPOM_STATUS == cupom::LIVRE) {
            showEntry(e);
            openSale();
        }
        // A quantity times an in-store label: the product number inside becomes the code. Goods
        // sold by weight cannot be multiplied; their label goes to the scale-label registration.
        const long star = plat::InStr(e.text, "*");
        const std::string label = star > 0 ? plat::Mid(e.text, star + 1) : "";
        if (e.indexRow != 0 || plat::Len(label) != 13 || plat::Left(label, 1) != "2") break;
        const int64_t digits = ctx_.SETUP1.integer(S1::LABEL_PRODUCT_DIGITS);
        const std::string number = std::to_string(plat::ValInt(plat::Mid(label, 2, digits)));
        const std::string code = number + DIGITOVERIFICADOR(number);
        e.text = plat::Left(e.text, star) + code;
        bool weighed = false;
        for (ProductRow row : base.find(uint64_t(plat::ValInt(code))))
            weighed = weighed || labelQuantityRefused(base.record(row).unit());
        if (!weighed) break;
        e.text = label;
        showEntry(e);
        voice("IMPOSSIVELMULTIPLICAR.WAV");
    }

    // The code, as a number (64-bit: a 13-digit EAN is far beyond 32 bits).
    const long star = plat::InStr(e.text, "*");
    e.codeValue = plat::ValInt(star > 0 ? plat::Mid(e.text, star + 1) : e.text);
    e.unitPriceTyped = unitPriceEntry(ctx_, e.text);
    if (e.unitPriceTyped) e.codeValue = ctx_.SETUP1.integer(S1::DECIMAL_QUANTITY_CODE);

    // First look-up: the first row of that code (or the in-store code's own row).
    const CodeColumns columns = codeColumnsFor(ctx_.SETUP0);
    if (e.indexRow == 0) {
        e.firstRow = e.codeValue > 0 ? base.first(uint64_t(e.codeValue), columns) : 0;
        if (e.firstRow != 0 && columns == CodeColumns::First12) e.text += plat::Mid(base.record(e.firstRow).code(), 13, 1);
    } else if (int64_t(base.record(e.indexRow).codeValue()) == e.codeValue) {
        e.firstRow = e.indexRow;
    }
    if (e.firstRow != 0) {
        const ProductRecord record = base.record(e.firstRow);
        e.firstUnit = plat::UCase(record.unit());
        screen_.LETREIRO = record.trimmed(layout::ITEM_DESCRIPTION);
        if (ctx_.SETUP1.is(S1::SPECIAL_NEEDS_SUPERVISOR) && record.special()) {
            showEntry(e);
            if (!specialProduct(e, record, true)) return false;
        }
    }

    if (!weigh(e)) return false;

    if (plat::InStr(e.text, "*") > 0) {
        long p = plat::InStr(e.text, "*");
        // A quantity wider than its field on the item list is wrong, whatever the unit.
        if (plat::ValAmount(plat::Left(e.text, p - 1)) > plat::bounds::kLargestQuantity) {
            showEntry(e);
            refuse(Refusal::WrongQuantity, e);
            return false;
        }
        if (!fractionalUnit(e.firstUnit)) {
            if (!ctx_.SETUP0.is(S0::NO_SHARED_CODE_CHOICE) && e.codeValue == 17) {
                // An amount of money sold as the quantity of a product priced 1.00.
                const Amount amount = plat::ValAmount(plat::Left(e.text, p - 1)).truncated(2);
                e.text = plat::Trim(plainNumber(amount)) + plat::Mid(e.text, p);
                p = plat::InStr(e.text, "*");
            } else {
                showEntry(e);
                if (!quantityLimit(e, plat::ValAmount(plat::Left(e.text, p - 1)))) return false;
            }
        }
        e.quantity = plat::ValAmount(plat::Left(e.text, p - 1));
        if (e.quantity <= Amount{}) {
            e.text = plat::Space(p - 1) + plat::Mid(e.text, p);
            showEntry(e);
            screen_.textBox("Text1", 0).setFocus();
            return false;
        }
        e.typedValue = plat::ValAmount(plat::Mid(e.text, p + 1));
        if (quote.itemCounter > 0) {
            e.typedValue = quote.prices[quote.itemCounter];
            quote.itemCounter = 0;
        }
        e.quantityText = quantityText(e.quantity);
        e.codeText = e.unitPriceTyped ? std::to_string(e.codeValue) : plat::Mid(e.text, p + 1);
        e.searchValue = plat::ValInt(e.codeText);
    } else {
        e.codeText = plat::Trim(e.text);
        if (ctx_.SETUP2.is(S2::CODE_ENTRY_MODE, "C")) {
            e.codeText = plat::Left(plat::Format(plat::ValInt(e.text), "0000000000000"), 13);
            e.searchValue = plat::ValInt(e.codeText);
            screen_.ULTIMO_PRODUTO = e.codeText;
        } else {
            e.searchValue = e.firstRow != 0 ? int64_t(base.record(e.firstRow).codeValue()) : 0;
        }
    }

    showEntry(e);
    return mainSearch(e);
}

void ItemRegistration::showEntry(const Entry& e) {
    auto& box = screen_.textBox("Text1", 0);
    if (box.text() != e.text) box.setText(e.text);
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
    // The scale reading (balanca) puts the weight into the empty box.
    auto& box = screen_.textBox("Text1", 0);
    const ProductRecord record = screen_.productBase.record(e.firstRow);
    screen_.setLetreiro(record.trimmed(layout::ITEM_DESCRIPTION) + " na balança");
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
    e.text = box.text() + plat::Right(std::string(13, '0') + e.text, 13);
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
