#pragma once
// What a run of the till is given: the clock, the form service, sounds and the system, and the
// hooks through which the headless driver reaches the stand-ins of the outside programs.
// The program keeps its own state here (its forms, its context), so that state goes before the
// services it uses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "ui/ui.h"

namespace app {

class Services {
public:
    Services(plat::Clock& clock, ui::Ui& ui, plat::Sound& sound, plat::System& system)
        : clock(clock), ui(ui), sound(sound), system(system) {}
    ~Services() { release(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    plat::Clock& clock;
    ui::Ui& ui;
    plat::Sound& sound;
    plat::System& system;

    // Set by whoever starts the monitor stand-in: a script's `peer monitor MODE` calls it.
    std::function<void(const std::string& mode)> monitorMode;
    // The same for the card client stand-in: `peer card MODE`.
    std::function<void(const std::string& mode)> cardMode;
    // Set by whoever starts the scale stand-in: a script's `peer scale MODE [GRAMS]` calls it
    // (grams -1: the weight stays).
    std::function<void(const std::string& mode, int64_t grams)> scaleMode;

    // Keeps `thing` alive until the run is over.
    template <class T>
    T& keep(std::unique_ptr<T> thing) {
        T& ref = *thing;
        kept_.emplace_back(std::move(thing));
        return ref;
    }
    // Destroys what was kept, newest first.
    void release() {
        while (!kept_.empty()) kept_.pop_back();
    }

private:
    std::vector<std::shared_ptr<void>> kept_;
};

}  // namespace app
