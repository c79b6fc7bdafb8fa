/*
 * Converts 16-bit PCM samples to and from an in-memory WAV image, with thin file wrappers around
 * both directions. Encoding emits a fixed 44-byte header followed by the samples. Decoding walks
 * the chunks in order, needs the format before the data, and returns at the first data chunk, so
 * whatever follows it is not parsed. Numbers are assembled byte by byte, low byte first, which
 * keeps the layout independent of the host's byte order.
 */
#include "tools/assetgen/WavFile.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/assetgen/FileOutput.h"

namespace assetgen {

namespace {

void Put16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t Get32(const std::string& in, size_t at) {
    uint32_t v = 0;
    // Starts at the highest byte; the unsigned char cast keeps bytes from 0x80 up from
    // sign-extending over the others.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
    return v;
}

uint16_t Get16(const std::string& in, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(in[at]) | (static_cast<unsigned char>(in[at + 1]) << 8));
}

}  // namespace

std::string WavFile::Encode(const PcmAudio& audio) {
    const auto dataBytes = static_cast<uint32_t>(audio.samples.size() * 2);
    const auto channels = static_cast<uint16_t>(audio.channels);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // header, then the samples.
    Put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, static_cast<uint32_t>(audio.sampleRate));
    // Bytes per second: 44100 Hz mono gives 88200.
    Put32(out, static_cast<uint32_t>(audio.sampleRate) * channels * 2);
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (int16_t s : audio.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

Status WavFile::Write(const std::filesystem::path& path, const PcmAudio& audio) {
    const std::string bytes = Encode(audio);
    return FileOutput::WriteBytes(path, bytes.data(), bytes.size());
}

Result<PcmAudio> WavFile::Decode(const std::string& bytes) {
    using R = Result<PcmAudio>;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return R::Fail("not a RIFF WAVE file");
    }
    // The RIFF size leaves out its own 8-byte header, hence the 8 added back.
    if (Get32(bytes, 4) + 8 != bytes.size()) return R::Fail("RIFF size does not match the file size");
    PcmAudio audio;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // Must precede the reads below, which rely on the whole body being present.
        if (body + size > bytes.size()) return R::Fail("chunk \"" + id + "\" runs past the end");
        if (id == "fmt ") {
            // The size test comes first so that the fields up to body + 15 lie inside the chunk.
            if (size < 16 || Get16(bytes, body) != 1 || Get16(bytes, body + 14) != 16) return R::Fail("not 16-bit PCM");
            audio.channels = Get16(bytes, body + 2);
            audio.sampleRate = static_cast<int>(Get32(bytes, body + 4));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return R::Fail("data before format");
            audio.samples.resize(size / 2);
            for (size_t i = 0; i < audio.samples.size(); ++i)
                audio.samples[i] = static_cast<int16_t>(Get16(bytes, body + i * 2));
            return R::Ok(std::move(audio));
        }
        // Chunks are padded to even length: a size of 5 advances 6 bytes past the body's start.
        at = body + size + (size % 2);
    }
    return R::Fail("no data chunk");
}

Result<PcmAudio> WavFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<PcmAudio>::Fail("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Decode(text.str());
}

}  // namespace assetgen
