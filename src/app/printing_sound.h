#pragma once
// The sound service of a headless run: records what was asked to play and prints a
// "SOUND <file>" line for each, at once (the virtual clock does not move while it "plays").
#include <functional>
#include <string>
#include <utility>

#include "platform/sound.h"

namespace app {

class PrintingSound final : public plat::Sound {
public:
    explicit PrintingSound(std::function<void(const std::string&)> print) : print_(std::move(print)) {}
    void play(const std::string& path) override {
        recorder_.play(path);
        print_("SOUND " + path);
    }
    const std::vector<std::string>& played() const { return recorder_.played; }

private:
    plat::RecordingSound recorder_;
    std::function<void(const std::string&)> print_;
};

}  // namespace app
