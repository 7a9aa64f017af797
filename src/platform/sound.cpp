/*
 * Plays a till WAV file to its end: the path is mapped under the root, the file read whole, parsed
 * by parseWav, and its frames written to ALSA's default playback device with parameters taken from
 * the header, then drained. Every failure along the way returns without a sound or a message.
 */
#include "platform/sound.h"

#include <alsa/asoundlib.h>

#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/paths.h"
#include "platform/wav.h"

namespace plat {

namespace {

// 64 MiB: larger files, and ones whose size cannot be told, are not read.
constexpr std::streamoff kMaxWavBytes = 64 << 20;

// ALSA prints its complaints on stderr by default; a till without a sound card stays quiet.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

std::optional<std::string> readSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxWavBytes) return std::nullopt;
    in.seekg(0);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;
    return bytes;
}

void writeAll(snd_pcm_t* pcm, const WavData& wav) {
    const char* next = wav.samples.data();
    snd_pcm_uframes_t left = wav.frames();
    int failures = 0;
    while (left > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(pcm, next, left);
        if (written < 0) {
            // A negative count is an ALSA error; snd_pcm_recover, asked to stay silent, handles
            // underruns and suspends. Six failures in a row, or one it cannot recover, stop
            // playback without draining.
            if (++failures > 5 || snd_pcm_recover(pcm, static_cast<int>(written), 1) < 0) return;
            continue;
        }
        failures = 0;
        // The count is in frames, so the byte pointer advances by frames times frame size.
        next += written * wav.bytesPerFrame();
        left -= written;
    }
    snd_pcm_drain(pcm);
}

}  // namespace

void AlsaSound::play(const std::string& path) {
    auto real = mapPath(path);
    if (!real) return;
    auto bytes = readSmallFile(*real);
    if (!bytes) return;
    auto wav = parseWav(*bytes);
    if (!wav || wav->samples.empty()) return;

    static std::once_flag quiet;
    // Set once per process, before the first device is opened.
    std::call_once(quiet, [] { snd_lib_error_set_handler(quietAlsa); });

    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
    // 8-bit WAV samples are unsigned; any other size is played as signed 16-bit little-endian.
    snd_pcm_format_t format = wav->bitsPerSample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, wav->channels, wav->sampleRate,
                           1 /* resample when needed */, 500000 /* us */) == 0)
        writeAll(pcm, *wav);
    snd_pcm_close(pcm);
}

}  // namespace plat
