// FUNC (employee purchase), VEND_GARC (salesperson or waiter) and SAIDA (the "Diversos" menu).
#include "shifts/func.h"
#include "shifts/saida.h"
#include "shifts/vend_garc.h"

#include "platform/text.h"
#include "sale/aberto.h"
#include "shifts_fixture.h"

using namespace till;
using namespace shifts_test;
namespace files = plat::files;

namespace {

// Builds a FUNC.TXT line: the number, the name padded to 39 characters as plat::Len counts them,
// then each password character's code in decimal. For example, "4455" gives 52 52 53 53, written
// as "52525353".
std::string employeeLine(const std::string& number, const std::string& name, const std::string& password) {
    std::string coded;
    for (char c : password) coded += std::to_string(static_cast<int>(c));
    return number + name + std::string(39 - plat::Len(name), ' ') + coded;
}

class StaffForms : public ShiftsTest {
protected:
    StaffForms() {
        EXPECT_TRUE(files::writeLines(R"(C:\VARELO\DADOS\FUNC.TXT)",
                          {employeeLine("00012", "JOSÉ CARLOS PEREIRA", "4455"), employeeLine("00027", "LUCIANA", "0788")}));
        // The blank second line of the salesperson list must match nobody, as the VEND_GARC test
        // checks.
        EXPECT_TRUE(files::writeLines(kSalespersonList, {"01 PAULO ROBERTO", "", "07 FERNANDA LIMA", "12 RICARDO GOMES"}));
    }
};

// FUNC compares passwords as numbers, so "788" finds "0788"; a password it refuses closes the form
// at once instead of asking again.
TEST_F(StaffForms, EmployeeIsFoundByPasswordOrRefusedInOneCheck) {
    enterLater("4455");
    ctx.form<FUNC>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Identified);
    EXPECT_EQ(ctx.employeeNumber, 12);
    EXPECT_EQ(ctx.employeeName, "JOSÉ CARLOS PEREIRA");

    enterLater("788");  // "0788" typed without its zero
    ctx.form<FUNC>().showModal();
    EXPECT_EQ(ctx.employeeName, "LUCIANA");

    enterLater("1234");
    ctx.form<FUNC>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
    EXPECT_FALSE(ctx.form<FUNC>().visible());
}

// Once the sale screen's List3 holds entries, FUNC searches them instead of FUNC.TXT, so the
// file's 4455 is refused; a List3 entry holds the number, 39 spaces and the password in clear.
TEST_F(StaffForms, EmployeeListIsTheSaleScreensWhenItHasOne) {
    auto& sale = ctx.form<ABERTO>();
    sale.show();
    auto& list = sale.listBox("List3");
    list.addItem("00099" + std::string(39, ' ') + "1111");
    enterLater("4455");
    ctx.form<FUNC>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Refused);
    enterLater("1111");
    ctx.form<FUNC>().showModal();
    EXPECT_EQ(ctx.employeeNumber, 99);
}

TEST_F(StaffForms, SalespersonNumberMatchesTheTwoFirstCharactersAsANumber) {
    ctx.SETUP1.set(S1::SALESPERSON_MODE, "g");
    // Queued steps run in order between pumps, so this check sees the form as it first opens,
    // before any key arrives.
    later([this] {
        EXPECT_EQ(ctx.form<VEND_GARC>().label("Label1").text(), "Nº DO GARÇON");
        EXPECT_EQ(sound.played, (std::vector<std::string>{R"(C:\VARELO\DADOS\NUMERO_DO_GARCON.WAV)"}));
    });
    // "5" matches no entry: Label4 appears, Text1 is cleared and the incorrect-number sound plays,
    // while the form stays open.
    enterLater("5");
    later([this] {
        auto& form = ctx.form<VEND_GARC>();
        EXPECT_TRUE(form.visible());
        EXPECT_TRUE(form.label("Label4").visible());
        EXPECT_EQ(form.textBox("Text1").text(), "");
        EXPECT_EQ(sound.played.back(), R"(C:\VARELO\DADOS\NUMERO_INCORRETO.WAV)");
    });
    enterLater("");  // the blank line of the list is nobody's
    enterLater("7");
    ctx.form<VEND_GARC>().showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::Identified);
    EXPECT_EQ(ctx.salespersonNumber, 7);
    EXPECT_EQ(ctx.salespersonName, "FERNANDA LIMA");
    // The chosen number and name are saved as two lines, with the number kept in its list form
    // "07".
    EXPECT_EQ(files::readLines(kSalespersonFile), (std::vector<std::string>{"07", "FERNANDA LIMA"}));
}

TEST_F(StaffForms, MissingSalespersonListEndsTheProgram) {
    (void)files::remove(kSalespersonList);  // absent or not: the test needs it gone
    enterLater("1");
    // With no list, the form shows a single box and ends the program.
    EXPECT_THROW(ctx.form<VEND_GARC>().showModal(), ui::ProgramEnd);
    EXPECT_EQ(frontend.boxes, (std::vector<std::string>{
                                  "Quelmar Sistemas: PRECISA USAR O MAPEADOR E CADASTRAR PELO MENOS UM VENDEDOR OU GARÇON."}));
}

TEST_F(StaffForms, MenuLeavesTheChosenCode) {
    ctx.saleScreenOperator = "MARIA";
    auto& menu = ctx.form<SAIDA>();
    struct Case {
        std::function<void()> choose;
        int flag;
    };
    // ENTER takes the preselected operator exit and ESC cancels; from the exit, DOWN wraps to
    // switch-off and UP reaches the Z reading.
    const Case cases[] = {
        {[this] { ui.postKey(*ui::keyByName("ENTER")); }, auth::MenuOperatorExit},
        {[this] { ui.postKey(*ui::keyByName("ESC")); }, auth::MenuCancelled},
        {[this, &menu] {
             ui.postClick(menu.button("Option1", 2));
             ui.postKey(*ui::keyByName("ENTER"));
         },
         auth::MenuXReading},
        {[this] {
             ui.postKey(*ui::keyByName("DOWN"));  // from the exit, round to the first option
             ui.postKey(*ui::keyByName("ENTER"));
         },
         auth::MenuSwitchOff},
        {[this] {
             ui.postKey(*ui::keyByName("UP"));
             ui.postKey(*ui::keyByName("ENTER"));
         },
         auth::MenuZReading},
    };
    for (const auto& c : cases) {
        // Resetting the flag stops a case that sets nothing from passing on the previous case's
        // value.
        ctx.authorisationFlag = 0;
        later(c.choose);
        menu.showModal();
        EXPECT_EQ(ctx.authorisationFlag, c.flag);
    }
    // Option 4's caption carries ctx.saleScreenOperator.
    EXPECT_EQ(menu.button("Option1", 4).text(), "&Saída operador(a): MARIA");
    EXPECT_EQ(menu.caption(), "Diversos");

    // No X printout: the X option is hidden and skipped.
    ctx.SETUP1.set(S1::NO_X_PRINTOUT, "s");
    later([this, &menu] {
        EXPECT_FALSE(menu.button("Option1", 2).visible());
        ui.postKey(*ui::keyByName("UP"));
        ui.postKey(*ui::keyByName("UP"));
        // The lowercase "s" also counts as set, and with the X option skipped, two UPs from the
        // exit land on switch-off.
        ui.postKey(*ui::keyByName("ENTER"));
    });
    menu.showModal();
    EXPECT_EQ(ctx.authorisationFlag, auth::MenuSwitchOff);
}

TEST_F(StaffForms, ClosingTheApplicationAsksFirst) {
    auto& menu = ctx.form<SAIDA>();
    // The question starts on No: taking the default leaves the menu open; Yes ends the program.
    later([this, &menu] { ui.postClick(menu.button("Command3")); });
    later([this, &menu] {
        EXPECT_TRUE(menu.visible());
        frontend.answers.push_back(ui::Answer::Yes);
        ui.postClick(menu.button("Command3"));
    });
    EXPECT_THROW(menu.showModal(), ui::ProgramEnd);
    const std::string question = "PdvN4: Tem certeza que deseja fechar o aplicatido do PDV?";
    EXPECT_EQ(frontend.boxes, (std::vector<std::string>{question, question}));
}

}  // namespace
