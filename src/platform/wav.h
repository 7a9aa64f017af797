#pragma once
// Reading of PCM WAV files (RIFF "WAVE" with "fmt " and "data" chunks).
#include <optional>
#include <string>
#include <string_view>

namespace plat {

struct WavData {
    int channels = 0;       // 1 or 2
    int sampleRate = 0;     // frames per second
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
    std::string samples;    // interleaved frames, whole frames only

    int bytesPerFrame() const { return channels * bitsPerSample / 8; }
    long frames() const { return static_cast<long>(samples.size()) / bytesPerFrame(); }
};

// The sound of a WAV file, or nullopt when the bytes are not a PCM WAV we can play
// (another format, a compressed encoding, missing chunks, a file cut short).
std::optional<WavData> parseWav(std::string_view bytes);

}  // namespace plat
