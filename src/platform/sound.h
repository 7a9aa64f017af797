#pragma once
// Sounds: play(path) plays a WAV file to its end before the program goes on.
#include <string>
#include <vector>

namespace plat {

class Sound {
public:
    virtual ~Sound() = default;
    // `path` is a till (Windows) path. A missing or unreadable file plays nothing.
    virtual void play(const std::string& path) = 0;
};

// Plays PCM WAV files (8/16-bit, mono/stereo, see wav.h) through ALSA's default device,
// blocking until drained; without a device, or with a file it cannot read, it plays nothing
// and says nothing.
class AlsaSound final : public Sound {
public:
    void play(const std::string& path) override;
};

// Lists what was asked to play (tests, headless runs).
class RecordingSound final : public Sound {
public:
    void play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

}  // namespace plat
