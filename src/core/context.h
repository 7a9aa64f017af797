#pragma once
// The till's program-wide values: setup tables, store identification, server folder, link
// flag, authorisation flag, and the services every screen uses. One instance, owned by main
// and passed by reference. The screens themselves are created on first use and live as long
// as the context, like the original's forms.
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/amount.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "core/instance_lock.h"
#include "core/setup_table.h"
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

// The customer identification of the sale (the customer data form, quote retrieval), read by
// the NFC-e request, the DANFE and the raffle coupon: elements 0 to 5 (1 name, 2 free text,
// 3 CPF and 4 CNPJ as typed), and, once confirmed with a document, the document text and the
// customer name. Cleared after each sale.
struct CustomerIdentification {
    std::array<std::string, 6> element;
    std::string document;
    std::string name;
};

// What the NFC-e builder leaves for the receipt printing, the DANFE and the emission cycle
// (fiscal/nfce_request.h): the note's number as the receipt number ("000042"), its series, the
// approximate-tax total of the last note and the sum of the totals of the notes built in this run.
struct NfceValues {
    int64_t number = 0;
    std::string receiptNumber;
    std::string series;
    plat::Amount approxTaxTotal;
    plat::Amount runningTotal;
    // Left by the emission cycle (procedures/nfce_cycle.h) for the end of the sale, the DANFE, the
    // receipt cancellation and the replay tool.
    bool rejected = false;          // the authority did not authorise the sale's note
    std::string lastError;          // the reason of the last failure
    bool contingency = false;       // the DANFE being printed is of a contingency note
    std::string xmlPath;            // the last XML (authorised, or created in contingency)
    std::string contingencyCopy;    // its copy in C:\VARELO\CONTINGENCIA\ ("" for an authorised one)
    plat::Amount valueLimit;        // the offline value limit (Text5) of the last contingency emission
    bool replayDone = false;        // a replayed quote sale went out in contingency
};

// Values of the authorisation flag (Context::authorisationFlag).
namespace auth {
inline constexpr int Refused = 0, Identified = 1, EmergencyDrawer = 11;
inline constexpr int MenuSwitchOff = 2001, MenuXReading = 2003, MenuZReading = 2004, MenuCancelled = 2005,
                     MenuOperatorExit = 2006, ZPrinting = 5000;
}  // namespace auth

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
    // SETUPC.TXT lines kept by the sale-screen loader when SETUP2[55] is not "S" (accountantLine()).
    std::vector<std::string> accountantTable;
    int authorisationFlag = 0; // 1 identified, 0 refused, 11 drawer gesture, 2001-2006 menu, 5000 Z

    // Staff identification and supervisor authorisation (src/shifts): what the forms leave.
    std::string operatorName;          // OP_FECH, OPERAD: name of the identified operator
    std::string operatorCode;          // its person code ("#OPERADOR:" in journal records)
    std::string saleScreenOperator;    // OP_FECH: the operator who opened the till
    int64_t employeeNumber = 0;        // FUNC
    std::string employeeName;
    int64_t salespersonNumber = 0;     // VEND_GARC (also C:\VARELO\DADOS\VENDEDOR.TXT)
    std::string salespersonName;
    std::string supervisorName;        // superv
    std::string actionText;            // shown blinking by superv ("INICIAR TRABALHO")
    int emergencyF5Count = 0;          // F5 events in superv for the whole run; past 40 gives flag 11
    // The notice to post for the back office (shifts/notices.h) and the key of the last one posted.
    int noticeNumber = 0;              // also the SETUP1 line that switches the notice on
    int noticeCode = 0;                // column VALOR
    int noticeQuantity = 0;            // closed-till notices: above 0 gives QUANTIDADE 1
    std::optional<int64_t> lastNoticeKey;  // chaveprimaria, cleared when withdrawn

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
    std::string disconnectionMark;          // "DESCONECTADO" while the operator works without the server
    // A quote was asked for with "-" + number in this run (the sale screen's input interpreter);
    // nothing clears it. With SETUP2[47] "S" that number is also the forced NFC-e number (0: none).
    bool quoteSale = false;
    int64_t forcedNfceNumber = 0;
    // The sale journal open for appending (journal/sale_journal.h): its path, "" while closed.
    std::string journalChannel;
    std::unique_ptr<InstanceLock> instanceLock;  // held while this copy runs

    // Exchange with ACBrMonitorPLUS and the printing agent (fiscal/exchange_startup.h), kept
    // when the sale screen loads: SETUP2[38], key Pasta of envia.ini, [WebService] Ambiente.
    std::string monitorFolder;
    std::string printFolder;
    std::string nfceEnvironment;            // "1" homologation, anything else production
    CustomerIdentification customer;        // of the sale being sold
    NfceValues nfce;                        // of the last NFC-e built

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
