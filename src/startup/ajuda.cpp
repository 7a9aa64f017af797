/*
 * Builds the help window, a 12-row, 4-column read-only grid of key labels and actions with a Sair
 * button. On each load, fillGrid clears the grid and refills it from the key map file, then
 * applies the setup overrides. Any key in the grid except Alt closes the window, and so does the
 * cancel button.
 */
#include "startup/ajuda.h"

#include "platform/files.h"
#include "platform/text.h"
#include "startup/key_map.h"
#include "core/setup_index.h"
#include "ui/keys.h"

namespace till {

Ajuda::Ajuda(Context& ctx) : ui::Form(ctx.ui, "Ajuda"), ctx_(ctx) {
    setCaption("Ajuda do PDV Trivano  2000");
    controlBox = false;
    fixedBorder = true;
    move(0, 0, 9660, 6000);

    auto& heading = add<ui::Label>("Label1");
    heading.setText("FUNÇÕES DAS TECLAS   (ESC-SAI)");
    heading.setBackColor(ui::colors::Green);
    heading.setForeColor(ui::colors::White);
    heading.setFontSize(14);
    heading.setFontBold(true);
    heading.setAlignment(ui::Align::Center);
    heading.move(120, 120, 9360, 420);

    auto& grid = add<ui::Grid>("grid1");
    grid.setMaxCols(4);
    grid.setMaxRows(12);
    grid.editable = false;
    grid.setCell(0, 1, "Tecla");
    grid.setCell(0, 2, "Função");
    grid.setCell(0, 3, "Tecla");
    grid.setCell(0, 4, "Função");
    // Odd columns hold key labels and are 12 wide. Even columns hold actions and are 22 wide.
    for (int c = 1; c <= 4; ++c) grid.setColWidth(c, c % 2 ? 12 : 22);
    grid.setFontSize(10);
    grid.move(120, 660, 9360, 4200);
    grid.setTabIndex(0);
    // Any key but Alt itself closes the help.
    grid.onKeyDown = [this](int& keyCode, int shift) {
        if (keyCode != ui::vk::Menu) close();
    };

    auto& sair = add<ui::Button>("Command1");
    sair.setText("&Sair");
    sair.move(7920, 4980, 1560, 420);
    sair.isCancel = true;
    sair.setTabIndex(1);
    sair.onClick = [this] { close(); };

    auto& note = add<ui::Label>("Label2");
    note.setText("Em produção, apagar arquivos C:\\VARELO\\DADOS\\SERVICO.TXT e C:\\VARELO\\DADOS\\EMSERVICO.TXT");
    note.setFontSize(8);
    note.move(120, 4980, 7680, 600);
}

void Ajuda::onLoad() { fillGrid(); }

void Ajuda::close() { unload(); }

void Ajuda::fillGrid() {
    auto& grid = this->grid("grid1");
    // Every cell is cleared first, so lines from an earlier load do not stay when the file is
    // shorter or missing.
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 4; ++c) grid.setCell(r, c, "");
    auto lines = plat::files::readLines(kKeyMapFile);
    if (lines) {
        int row = 0, pair = 0;
        for (const auto& line : *lines) {
            // Lines 1-12 fill the first pair, 13-24 the second; a 25th starts the second again.
            if (row == 12) { row = 0; pair = 1; }
            ++row;
            const KeyBinding b = parseKeyMapLine(line);
            grid.setCell(row, pair * 2 + 1, b.label);
            grid.setCell(row, pair * 2 + 2, b.action);
        }
    }
    // Row 7's action is blanked when the manager notice is off. In the default map, the seventh
    // line is the PRINT SCREEN key.
    if (ctx_.SETUP1.integer(S1::CALL_MANAGER_NOTICE) == 0) grid.setCell(7, 2, "");
    if (!ctx_.SETUP2.is(S2::SCALE_KEY)) {
        // Row 9 of the second pair holds the map's 21st line, which is F12 in the default map. The
        // setup text replaces it.
        grid.setCell(9, 3, "Balança");
        grid.setCell(9, 4, "automática");
    }
    if (ctx_.SETUP1.is(S1::ENTER_REPEATS_ITEM)) {
        // Row 10 of the second pair holds the 22nd line, which the default map leaves empty.
        grid.setCell(10, 3, "ENTER repete");
        grid.setCell(10, 4, "último produto");
    }
}

}  // namespace till
