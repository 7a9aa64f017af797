#include "app/wiring.h"

#include <memory>
#include <string>

#include "platform/paths.h"
#include "platform/problems_log.h"

namespace app {

namespace {

// Tells the operator of each failed file operation for as long as the run lasts.
struct FailureNotice {
    explicit FailureNotice(ui::Ui& ui) {
        plat::problems::onFailure([&ui](const std::string&, const std::string& path) {
            ui.msgBox("FALHA AO GRAVAR ARQUIVO:\n" + path + "\nVEJA " + std::string(plat::problems::kFolder), "VARELO",
                      ui::Buttons::OK, ui::Icon::Critical);
        });
    }
    ~FailureNotice() { plat::problems::onFailure(nullptr); }
    FailureNotice(const FailureNotice&) = delete;
    FailureNotice& operator=(const FailureNotice&) = delete;
};

}  // namespace

void wireTill(Services& services, till::Context& ctx) {
    services.keep(std::make_unique<FailureNotice>(services.ui));
}

}  // namespace app
