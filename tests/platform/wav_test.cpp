/*
 * Tests parseWav on RIFF/WAVE files built byte by byte. Little-endian helpers write the numbers,
 * chunk() adds padding and an optional false size, fmtBody builds the format chunk and riff() adds
 * the header. One table of files must parse to the right format and samples. Another table of
 * malformed or unsupported files must be refused.
 */
#include <gtest/gtest.h>

#include "platform/wav.h"

using plat::parseWav;

namespace {

// Numbers are little-endian as RIFF stores them: le32(0x01020304) is the bytes 04 03 02 01.
std::string le16(uint32_t v) { return {char(v & 0xFF), char(v >> 8 & 0xFF)}; }
std::string le32(uint32_t v) { return le16(v & 0xFFFF) + le16(v >> 16); }

// declaredExtra raises only the stated size, to claim more bytes than follow. An odd body gets one
// pad byte that is not counted in the size.
std::string chunk(const std::string& id, const std::string& body, int declaredExtra = 0) {
    std::string c = id + le32(static_cast<uint32_t>(body.size() + declaredExtra)) + body;
    if (body.size() % 2) c += '\0';
    return c;
}

std::string fmtBody(int tag, int channels, int rate, int bits, int blockAlign = -1) {
    // By default the block is the bytes per frame: 2 channels × 16 bits / 8 = 4. The byte rate is
    // the sample rate times the block.
    if (blockAlign < 0) blockAlign = channels * bits / 8;
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * blockAlign) + le16(blockAlign) + le16(bits);
}

// The RIFF size counts the 4 bytes of "WAVE" plus all chunks.
std::string riff(const std::string& chunks) { return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks; }

const std::string kPcm16Stereo = fmtBody(1, 2, 44100, 16);
const std::string kFrames = "\x01\x02\x03\x04\x05\x06\x07\x08";  // two 16-bit stereo frames

}  // namespace

TEST(Wav, ReadsPlayablePcm) {
    // The extensible tag 0xFFFE replaces the PCM tag, then a 22-byte extension follows whose
    // subformat begins with the PCM code 1.
    std::string extensible = le16(0xFFFE) + kPcm16Stereo.substr(2) + le16(22) + le16(16) + le32(3) + le16(1) +
                             std::string(14, 'g');
    struct Case { const char* name; std::string bytes; int channels, rate, bits; std::string samples; };
    // With a 16-bit stereo block of 4, the 10-byte data in the "partial last frame" case holds two
    // frames; the last 2 bytes are dropped. The odd 3-byte mono data is kept whole and its pad
    // byte skipped.
    const std::vector<Case> cases = {
        {"16-bit stereo", riff(chunk("fmt ", kPcm16Stereo) + chunk("data", kFrames)), 2, 44100, 16, kFrames},
        {"8-bit mono odd data", riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", "abc")), 1, 8000, 8,
         "abc"},
        {"other chunks around, data first",
         riff(chunk("LIST", "x") + chunk("data", kFrames) + chunk("fact", "1234") + chunk("fmt ", kPcm16Stereo)),
         2, 44100, 16, kFrames},
        {"partial last frame dropped", riff(chunk("fmt ", kPcm16Stereo) + chunk("data", kFrames + "\x09\x0a")), 2,
         44100, 16, kFrames},
        {"wrong RIFF size, trailing junk",
         "RIFF" + le32(0) + "WAVE" + chunk("fmt ", kPcm16Stereo) + chunk("data", kFrames) + "xyz", 2, 44100, 16,
         kFrames},
        {"extensible PCM", riff(chunk("fmt ", extensible) + chunk("data", kFrames)), 2, 44100, 16, kFrames},
        {"no sound", riff(chunk("fmt ", kPcm16Stereo) + chunk("data", "")), 2, 44100, 16, ""},
    };
    for (const auto& c : cases) {
        auto wav = parseWav(c.bytes);
        ASSERT_TRUE(wav) << c.name;
        EXPECT_EQ(wav->channels, c.channels) << c.name;
        EXPECT_EQ(wav->sampleRate, c.rate) << c.name;
        EXPECT_EQ(wav->bitsPerSample, c.bits) << c.name;
        EXPECT_EQ(wav->samples, c.samples) << c.name;
    }
}

TEST(Wav, RejectsWhatCannotPlay) {
    // Each refused case breaks one thing in this otherwise playable file.
    const std::string good = riff(chunk("fmt ", kPcm16Stereo) + chunk("data", kFrames));
    struct Case { const char* name; std::string bytes; };
    // Beside truncations and missing chunks, the table refuses 24 bits, six channels, a rate of 0,
    // a block of 3 where 4 follows from the format, and sizes that claim more bytes than the
    // buffer holds, including 0xFFFFFFFF.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"text", "hello, this is not a sound file at all"},
        {"RIFF of another kind", "RIFF" + le32(4) + "AVI "},
        {"header only", riff("")},
        {"cut inside fmt", good.substr(0, 30)},
        {"cut inside data", good.substr(0, good.size() - 1)},
        {"no data chunk", riff(chunk("fmt ", kPcm16Stereo))},
        {"no fmt chunk", riff(chunk("data", kFrames))},
        {"short fmt", riff(chunk("fmt ", kPcm16Stereo.substr(0, 14)) + chunk("data", kFrames))},
        {"compressed (ADPCM)", riff(chunk("fmt ", fmtBody(2, 1, 8000, 4)) + chunk("data", kFrames))},
        {"24-bit", riff(chunk("fmt ", fmtBody(1, 2, 44100, 24)) + chunk("data", kFrames))},
        {"six channels", riff(chunk("fmt ", fmtBody(1, 6, 44100, 16)) + chunk("data", kFrames))},
        {"rate zero", riff(chunk("fmt ", fmtBody(1, 2, 0, 16)) + chunk("data", kFrames))},
        {"block size disagrees", riff(chunk("fmt ", fmtBody(1, 2, 44100, 16, 3)) + chunk("data", kFrames))},
        {"chunk size past the end", riff(chunk("fmt ", kPcm16Stereo) + chunk("data", kFrames, 0x7FFFFFF0))},
        {"chunk size near 4 GB", riff(chunk("fmt ", kPcm16Stereo) + "data" + le32(0xFFFFFFFF) + kFrames)},
    };
    // A refusal is an empty result, not an exception.
    for (const auto& c : cases) EXPECT_FALSE(parseWav(c.bytes)) << c.name;
}
