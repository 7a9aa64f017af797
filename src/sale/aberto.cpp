// The sale screen's controls and their places: the standard layout (800x600) made by the
// constructor, and the large one (1024x768) of AjustarResolucao.
#include "sale/aberto.h"

#include "platform/problems_log.h"
#include "sale/sale_screen_wiring.h"

namespace till {

namespace {

// Colours of the screen.
constexpr ui::Color kScreenBlue = 0x16325C;   // the form behind everything
constexpr ui::Color kStatusBlue = 0x0B1F3A;   // the status line
constexpr ui::Color kTotalGreen = 0x7CFC00;   // the total line's figures
constexpr ui::Color kHintYellow = 0xFFE066;   // hints on the blue
constexpr ui::Color kSoftWhite = 0xDDE6F0;    // small print on the blue

// A control's place and size in twips.
struct Place {
    const char* name;
    int index;
    int left, top, width, height;
};

// The standard layout (the form 12000 x 9000 twips).
constexpr Place kStandard[] = {
    {"Label4", -1, 120, 60, 3600, 300},      {"Label5", -1, 6600, 60, 5280, 300},
    {"Label1", 0, 120, 420, 11760, 645},     {"Label20", -1, 120, 1140, 11760, 300},
    {"Image2", -1, 4560, 0, 1080, 405},  {"Label8", -1, 240, 2040, 5818, 300},
    {"Shape1", -1, 5760, 90, 240, 240},
    {"Label10", -1, 240, 2520, 5818, 300},   {"Text1", 0, 240, 3030, 5818, 585},
    {"Label3", 0, 240, 3720, 5818, 720},     {"Image1", -1, 1140, 4680, 4020, 2010},
    {"List1", -1, 6240, 1980, 5640, 6000},   {"Label2", -1, 240, 7680, 5818, 300},
    {"Label7", -1, 240, 7320, 5818, 300},    {"Label6", -1, 120, 8520, 8160, 240},
    {"Label19", -1, 8400, 8520, 3480, 240},  {"List8", -1, 6240, 1980, 5640, 3600},
    {"GRID_PAGAMENTO", -1, 6240, 1980, 5640, 3000}, {"GRID_PAG_MODALIDADES", -1, 6240, 1980, 5640, 4200},
    {"Image3", -1, 0, 8760, 240, 240},       {"Image4", -1, 240, 8760, 240, 240},
    {"Image6", -1, 11520, 8760, 240, 240},   {"Image7", -1, 11760, 8760, 240, 240},
};

// The large layout (the form 14500 twips wide); the status line, input box and item list are
// where the till has always put them.
constexpr Place kLarge[] = {
    {"Label4", -1, 242, 60, 4200, 330},      {"Label5", -1, 8100, 60, 6150, 330},
    {"Label1", 0, 14, 420, 14500, 645},      {"Label20", -1, 242, 1200, 13883, 330},
    {"Image2", -1, 6700, 0, 1080, 405},  {"Label8", -1, 242, 2040, 5818, 330},
    {"Shape1", -1, 7900, 90, 240, 240},
    {"Label10", -1, 242, 2460, 5818, 330},   {"Text1", 0, 242, 3030, 5818, 585},
    {"Label3", 0, 242, 3780, 5818, 780},     {"Image1", -1, 1121, 5040, 4060, 2030},
    {"List1", -1, 6700, 2610, 7425, 6960},   {"Label2", -1, 242, 9240, 5818, 330},
    {"Label7", -1, 242, 8880, 5818, 330},    {"Label6", -1, 242, 10980, 9800, 270},
    {"Label19", -1, 10300, 10980, 3825, 270}, {"List8", -1, 6700, 2610, 7425, 4200},
    {"GRID_PAGAMENTO", -1, 6700, 2610, 7425, 3600}, {"GRID_PAG_MODALIDADES", -1, 6700, 2610, 7425, 5400},
    {"Image3", -1, 0, 11220, 300, 300},      {"Image4", -1, 300, 11220, 300, 300},
    {"Image6", -1, 13900, 11220, 300, 300},  {"Image7", -1, 14200, 11220, 300, 300},
};

ui::Label& addLabel(ui::Form& f, const char* name, int index, int points, bool bold, ui::Color back, ui::Color fore,
                    ui::Align align = ui::Align::Left) {
    auto& l = f.add<ui::Label>(name, index);
    l.setFontSize(points);
    l.setFontBold(bold);
    l.setBackColor(back);
    l.setForeColor(fore);
    l.setAlignment(align);
    return l;
}

ui::ListBox& addHiddenList(ui::Form& f, const char* name) {
    auto& l = f.add<ui::ListBox>(name);
    l.setVisible(false);
    return l;
}

// Places the controls; a control the form lacks is left out, one that is there is moved.
template <size_t N>
void place(ui::Form& f, const Place (&places)[N]) {
    for (const auto& p : places)
        if (ui::Control* c = f.find(p.name, p.index)) c->move(p.left, p.top, p.width, p.height);
}

}  // namespace

ABERTO::ABERTO(Context& ctx)
    : ui::Form(ctx.ui, "ABERTO"), registration(ctx, *this), printQueue(ctx, *this), ctx_(ctx) {
    maximized = true;
    setBackColor(kScreenBlue);
    buildControls();
    layoutStandard();
    openSale.showOn(&listBox("List1"));
    itemSearch.setLetreiro = [this](const std::string& text) { setLetreiro(text); };
    itemSearch.clubCustomer = [this] { return openSale.clubPrices(); };
    itemSearch.ATUALIZA_SETUP = [this] { ATUALIZA_SETUP(); };
    itemSearch.PROCURAR_2 = [this] { registration.PROCURAR_2(); };
    itemSearch.PROCURAR_3 = [this] { registration.PROCURAR_3(); };
    calls.VENDER = [this] { printQueue.VENDER(); };
    // The parts above the sale bind theirs in one place (app/wiring.cpp).
    if (saleScreenWiring()) saleScreenWiring()(ctx, *this);
    else (void)plat::problems::note("hook not bound: saleScreenWiring");  // the screen's hooks are named below
    itemSearch.STATUS_DO_SERVICO = [this] {
        if (calls.STATUS_DO_SERVICO) calls.STATUS_DO_SERVICO();
    };
    calls.reportUnbound();
}

void ABERTO::buildControls() {
    addLabel(*this, "Label4", -1, 10, true, kScreenBlue, ui::colors::White);  // clock
    addLabel(*this, "Label5", -1, 10, true, kScreenBlue, ui::colors::White, ui::Align::Right);  // operator
    addLabel(*this, "Label1", 0, 24, true, kStatusBlue, ui::colors::White, ui::Align::Center);  // status line
    auto& certificate = addLabel(*this, "Label20", -1, 10, true, ui::colors::Red, ui::colors::White, ui::Align::Center);
    certificate.setVisible(false);

    auto& noLink = add<ui::Picture>("Image2");
    noLink.setText("C:\\VARELO\\DADOS\\SEM_LINK.BMP");
    noLink.setVisible(false);
    // The marker of the training series, switched by the input box's hidden series-99 toggle.
    addLabel(*this, "Shape1", -1, 7, false, ui::colors::Red, ui::colors::Red).setVisible(false);

    auto& employees = addLabel(*this, "Label8", -1, 10, true, kScreenBlue, kHintYellow);
    employees.setText("Tecle a letra F para vender p/funcionário");
    employees.setVisible(false);
    addLabel(*this, "Label10", -1, 10, true, kScreenBlue, kHintYellow).setVisible(false);  // quantity limit

    // The series box: with SETUP2[47] "S" the NFC-e takes its series from it (hidden).
    add<ui::TextBox>("Text4").setVisible(false);

    auto& input = add<ui::TextBox>("Text1", 0);
    input.setBackColor(ui::colors::Black);
    input.setForeColor(ui::colors::Yellow);
    input.setFontSize(24);
    input.setFontBold(true);
    input.setAlignment(ui::Align::Right);
    input.setTabStop(true);
    input.onKeyDown = [this](int& keyCode, int shift) { Text1_KeyDown(keyCode, shift); };
    input.onKeyPress = [this](int& keyAscii) { Text1_KeyPress(keyAscii); };
    input.onKeyUp = [this](int& keyCode, int shift) { Text1_KeyUp(keyCode, shift); };
    input.onGotFocus = [this] { Text1_GotFocus(); };

    addLabel(*this, "Label3", 0, 24, true, kStatusBlue, kTotalGreen, ui::Align::Center);  // total line

    auto& logo = add<ui::Picture>("Image1");
    logo.stretch = true;

    auto& items = add<ui::ListBox>("List1");
    items.setFontName("Courier New");
    items.setFontSize(10);
    items.setFontBold(true);

    addLabel(*this, "Label2", -1, 10, true, kScreenBlue, ui::colors::White);  // help key
    auto& fiscalMenu = addLabel(*this, "Label7", -1, 10, true, kScreenBlue, kHintYellow);
    fiscalMenu.setText("Digite 000 e ENTER para o MENU FISCAL");
    addLabel(*this, "Label6", -1, 7, false, kScreenBlue, kSoftWhite);  // configuration line
    auto& reprint = addLabel(*this, "Label19", -1, 7, false, kScreenBlue, kSoftWhite, ui::Align::Right);
    reprint.setText("Reimprimir a última nota");
    reprint.onDblClick = [this] {
        if (calls.reimpressao) calls.reimpressao();
    };

    // Hidden lists: diagnostics, the employees who may buy here. (The item print queue is
    // ABERTO::printQueue, held as data.)
    auto& diagnostics = addHiddenList(*this, "List8");
    diagnostics.setFontName("Courier New");
    diagnostics.onClick = [this] { List8_MouseMove(); };
    addHiddenList(*this, "List3");

    // The payment grids (filled by the payment and the setup refresh) and the replay grid.
    auto& fixed = add<ui::Grid>("GRID_PAGAMENTO");
    fixed.setMaxCols(2);
    fixed.setMaxRows(6);
    fixed.setCell(0, 1, "Pagamento em");
    fixed.setCell(0, 2, "Valor");
    const char* tenders[] = {"CARTÃO", "CHEQUE", "TICKET", "OUTROS", "DINHEIRO"};
    for (int row = 1; row <= 5; ++row) fixed.setCell(row, 1, tenders[row - 1]);
    fixed.setVisible(false);
    auto& modalities = add<ui::Grid>("GRID_PAG_MODALIDADES");
    modalities.setMaxCols(2);
    modalities.setCell(0, 1, "Modalidade");
    modalities.setCell(0, 2, "Valor");
    modalities.setVisible(false);
    auto& replay = add<ui::Grid>("GRID_ANTERIOR");
    replay.setMaxCols(2);
    replay.setVisible(false);

    // Hot spots of the service staff: diagnostics on and off, the counter file, number voiding.
    add<ui::Picture>("Image3").onDblClick = [this] {
        refillDiagnostics();
        listBox("List8").setVisible(true);
    };
    add<ui::Picture>("Image4").onDblClick = [this] { listBox("List8").setVisible(false); };
    add<ui::Picture>("Image6").onDblClick = [this] { ctx_.system.shell("NOTEPAD.EXE " + sync.nfceCounterFile); };
    // The number-voiding frame Frame2 is the number tools' (shown only when the screen has it).
    add<ui::Picture>("Image7").onDblClick = [this] {
        if (ui::Control* frame = find("Frame2")) frame->setVisible(true);
    };

    auto& replayTimer = add<ui::Timer>("Timer1");
    replayTimer.setInterval(800);
    replayTimer.onTimer = [this] { Timer1_Timer(); };
    auto& transfer = add<ui::Timer>("Timer2");
    transfer.setEnabled(false);
    transfer.onTimer = [this] { Timer2_Timer(); };
    auto& clock = add<ui::Timer>("Timer3");
    clock.setInterval(1000);
    clock.onTimer = [this] { Timer3_Timer(); };
    auto& flag = add<ui::Timer>("Timer4");
    flag.setEnabled(false);
    flag.onTimer = [this] { Timer4_Timer(); };
    auto& queue = add<ui::Timer>("Timer5");
    queue.setInterval(400);
    queue.onTimer = [this] { Timer5_Timer(); };
    auto& drawer = add<ui::Timer>("TIMER_GAVETA");
    drawer.setInterval(65535);
    drawer.setEnabled(false);
    drawer.onTimer = [this] { TIMER_GAVETA_Timer(); };
}

void ABERTO::layoutStandard() {
    move(0, 0, 12000, 9000);
    place(*this, kStandard);
}

void ABERTO::AjustarResolucao() {
    move(left(), top(), 14500, 11520);
    place(*this, kLarge);
    listBox("List1").setFontSize(14);
    for (const char* name : {"Label4", "Label5", "Label8", "Label10", "Label2", "Label7", "Label20"})
        if (ui::Control* c = find(name)) c->setFontSize(12);
    if (ui::Control* c = find("Label1", 0)) c->setFontSize(26);
    if (ui::Control* c = find("Label3", 0)) c->setFontSize(28);
    for (const char* name : {"Label6", "Label19"})
        if (ui::Control* c = find(name)) c->setFontSize(8);
    // The product list grid, when the screen has one: 18-point rows, the description column's
    // header padded.
    if (auto* list = dynamic_cast<ui::Grid*>(find("GRID_LISTAGEM"))) {
        list->setFontSize(18);
        list->setCell(0, 1, "          DESCRIÇÃO");
    }
}

}  // namespace till
