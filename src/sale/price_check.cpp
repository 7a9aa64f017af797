/*
 * Runs the price-check screens: a scanned code in the first box is padded, looked up in the
 * server's product base through the shared index, and the result is shown as a description with a
 * price, a "not found" or "no price" text, or a results grid. Enter starts the search. Timer2 then
 * puts the screen back to idle: after one tick, or after two when a grid is shown. The
 * codeSelected_ flag makes the first key typed after a search or focus replace the old code. The
 * variants differ only in escape and in closesAfterSearch.
 */
#include "sale/price_check.h"

#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/text.h"
#include "sale/price_check_index.h"
#include "core/setup_index.h"
#include "startup/sounds.h"
#include "ui/keys.h"

namespace till {

namespace files = plat::files;

namespace {
// Minimum number of grid rows; a search with more matches enlarges the grid.
constexpr int kResultRows = 10;
}

std::string serverProductBase(const Context& ctx) { return ctx.SETUP2.text(S2::PICTURE_FOLDER) + "BASEPDV.TXT"; }

std::vector<PriceCheckMatch> priceCheckMatches(std::string_view path, std::string_view typedCode) {
    std::string key = plat::Trim(typedCode);
    // Only an all-digit code shorter than 13 is padded: "12345" becomes "0000000012345"; 13 or
    // more digits, or any other text, stay as typed.
    if (!key.empty() && key.find_first_not_of("0123456789") == std::string::npos && key.size() < 13)
        key.insert(0, 13 - key.size(), '0');
    // The index keys are the file's Windows-1252 bytes, so the key must be converted before the
    // look-up.
    key = plat::utf8ToCp1252(key);
    if (key.empty()) return {};
    // The screens scan one code after another: the base is indexed once and kept while its
    // file stays the same.
    return sharedPriceCheckIndex().matches(path, key);
}

PriceCheckForm::PriceCheckForm(Context& ctx, std::string name, bool closedTill)
    : ui::Form(ctx.ui, std::move(name)), ctx_(ctx), closedTill_(closedTill) {
    setCaption("CONSULTA DE PREÇO");
    controlBox = false;
    fixedBorder = true;
    setBackColor(ui::colors::White);
    move(1200, 1200, 9600, 6600);

    auto& label = add<ui::Label>("Label1");
    label.setFontSize(18);
    label.setFontBold(true);
    label.setAlignment(ui::Align::Center);
    label.setBackColor(ui::colors::White);
    label.setForeColor(ui::colors::DarkBlue);
    label.move(360, 360, 8880, 900);

    auto& code = add<ui::TextBox>("Text1");
    code.setFontSize(24);
    code.setFontBold(true);
    code.setAlignment(ui::Align::Center);
    code.move(1800, 1500, 6000, 660);
    code.setTabIndex(0);
    // Text1 is the only tab stop: the price box and the grid are excluded from tabbing.
    code.onKeyDown = [this](int& keyCode, int shift) { Text1_KeyDown(keyCode, shift); };
    code.onKeyPress = [this](int& keyAscii) { Text1_KeyPress(keyAscii); };
    // The Shift+Tab sent after a search comes back to this box (the only tab stop): its text is
    // selected again, as whenever it gets the focus.
    code.onKeyUp = [this](int& keyCode, int) {
        if (keyCode == ui::vk::Tab) selectCode();
    };
    code.onGotFocus = [this] { selectCode(); };

    auto& price = add<ui::TextBox>("Text2");
    price.setFontSize(24);
    price.setFontBold(true);
    price.setAlignment(ui::Align::Center);
    price.setForeColor(ui::colors::Red);
    price.locked = true;
    price.setTabStop(false);
    price.move(1800, 2400, 6000, 660);

    auto& grid = add<ui::Grid>("GRID1");
    grid.setMaxCols(2);
    grid.setMaxRows(kResultRows);
    grid.setColWidth(1, 40);
    grid.setColWidth(2, 14);
    grid.setFontSize(12);
    grid.editable = false;
    grid.setTabStop(false);
    // The grid stays hidden until a search finds more than one match.
    grid.setVisible(false);
    grid.move(360, 3300, 8880, 2880);

    auto& timer = add<ui::Timer>("Timer2");
    timer.setInterval(kClearInterval);
    // Search starts the timer; any typed key stops it again.
    timer.setEnabled(false);
    timer.onTimer = [this] { Timer2_Timer(); };
}

void PriceCheckForm::onActivate() {
    // PESQ_FECH leaves the grid of its last search showing.
    if (!closedTill_) grid("GRID1").setVisible(false);
    textBox("Text1").setText("");
    textBox("Text2").setText("");
    const std::string folder = ctx_.SETUP2.text(S2::PICTURE_FOLDER);
    const std::string own = plat::Trim(ctx_.SETUP1.text(S1::PRICE_CHECK_PICTURE));
    // A picture that cannot be read leaves the one before.
    if (!own.empty() && files::isFile(folder + own)) setPicture(folder + own);
    const bool plain = closedTill_ || ctx_.SETUP2.is(S2::NO_FISCAL_PRINTER, "N");
    // With pictureSet 2 and plain true this is the folder followed by "PESQ02P.JPG"; when the file
    // is missing the picture set just before it stays.
    const std::string picture = folder + "PESQ0" + std::to_string(ctx_.pictureSet) + (plain ? "P" : "") + ".JPG";
    if (files::isFile(picture)) setPicture(picture);
    label("Label1").setText(kIdleText);
    textBox("Text1").setFocus();
    selectCode();
}

// Only the flag is set: the first key press then clears the box instead of appending.
void PriceCheckForm::selectCode() { codeSelected_ = true; }

std::string PriceCheckForm::valuePrefix() const { return ctx_.SETUP1.text(S1::VALUE_PREFIX) + " "; }

void PriceCheckForm::showIdle() {
    textBox("Text1").setText("");
    textBox("Text2").setText("");
    label("Label1").setText(kIdleText);
    codeSelected_ = false;
}

void PriceCheckForm::Text1_KeyDown(int& keyCode, int shift) {
    auto& code = textBox("Text1");
    switch (keyCode) {
    case ui::vk::Escape:
        escape();
        break;
    case ui::vk::Return:
        // Enter on an empty box does nothing.
        if (code.text().empty()) break;
        // The queued Shift+Tab comes back to Text1, whose key-up handler marks the new text as
        // selected.
        ctx_.ui.sendKeys("+{TAB}");
        search();
        break;
    case ui::vk::Left:
    case ui::vk::Right:
    case ui::vk::Home:
    case ui::vk::End:
        // Moving the caret means the operator is editing, so typing no longer replaces the text.
        codeSelected_ = false;
        break;
    default:
        break;
    }
}

void PriceCheckForm::Text1_KeyPress(int& keyAscii) {
    // Control characters other than Backspace neither stop the timer nor clear the box.
    if (keyAscii != 8 && keyAscii < 32) return;
    timer("Timer2").setEnabled(false);
    if (!codeSelected_) return;
    // Typing over the selected text replaces it.
    codeSelected_ = false;
    textBox("Text1").setText("");
    // The box is already empty, so the Backspace itself is swallowed.
    if (keyAscii == 8) keyAscii = 0;
}

void PriceCheckForm::search() {
    auto& code = textBox("Text1");
    auto& price = textBox("Text2");
    auto& grid = this->grid("GRID1");
    const std::string typed = code.text();
    // A typed code starting "99999" is removed from the box before the search.
    if (plat::Left(typed, 5) == "99999") code.setText("");
    price.setText("");
    label("Label1").setText("");
    codeSelected_ = false;

    const auto matches = priceCheckMatches(serverProductBase(ctx_), typed);
    auto priceText = [](int64_t cents) { return plat::Format(plat::Amount::fromCents(cents), "0.00"); };
    resultRows_ = 0;
    // The "INEXISTENTE " text is left selected, so the next scan replaces it.
    if (matches.empty()) {
        code.setText("INEXISTENTE ");
        selectCode();
        playVoicePrompt(ctx_, "PRODUTO_INEXISTENTE.WAV");
    } else if (matches.size() == 1) {
        label("Label1").setText(matches.front().description);
        // A zero price shows "SEM PREÇO" in the code box and leaves the price box empty.
        if (matches.front().priceCents == 0) code.setText("SEM PREÇO");
        else price.setText(valuePrefix() + priceText(matches.front().priceCents));
    } else {
        grid.clear();
        // At least 10 rows, at most 100000: 3 matches keep 10 rows, 25 matches give 25.
        grid.setMaxRows(std::max<int>(kResultRows, int(std::min<size_t>(matches.size(), 100000))));
        grid.setVisible(true);
        int row = 0;
        for (const auto& m : matches) {
            if (++row > grid.maxRows()) break;
            grid.setCell(row, 1, m.description);
            grid.setCell(row, 2, m.priceCents == 0 ? "SEM PREÇO" : priceText(m.priceCents));
        }
        resultRows_ = row;
    }

    // The 5-second sleep blocks the screen before it hides.
    if (closesAfterSearch()) {
        ctx_.clock.sleepMs(kSaleStayMs);
        hide();
    } else {
        code.setFocus();
        selectCode();
    }
    ticks_ = 0;
    auto& timer = this->timer("Timer2");
    timer.setInterval(kClearInterval);
    timer.setEnabled(true);
}

void PriceCheckForm::Timer2_Timer() {
    if (resultRows_ > 0) {
        // With a grid, the first 2-second tick is skipped and the screen clears at the second;
        // without one it clears at the first.
        if (++ticks_ < 2) return;
        grid("GRID1").setVisible(false);
        resultRows_ = 0;
    }
    showIdle();
    timer("Timer2").setEnabled(false);
}

// ---- PESQUISA

PESQUISA::PESQUISA(Context& ctx) : PriceCheckForm(ctx, "PESQUISA", false) {}

void PESQUISA::escape() {
    // Esc hides the form rather than unloading it, and writes "0" only while showPriceCheck has
    // set the pointer.
    if (ULTIMO_PRODUTO) *ULTIMO_PRODUTO = "0";
    hide();
}

bool PESQUISA::closesAfterSearch() const {
    return saleOpen && ctx_.SETUP1.is(S1::PRICE_CHECK_NEEDS_SUPERVISOR);
}

void showPriceCheck(Context& ctx, std::string& ULTIMO_PRODUTO, bool saleOpen) {
    auto& form = ctx.form<PESQUISA>();
    form.ULTIMO_PRODUTO = &ULTIMO_PRODUTO;
    form.saleOpen = saleOpen;
    form.showModal();
    // The pointer is cleared once the modal showing returns, so a later Esc cannot write through a
    // reference that is no longer valid.
    form.ULTIMO_PRODUTO = nullptr;
}

}  // namespace till
