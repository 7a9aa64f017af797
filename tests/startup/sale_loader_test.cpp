// The sale screen's link check and setup loader (VERIFICA_CONEXAO and ATUALIZA_SETUP of ABERTO)
// on a bare form with the controls they use.
#include <string>

#include "platform/ini.h"
#include "startup/server_link.h"
#include "startup/setup_files.h"
#include "core/setup_index.h"
#include "startup/setup_loader.h"
#include "till_fixture.h"

using namespace till;
using namespace startup_test;
namespace files = plat::files;

namespace {

// A FUNC.TXT line: number, name in 39 characters, password as pairs of digits.
std::string funcLine(const std::string& number, const std::string& name, const std::string& encoded) {
    // Pads the name to 39 characters before the encoded password. For example, "JOSE DA SILVA" has
    // 13 characters, so 26 spaces follow it.
    return number + name + std::string(39 - name.size(), ' ') + encoded;
}

const std::string kCounterFile = R"(c:\varelo\DADOS\CNPJ_12345678000195_CX003_CONTA_NFCe_HOMOLOGACAO.txt)";

class SaleLoader : public TillTest {
protected:
    // Builds only the controls the loader touches. The status label starts as "CAIXA LIVRE", the
    // link picture and both hint labels start hidden, and the grid gets a header cell plus a stale
    // "velha" cell in row 3. FixedGridLeavesModalitiesAlone expects that stale cell to survive.
    SaleLoader() {
        screen.add<ui::Label>("Label1", 0).setText("CAIXA LIVRE");
        screen.add<ui::Picture>("Image2").setVisible(false);
        screen.add<ui::ListBox>("List3");
        screen.add<ui::Label>("Label8").setVisible(false);
        screen.add<ui::Label>("Label10").setVisible(false);
        auto& grid = screen.add<ui::Grid>("GRID_PAG_MODALIDADES");
        grid.setMaxCols(2);
        grid.setCell(0, 1, "Forma");
        grid.setCell(3, 1, "velha");
        serverFolder();
        EXPECT_TRUE(files::makeFolders(R"(C:\ACBrMonitorPLUS)"));
        writeSetup2({{1, "3"}, {2, kServer}, {6, "0"}, {38, R"(C:\ACBrMonitorPLUS)"}, {42, " 7 "}, {55, "N"}});
        EXPECT_TRUE(loadSETUP2(ctx));
        // The server copies carry the stamps S0-2 and S1-2. SETUP1[71] = 5 is the refresh period
        // used between full runs, and SETUP1[84] = 1 is the quantity limit shown in Label10.
        writeSetup(at(kServerData, "SETUP0.CFG"), "S0-2", {{1, "LOJA"}, {113, "S"}});
        writeSetup(at(kServerData, "SETUP1.CFG"), "S1-2", {{1, "MSG"}, {71, "5"}, {84, "1"}});
        writeFile(at(kServerData, "SETUP3.CFG"), {"S3-2", "operadores"});
        writeFile(at(kServerData, "SETUP5.CFG"), {"S5-2", "vendedores"});
        // Padding and a blank line in the modality list. The full run expects "PIX" and
        // "CREDIARIO", so names are trimmed and empty lines dropped.
        writeFile(at(kServerData, "SETUP_M.CFG"), {" PIX ", "CREDIARIO", ""});
        writeFile(at(kServerData, "FUNC.TXT"), {funcLine("00012", "JOSE DA SILVA", "495051"), "00013MARIA"});
        writeFile(at(kServerData, "SETUPC.TXT"), {"CONTADOR", "CONTADOR LTDA", "22.222.222/0001-22"});
        writeFile(at(kServerData, "BASEPDV.TXT"), {"BASE-2", "produto"});
        writeFile(at(kServerData, "SORTEIO.TXT"), {"sorteio"});
        writeFile(at(kServerData, "BASECLIENTE.TXT"), {"clientes"});
        writeFile(at(kServerData, "LOGO.BMP"), {"BM"});
        // SETUP0 is already in memory with the server's own stamp before any run.
        ctx.SETUP0.loadLines(setupLines("S0-2", {{1, "LOJA"}, {113, "S"}}));
        state.nfceCounterFile = kCounterFile;
        // Counts each rebuild of the product list, so tests can tell when a new product base was
        // taken.
        state.CRIALISTAGEM = [this] { ++productListBuilt; };
    }
    // A run that ends the program throws ui::ProgramEnd. Here that becomes false, and
    // MissingFilesThatStopTheTill pairs it with exactly one message box.
    bool load() {
        try {
            ATUALIZA_SETUP_ABERTO(ctx, screen, state);
        } catch (const ui::ProgramEnd&) {
            return false;
        }
        return true;
    }
    std::string status() const { return screen.label("Label1", 0).text(); }
    ui::Grid& grid() const { return screen.grid("GRID_PAG_MODALIDADES"); }

    ui::Form screen{ui, "ABERTO"};
    SaleScreenSync state;
    int productListBuilt = 0;
};

TEST_F(SaleLoader, FullRunWithTheLinkRefreshesEverything) {
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.CONECTADO, "SIM");
    EXPECT_FALSE(screen.at("Image2").visible());
    // A full run that starts at counter 0 leaves it at 1.
    EXPECT_EQ(state.syncCounter, 1);
    EXPECT_EQ(status(), "");
    // These three files are copied twice: under their own name and under the name with an "x"
    // prefix.
    for (const char* name : {"SETUP0.CFG", "SETUP3.CFG", "SETUP5.CFG"}) {
        EXPECT_EQ(text(at(kTillData, name)), text(at(kServerData, name))) << name;
        EXPECT_EQ(text(at(kTillData, std::string("x") + name)), text(at(kServerData, name))) << name;
    }
    for (const char* name : {"SETUP1.CFG", "SETUP_M.CFG", "FUNC.TXT", "BASEPDV.TXT", "SORTEIO.TXT", "SETUPC.TXT", "LOGO.BMP"})
        EXPECT_EQ(text(at(kTillData, name)), text(at(kServerData, name))) << name;
    EXPECT_EQ(text(at(kTillData, "XSETUP_M.CFG")), text(at(kServerData, "SETUP_M.CFG")));
    // BASECLIENTE.TXT only when SETUP0[104] asks for it.
    EXPECT_FALSE(files::exists(at(kTillData, "BASECLIENTE.TXT")));
    EXPECT_EQ(productListBuilt, 1);
    EXPECT_EQ(ctx.messageTable[0], "MSG");

    // Employees: number, name, password decoded from pairs of digits.
    const auto& employees = screen.listBox("List3");
    ASSERT_EQ(employees.listCount(), 2);
    // The password pairs 49, 50, 51 are read as ASCII codes, so "495051" becomes "123". The second
    // line is shorter than a full entry and is kept as it is.
    EXPECT_EQ(employees.item(0), funcLine("00012", "JOSE DA SILVA", "123"));
    EXPECT_EQ(employees.item(1), "00013MARIA");
    EXPECT_TRUE(screen.at("Label8").visible());

    EXPECT_TRUE(screen.at("Label10").visible());
    EXPECT_EQ(screen.label("Label10").text(), "QUANT. LIMITADA A 1 PRODUTO");

    // The print folder, created with its default in the monitor folder.
    EXPECT_EQ(plat::LER_INI("NFCe", "Pasta", R"(C:\ACBrMonitorPLUS\envia.ini)"), R"(C:\Q7NFCE)");
    EXPECT_EQ(ctx.printFolder, R"(C:\Q7NFCE)");

    // The counter file, created once.
    EXPECT_EQ(plat::LER_INI("SERIE", "SERIE", kCounterFile), "7");
    EXPECT_EQ(plat::LER_INI("ULTIMA_GRAVACAO", "DATA", kCounterFile), "04/03/2026");
    EXPECT_EQ(plat::LER_INI("COO", "CUPOM", kCounterFile), "000000000");

    // The accountant table.
    EXPECT_EQ(accountantLine(ctx, 3), "22.222.222/0001-22");
    EXPECT_EQ(accountantLine(ctx, 4), "");
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "LOJA");
}

// INI_LPT.INI is rewritten as a zeroed template built from the modality list, while the dated copy
// for the day keeps its bytes.
TEST_F(SaleLoader, ModalitiesRebuildTheGridAndTheZeroedTemplate) {
    writeFile(at(kTillData, "INI_LPT.INI"), {"[Forma_Pagamento]", "PIX=12.50", "[Variaveis]", "Reducao_Z=1"});
    writeFile(at(kTillData, "INI_LPT_04_03_26.INI"), {"[Forma_Pagamento]", "PIX=12.50"});
    const std::string day = text(at(kTillData, "INI_LPT_04_03_26.INI"));
    ASSERT_TRUE(load());
    // The old Reducao_Z=1 and PIX=12.50 both come back as 0. Each modality gets a line, followed
    // by the fixed Troco, Sangria, Suprimento and Cancelados lines.
    EXPECT_EQ(text(at(kTillData, "INI_LPT.INI")),
              "[Variaveis]\r\nReducao_Z=0\r\n[Clientes]\r\nClientes=0\r\n[Forma_Pagamento]\r\nPIX=0\r\n"
              "CREDIARIO=0\r\nTroco=0\r\nSangria=0\r\nSuprimento=0\r\nCancelados=0\r\n");
    EXPECT_EQ(text(at(kTillData, "INI_LPT_04_03_26.INI")), day);
    EXPECT_EQ(state.modalities, (std::vector<std::string>{"PIX", "CREDIARIO"}));
    const auto& g = grid();
    // With two modalities, rows 1 and 2 hold them, row 3 holds DINHEIRO and row 4 holds VALOR
    // PAGO. Only the total row is green.
    EXPECT_EQ(g.maxRows(), 4);
    EXPECT_EQ(g.cell(0, 1), "Forma");
    EXPECT_EQ(g.cell(1, 1), "PIX");
    EXPECT_EQ(g.cell(2, 1), "CREDIARIO");
    EXPECT_EQ(g.cell(3, 1), "DINHEIRO");
    EXPECT_EQ(g.cell(4, 1), "VALOR PAGO");
    EXPECT_EQ(g.cellBackColor(4, 1), ui::colors::LightGreen);
    EXPECT_EQ(g.cellForeColor(4, 2), ui::colors::Black);
    EXPECT_NE(g.cellBackColor(3, 1), ui::colors::LightGreen);
    EXPECT_EQ(g.fontSize(), 14);

    // Every full run writes the template again; the large layout has its own sizes.
    writeSetup2({{1, "3"}, {2, kServer}, {6, "2"}, {38, R"(C:\ACBrMonitorPLUS)"}});
    plat::GRAVAR_INI("Forma_Pagamento", "PIX", "99.00", at(kTillData, "INI_LPT.INI"));
    // Counter 6 forces a full run, so the template is written again and PIX's 99.00 goes back to
    // 0.
    state.syncCounter = 6;
    ASSERT_TRUE(load());
    EXPECT_EQ(plat::LER_INI("Forma_Pagamento", "PIX", at(kTillData, "INI_LPT.INI")), "0");
    EXPECT_EQ(grid().maxRows(), 4);
    EXPECT_EQ(grid().fontSize(), 18);
    EXPECT_DOUBLE_EQ(grid().colWidth(1), 41.75);
    EXPECT_DOUBLE_EQ(grid().colWidth(2), 22.88);
    EXPECT_DOUBLE_EQ(grid().rowHeight(4), 26);
}

// With SETUP0's modality flag set to "N", no template is written, the stale grid cell stays and no
// modality list is built.
TEST_F(SaleLoader, FixedGridLeavesModalitiesAlone) {
    ctx.SETUP0.set(S0::PAYMENT_MODALITIES, "N");
    ASSERT_TRUE(load());
    EXPECT_FALSE(files::exists(at(kTillData, "INI_LPT.INI")));
    EXPECT_EQ(grid().cell(3, 1), "velha");
    EXPECT_TRUE(state.modalities.empty());
}

TEST_F(SaleLoader, BetweenFullRefreshesOnlyTheCounterFileIsChecked) {
    // SETUP1[71] = 5: counters 1 to 4 only check the counter file; a closed sale (6) or 0 refresh.
    ctx.SETUP1.loadLines(setupLines("S1-2", {{71, "5"}}));
    // With a period of 5, counters 1, 2 and 4 fall between full refreshes. Each run keeps the
    // counter and the status label, recreates only the counter file, and copies no setup.
    for (int counter : {1, 2, 4}) {
        (void)files::remove(kCounterFile);  // absent or not: the test needs it gone
        state.syncCounter = counter;
        ASSERT_TRUE(load());
        EXPECT_EQ(state.syncCounter, counter);
        EXPECT_EQ(status(), "CAIXA LIVRE") << counter;
        EXPECT_TRUE(files::exists(kCounterFile)) << counter;
        EXPECT_FALSE(files::exists(at(kTillData, "SETUP0.CFG"))) << counter;
    }
    // The counter file that exists is never rewritten.
    plat::GRAVAR_INI("COO", "CUPOM", "000000041", kCounterFile);
    // Counter 6 (a closed sale) forces a full refresh and resets the counter to 1. The existing
    // counter file keeps its CUPOM value of 41.
    state.syncCounter = 6;
    ASSERT_TRUE(load());
    EXPECT_EQ(state.syncCounter, 1);
    EXPECT_TRUE(files::exists(at(kTillData, "SETUP0.CFG")));
    EXPECT_EQ(plat::LER_INI("COO", "CUPOM", kCounterFile), "000000041");
}

// The disconnection mark wins over CONECTADO = "SIM". The run shows the no-link picture and status
// and writes none of the three files.
TEST_F(SaleLoader, DisconnectedModeTouchesNothing) {
    ctx.disconnectionMark = "DESCONECTADO";
    ctx.CONECTADO = "SIM";
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_TRUE(screen.at("Image2").visible());
    EXPECT_EQ(status(), "Sem conexão, continue.");
    EXPECT_FALSE(files::exists(at(kTillData, "SETUP0.CFG")));
    EXPECT_FALSE(files::exists(at(kTillData, "INI_LPT.INI")));
    EXPECT_FALSE(files::exists(kCounterFile));
}

// With an unreachable server folder, the modalities come from the till's own SETUP_M.CFG and the
// counter drops to 0. No setup is copied, no counter file is created and the product list is not
// rebuilt.
TEST_F(SaleLoader, NoLinkBuildsTheModalitiesFromTheLocalFilesAndStops) {
    ctx.SETUP2.set(S2::SERVER_DATA_FOLDER, R"(\\DESLIGADO\TRIVANO\)");
    writeFile(at(kTillData, "SETUP_M.CFG"), {"VALE"});
    state.syncCounter = 6;
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_TRUE(screen.at("Image2").visible());
    EXPECT_EQ(status(), "Sem conexão, continue.");
    EXPECT_EQ(state.syncCounter, 0);
    EXPECT_EQ(state.modalities, (std::vector<std::string>{"VALE"}));
    EXPECT_FALSE(files::exists(at(kTillData, "SETUP1.CFG")));
    EXPECT_FALSE(files::exists(kCounterFile));
    EXPECT_EQ(productListBuilt, 0);
}

// The link check alone keeps the counter and the status when the server answers. When it fails,
// the status becomes "Procurando servidor..." rather than the loader's wording, and the counter
// resets to 0.
TEST_F(SaleLoader, LinkCheckRemembersTheStatusLine) {
    int counter = 7;
    VERIFICA_CONEXAO_ABERTO(ctx, screen, counter);
    EXPECT_EQ(ctx.CONECTADO, "SIM");
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(counter, 7);

    ctx.SETUP2.set(S2::SERVER_DATA_FOLDER, R"(\\DESLIGADO\TRIVANO\)");
    VERIFICA_CONEXAO_ABERTO(ctx, screen, counter);
    EXPECT_EQ(ctx.CONECTADO, "NAO");
    EXPECT_EQ(status(), "Procurando servidor...");
    EXPECT_TRUE(screen.at("Image2").visible());
    EXPECT_EQ(counter, 0);

    // Background-program mode: no check at all.
    ctx.SETUP1.loadLines(setupLines("S1", {{96, "S"}}));
    ctx.CONECTADO = "SIM";
    screen.label("Label1", 0).setText("CAIXA LIVRE");
    counter = 3;
    VERIFICA_CONEXAO_ABERTO(ctx, screen, counter);
    EXPECT_EQ(ctx.CONECTADO, "SIM");
    EXPECT_EQ(status(), "CAIXA LIVRE");
    EXPECT_EQ(counter, 3);
}

// SETUP1[96] = "S" replaces the server folder, in the context and in SETUP2, with the robot
// folder. Setups, base and accountant lines are taken from there.
TEST_F(SaleLoader, BackgroundProgramModeReadsTheRobotsFolder) {
    const std::string robot = R"(c:\varelo\robo\)";
    writeSetup(robot + "DADOS\\SETUP1.CFG", "R1", {{96, "S"}, {71, "5"}});
    writeFile(robot + "DADOS\\SETUP3.CFG", {"R3", "robo"});
    writeFile(robot + "DADOS\\SETUPC.TXT", {"CONTADOR DO ROBO"});
    writeFile(robot + "DADOS\\BASEPDV.TXT", {"BASE-R", "produto"});
    writeSetup(at(kTillData, "SETUP1.CFG"), "R1", {{96, "S"}, {71, "5"}});
    ctx.SETUP1.loadLines(setupLines("R1", {{96, "S"}}));
    ctx.CONECTADO = "SIM";
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.serverFolder, robot);
    EXPECT_EQ(ctx.SETUP2.text(S2::SERVER_DATA_FOLDER), robot);
    EXPECT_EQ(text(at(kTillData, "SETUP3.CFG")), "R3\r\nrobo\r\n");
    EXPECT_EQ(text(at(kTillData, "BASEPDV.TXT")), "BASE-R\r\nproduto\r\n");
    EXPECT_EQ(accountantLine(ctx, 1), "CONTADOR DO ROBO");
    // Nothing taken from the store server itself.
    EXPECT_FALSE(files::exists(at(kTillData, "SETUP0.CFG")));
}

// The till holds an older SETUP1 stamp, so the server's S1-2 is copied and loaded, and its
// x-prefixed companion file is replaced too.
TEST_F(SaleLoader, NewerSetup1IsCopiedWithItsCompanionsAndLoaded) {
    writeSetup(at(kTillData, "SETUP1.CFG"), "S1-1", {{1, "VELHO"}});
    writeFile(at(kTillData, "xSETUP0.CFG"), {"velho"});
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.SETUP1.stamp(), "S1-2");
    EXPECT_EQ(ctx.messageTable[0], "MSG");
    EXPECT_EQ(text(at(kTillData, "xSETUP0.CFG")), text(at(kServerData, "SETUP0.CFG")));
}

// A positive limit in SETUP1[84] shows Label10, using "PRODUTO" for 1 and "PRODUTOS" above 1.
// Zero, empty and negative limits keep it hidden.
TEST_F(SaleLoader, QuantityHint) {
    struct Case {
        std::string limit;
        bool visible;
        std::string text;
    };
    const Case cases[] = {
        {"0", false, ""}, {"", false, ""}, {"-2", false, ""}, {"1", true, "QUANT. LIMITADA A 1 PRODUTO"},
        {"12", true, "QUANT. LIMITADA A 12 PRODUTOS"},
    };
    for (const auto& c : cases) {
        // A new stamp for each case makes every run take the server's SETUP1. Counter 0 forces a
        // full run.
        writeSetup(at(kServerData, "SETUP1.CFG"), "S1-" + c.limit, {{71, "5"}, {84, c.limit}});
        screen.label("Label10").setText("");
        state.syncCounter = 0;
        ASSERT_TRUE(load());
        EXPECT_EQ(screen.at("Label10").visible(), c.visible) << c.limit;
        if (c.visible) { EXPECT_EQ(screen.label("Label10").text(), c.text); }
    }
}

// Without FUNC.TXT, the old list entry is cleared and the employee hint is hidden again.
TEST_F(SaleLoader, EmployeeHintOnlyWithEmployees) {
    (void)files::remove(at(kServerData, "FUNC.TXT"));  // absent or not: the test needs it gone
    screen.listBox("List3").addItem("antigo");
    screen.at("Label8").setVisible(true);
    ASSERT_TRUE(load());
    EXPECT_EQ(screen.listBox("List3").listCount(), 0);
    EXPECT_FALSE(screen.at("Label8").visible());
}

TEST_F(SaleLoader, AccountantLinesBecomeTheStoreIdentificationWhenAsked) {
    writeSetup2({{1, "3"}, {2, kServer}, {55, "S"}});
    ctx.accountantTable = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
    ASSERT_TRUE(load());
    EXPECT_EQ(ctx.SETUP0.text(S0::STORE_NAME_LINE), "CONTADOR");
    EXPECT_EQ(ctx.SETUP0.text(S0::CNPJ), "22.222.222/0001-22");
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(accountantLine(ctx, n), "") << n;
    EXPECT_EQ(accountantLine(ctx, 11), "k");
}

// Each missing file ends the program after exactly one box with its own message.
TEST_F(SaleLoader, MissingFilesThatStopTheTill) {
    struct Case {
        std::string remove;
        std::string box;
    };
    const Case cases[] = {
        {at(kServerData, "SETUPC.TXT"),
         "Aviso: Não posso continuar pois não encontrei o arquivo de configuração do contador no SERVIDOR. SETUPC.TXT!"},
        {at(kTillData, "SETUP2.CFG"),
         "Quelmar Sistemas: Preciso que execute o configurador do PDV TRIVANO que fica no SERVIDOR."},
    };
    for (const auto& c : cases) {
        (void)files::remove(c.remove);  // absent or not: the test needs it gone
        frontend.boxes.clear();
        state.syncCounter = 0;
        EXPECT_FALSE(load()) << c.remove;
        ASSERT_EQ(frontend.boxes.size(), 1u);
        EXPECT_EQ(frontend.boxes[0], c.box);
    }
}

// The first line of BASEPDV.TXT is the stamp. The base is copied and the list rebuilt only when
// that stamp differs, so "BASE-2" with other records changes nothing.
TEST_F(SaleLoader, NewProductBaseRebuildsTheProductListOnce) {
    ASSERT_TRUE(load());
    EXPECT_EQ(productListBuilt, 1);
    state.syncCounter = 0;
    ASSERT_TRUE(load());
    EXPECT_EQ(productListBuilt, 1);
    // Same stamp, other records: the stamps alone decide, the till's copy stays.
    writeFile(at(kServerData, "BASEPDV.TXT"), {"BASE-2", "mudado"});
    state.syncCounter = 0;
    ASSERT_TRUE(load());
    EXPECT_EQ(productListBuilt, 1);
    EXPECT_EQ(text(at(kTillData, "BASEPDV.TXT")), "BASE-2\r\nproduto\r\n");
    writeFile(at(kServerData, "BASEPDV.TXT"), {"BASE-3", "novo"});
    state.syncCounter = 0;
    ASSERT_TRUE(load());
    EXPECT_EQ(productListBuilt, 2);
    EXPECT_EQ(text(at(kTillData, "BASEPDV.TXT")), "BASE-3\r\nnovo\r\n");
}

// Trailing single digits are dropped ("495" gives "1") and spaces between pairs are skipped. Lines
// with no password part, and empty lines, come back unchanged.
TEST(EmployeeList, EntriesDecodeThePasswordFromPairsOfDigits) {
    const std::string name39 = "ANA" + std::string(36, ' ');
    struct Case {
        std::string line, entry;
    };
    const Case cases[] = {
        {"00001" + name39 + "49505152", "00001" + name39 + "1234"},
        {"00001" + name39 + "6566", "00001" + name39 + "AB"},
        {"00001" + name39 + "495", "00001" + name39 + "1"},
        {"00001" + name39 + "49  50", "00001" + name39 + "12"},
        {"00001" + name39, "00001" + name39},
        {"00001ANA", "00001ANA"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(employeeListEntry(c.line), c.entry) << c.line;
}

}  // namespace
