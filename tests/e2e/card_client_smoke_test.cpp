// The till and varelo-card_client as two processes: the card payment of a sale goes through the
// exchange folder to the stand-in program and back, on the real clock of the link.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "card_fixture.h"
#include "platform/card_link.h"

using namespace card_e2e;

namespace {

class CardClientProgram : public CardRun {
protected:
    ~CardClientProgram() override {
        if (child_ > 0) {
            ::kill(child_, SIGTERM);
            ::waitpid(child_, nullptr, 0);
        }
    }
    void startProgram() {
        const auto program = std::filesystem::path(VARELO_BINARY).parent_path() / "varelo-card_client";
        ASSERT_TRUE(std::filesystem::exists(program)) << program;
        const std::string rootDir = root.dir().string();
        child_ = ::fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            ::execl(program.c_str(), program.c_str(), "--root", rootDir.c_str(), "--mode", "approve", nullptr);
            ::_exit(127);
        }
    }
    // The till with the link to the program as its card client.
    TillRun payThroughTheProgram(const std::string& script) {
        return runWith(script, [this](app::Services& s) -> plat::card::CardClient& {
            return s.keep(std::make_unique<plat::card::CardLink>(realClock_, "", 20'000));
        });
    }
    pid_t child_ = -1;
    plat::RealClock realClock_;
};

TEST_F(CardClientProgram, OneCardPaymentThroughTheProgram) {
    startProgram();
    const auto r = payThroughTheProgram(kToCardScreen + "key F2\nwait 2\nshow\n");
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(control(r, "Label1(0)"), "CAIXA LIVRE") << r.out;
    const auto j = tefJournal();
    ASSERT_EQ(j.size(), 1u);
    EXPECT_TRUE(has(j[0], "#CONTROLE:100001#TIPO:DEBITO#BANDEIRA:VISA#valor:000010000")) << j[0];
    EXPECT_TRUE(has(kept("acbr_comando_TefCliente.txt"), "CONTROLE=100001")) << kept("acbr_comando_TefCliente.txt");
    // Nothing left in the exchange folder.
    EXPECT_FALSE(plat::files::exists("C:\\VARELO\\TEF\\pedido.txt"));
    EXPECT_FALSE(plat::files::exists("C:\\VARELO\\TEF\\resposta.txt"));
}

}  // namespace
