#include "platform/wav.h"

#include <cstdint>

namespace plat {

namespace {

uint32_t le16(std::string_view s, size_t i) {
    return static_cast<unsigned char>(s[i]) | static_cast<unsigned char>(s[i + 1]) << 8;
}

uint32_t le32(std::string_view s, size_t i) { return le16(s, i) | le16(s, i + 2) << 16; }

constexpr uint32_t kFormatPcm = 1;
constexpr uint32_t kFormatExtensible = 0xFFFE;

// The "fmt " chunk: only plain PCM, 8 or 16 bits, mono or stereo.
std::optional<WavData> readFormat(std::string_view body) {
    if (body.size() < 16) return std::nullopt;
    uint32_t tag = le16(body, 0);
    if (tag == kFormatExtensible) {
        // The real encoding is the first two bytes of the sub-format GUID.
        if (body.size() < 40 || le16(body, 24) != kFormatPcm) return std::nullopt;
    } else if (tag != kFormatPcm) {
        return std::nullopt;
    }
    WavData wav;
    wav.channels = static_cast<int>(le16(body, 2));
    uint32_t rate = le32(body, 4);
    uint32_t blockAlign = le16(body, 12);
    wav.bitsPerSample = static_cast<int>(le16(body, 14));
    if (wav.channels < 1 || wav.channels > 2) return std::nullopt;
    if (wav.bitsPerSample != 8 && wav.bitsPerSample != 16) return std::nullopt;
    if (rate < 1 || rate > 384000) return std::nullopt;
    if (blockAlign != static_cast<uint32_t>(wav.bytesPerFrame())) return std::nullopt;
    wav.sampleRate = static_cast<int>(rate);
    return wav;
}

}  // namespace

std::optional<WavData> parseWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WavData> wav;
    std::optional<std::string_view> data;
    // The RIFF size in the header is often wrong; the chunks themselves are walked instead.
    for (size_t pos = 12; pos + 8 <= bytes.size() && !(wav && data);) {
        std::string_view id = bytes.substr(pos, 4);
        size_t size = le32(bytes, pos + 4);
        pos += 8;
        if (size > bytes.size() - pos) return std::nullopt;  // cut short
        std::string_view body = bytes.substr(pos, size);
        if (id == "fmt ") {
            wav = readFormat(body);
            if (!wav) return std::nullopt;
        } else if (id == "data") {
            data = body;
        }
        pos += size + (size & 1);  // chunks are padded to an even size
    }
    if (!wav || !data) return std::nullopt;
    size_t frameBytes = wav->bytesPerFrame();
    wav->samples.assign(data->substr(0, data->size() - data->size() % frameBytes));
    return wav;
}

}  // namespace plat
