// The customer data form through its keys: the CPF and CNPJ rows under their masks, the checks
// on leaving them, the confirmation, and the document in the NFC-e request.
#include "fiscal/dadoscli.h"

#include "nfce_fixture.h"
#include "ui/keys.h"

namespace fiscal_test {
namespace {

// Keys are queued in frontend.steps and the form's modal loop runs one step per turn, so a test
// queues all its steps before calling openCustomerData.
class DadosCliTest : public NfceTest {
protected:
    // Keys typed into the form as one step of the modal loop ("{ENTER}", "{ESC}", "{BS}" and text).
    void step(const std::string& keys) {
        // keys is captured by value because the step runs later, after step() has returned.
        frontend.steps.push_back([this, keys] { ui.sendKeys(keys); });
    }
    ui::Grid& grid() { return ctx.form<fiscal::DADOSCLI>().grid("grid1"); }
    // Returns the message boxes shown so far and clears them, so each case sees only its own.
    std::vector<std::string> boxes() {
        auto b = frontend.boxes;
        frontend.boxes.clear();
        return b;
    }
};

const std::string kCpfBox = std::string("Quelmar Sistemas: ") + fiscal::kWrongCpf;
const std::string kCnpjBox = std::string("Quelmar Sistemas: ") + fiscal::kWrongCnpj;

// From the first row, the name and an empty second row lead to the CPF row; one more Enter reaches
// the CNPJ row. A refused document leaves the cell empty and the cursor on the same row, while an
// accepted one is shown under its mask and the cursor moves on.
TEST_F(DadosCliTest, DocumentsAreCheckedWhenTheirRowIsLeft) {
    struct Case {
        const char* name;
        int row;             // 3 CPF, 4 CNPJ
        const char* typed;   // digits typed under the mask
        const char* cell;    // what the row holds afterwards
        bool refused;
    };
    const Case cases[] = {
        {"real CPF", 3, "39053344705", "390.533.447-05", false},
        {"CPF of the examples", 3, "11144477735", "111.444.777-35", false},
        {"wrong CPF", 3, "39053344704", "", true},
        {"wrong CPF digit", 3, "11144477734", "", true},
        {"partial CPF", 3, "390533", "", true},
        {"one digit repeated", 3, "00000000000", "", true},
        {"real CNPJ", 4, "07195358000166", "07.195.358/0001-66", false},
        {"CNPJ of the examples", 4, "11222333000181", "11.222.333/0001-81", false},
        {"wrong CNPJ", 4, "11222333000180", "", true},
        {"partial CNPJ", 4, "1122233300", "", true},
        {"mask alone", 3, "1{BS}", "", false},
    };
    // The customer is reset and old boxes are drained, so each case starts from an empty form.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.customer = till::CustomerIdentification{};
        boxes();
        step("MARIA{ENTER}{ENTER}");
        if (c.row == 4) step("{ENTER}");
        step(c.typed);
        step("{ENTER}");
        // Capturing c by reference is enough here: openCustomerData runs every queued step before
        // this iteration ends.
        frontend.steps.push_back([&] {
            EXPECT_EQ(grid().cell(c.row, 2), c.cell);
            EXPECT_EQ(grid().activeRow(), c.refused ? c.row : c.row + 1);
            ui.sendKeys("{ESC}");
        });
        fiscal::openCustomerData(ctx);
        // An empty queue shows that the form consumed every step, including the Esc that closes
        // it.
        EXPECT_TRUE(frontend.steps.empty());
        const auto shown = boxes();
        // Only a refused document shows a message, and only the one for its own row; typing 1 and
        // erasing it leaves just the mask, which is neither refused nor kept.
        if (c.refused) EXPECT_EQ(shown, std::vector<std::string>{c.row == 3 ? kCpfBox : kCnpjBox});
        else EXPECT_TRUE(shown.empty());
    }
}

// The final Enter after the CNPJ row confirms the form.
TEST_F(DadosCliTest, TheConfirmedDocumentGoesIntoTheRequest) {
    struct Case {
        const char* name;
        const char* cpf;
        const char* cnpj;
        const char* document;     // the customer document text
        const char* destinatario; // Destinatario CNPJ
    };
    const Case cases[] = {
        {"CPF", "39053344705", "", "390.533.447-05", "39053344705"},
        {"CNPJ", "", "11222333000181", "11.222.333/0001-81", "11222333000181"},
        {"both: the CNPJ, as in the note", "11144477735", "07195358000166", "07.195.358/0001-66", "07195358000166"},
        {"none", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ctx.customer = till::CustomerIdentification{};
        step("MARIA{ENTER}RUA A, 1{ENTER}");
        step(std::string(c.cpf) + "{ENTER}");
        step(std::string(c.cnpj) + "{ENTER}");
        step("{ENTER}");
        fiscal::openCustomerData(ctx);
        EXPECT_TRUE(frontend.steps.empty());
        EXPECT_TRUE(frontend.boxes.empty());
        EXPECT_EQ(ctx.customer.element[1], "MARIA");
        EXPECT_EQ(ctx.customer.element[2], "RUA A, 1");
        EXPECT_EQ(ctx.customer.document, c.document);
        // The name is kept as the customer's name only when a document was given.
        EXPECT_EQ(ctx.customer.name, *c.document ? "MARIA" : "");

        // The counter file is written before the sale, then a sale is made and paid so that
        // nfce_crt_1 can build the request.
        put(kCounterFile, {"[COO]", "CUPOM=1"});
        sell({{"7896004000015"}});
        paid({{"Dinheiro", "5.50"}});
        fiscal::nfce_crt_1(ctx, *sale);
        // When both a CPF and a CNPJ are typed, the CNPJ is the one sent, as the case names show.
        EXPECT_EQ(plat::iniRead(request(), "Destinatario", "CNPJ"), c.destinatario);
        EXPECT_EQ(plat::iniRead(request(), "Destinatario", "NomeRazao"), *c.document ? "MARIA" : "");
        // Without a document the identification is cleared.
        EXPECT_EQ(ctx.customer.element[1], *c.document ? "MARIA" : "");
    }
}

}  // namespace
}  // namespace fiscal_test
