#pragma once
// The till's program-wide values: setup tables, store identification, server folder, link
// flag, authorisation flag, and the services every screen uses. One instance, owned by main
// and passed by reference. The screens themselves are created on first use and live as long
// as the context, like the original's forms.
#include <array>
#include <map>
#include <random>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "startup/instance_lock.h"
#include "startup/setup_table.h"
#include "ui/form.h"
#include "ui/ui.h"

namespace till {

// SETUP0[1..10] as CARREGAR_DADOS_DA_LOJA copies them.
struct StoreIdentification {
    std::string nameLine;     // SETUP0[1]
    std::string legalName;    // SETUP0[2]
    std::string cnpj;         // SETUP0[3] as typed
    std::string cnpjDigits;   // without ",", ".", "-", "/"
    std::string ie;           // SETUP0[4]
    std::string street;       // SETUP0[5], street and number
    std::string district;     // SETUP0[6]
    std::string city;         // SETUP0[7]
    std::string state;        // SETUP0[8]
    std::string cep;          // SETUP0[9]
    std::string line10;       // SETUP0[10]
};

struct Context {
    Context(ui::Ui& ui, plat::Sound& sound, plat::System& system)
        : ui(ui), clock(ui.clock()), sound(sound), system(system) {}
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    ui::Ui& ui;
    plat::Clock& clock;
    plat::Sound& sound;
    plat::System& system;

    SetupTable SETUP0{Table::SETUP0, true};
    SetupTable SETUP1{Table::SETUP1, true};
    SetupTable SETUP2{Table::SETUP2, false};

    std::string serverFolder;  // first line of C:\VARELO\TRIVANO.CFG, ends with "\"
    StoreIdentification store;
    std::string programCaption;
    std::string CONECTADO;     // "SIM" / "NAO"
    int authorisationFlag = 0; // 1 identified, 0 refused, 11 drawer gesture, 2001-2006 menu, 5000 Z

    // Values derived when the setup is loaded.
    std::string tillNumber;                 // SETUP2[1]
    std::array<std::string, 3> messageTable;  // SETUP1[1..3]
    std::string taxTextPrefix;              // " " + SETUP1[11]
    std::string versionText;                // "V:" + major + "." + revision
    std::string printerPort = "LPT1";
    std::string closedTillCaption;          // version and printer, left by the closed-till loader
    int pictureSet = 1;                     // SETUP2[7], or drawn from 1 to 5
    std::string largeScreenMark;            // "1024" on the large layout
    std::string nfceSeries;                 // SETUP2[42] as the closed-till screen loaded it
    std::mt19937 random{std::random_device{}()};
    std::string todayText;                  // "dd/mm/yyyy", kept by the closed-till screen
    std::unique_ptr<InstanceLock> instanceLock;  // held while this copy runs

    // A screen of the till, created on first use (`ctx.form<FECHADO>()`). F is constructed
    // from the context.
    template <class F>
    F& form() {
        auto& slot = forms_[std::type_index(typeid(F))];
        if (!slot) slot = std::make_unique<F>(*this);
        return static_cast<F&>(*slot);
    }

private:
    std::map<std::type_index, std::unique_ptr<ui::Form>> forms_;
};

}  // namespace till
