/*
 * Turns the bytes of a sound file into an immutable clip by reading just enough of the container
 * to learn channels, rate and length. Load and LoadAsync both fetch the bytes through Assets and
 * end in FromBytes, which picks a reader by the leading tag. The readers fill a Header or a
 * problem text, and a clip is built only when a reader succeeds. Each clip takes a fresh id, and
 * its destructor reports that id to the current backend.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <utility>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"

namespace engine {

namespace {

// Atomic, so clips constructed on different threads still get distinct ids.
std::atomic<std::uint64_t> nextClipId{1};

// Builds the little-endian value byte by byte, which works for unaligned offsets and any host byte
// order. The caller must have checked that four bytes exist at `at`. Bytes 44 AC 00 00 (hex) give
// 44100.
std::uint32_t ReadU32(const std::string& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t ReadU16(const std::string& bytes, std::size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint64_t ReadU64(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint64_t>(ReadU32(bytes, at)) | static_cast<std::uint64_t>(ReadU32(bytes, at + 4)) << 32;
}

// Checks the size first, so callers may probe any offset, even in an empty string.
bool HasTag(const std::string& bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

struct Header {
    AudioFormat format = AudioFormat::Wav;
    int channels = 0;
    int sampleRate = 0;
    double length = 0;
};

// RIFF/WAVE: the "fmt " chunk gives the layout, the "data" chunk's size the number of frames.
bool ReadWav(const std::string& bytes, Header& header, std::string& problem) {
    if (bytes.size() < 12 || !HasTag(bytes, 8, "WAVE")) {
        problem = "不是WAVE文件";
        return false;
    }
    bool haveFormat = false;
    std::uint16_t blockAlign = 0;
    std::size_t at = 12;
    // With a whole 8-byte chunk header present, `body` cannot pass the end, so the subtraction
    // below does not wrap around.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t declared = ReadU32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Streamed files may declare more than they hold: count what is there.
        const std::size_t size = std::min<std::size_t>(declared, bytes.size() - body);
        if (HasTag(bytes, at, "fmt ")) {
            if (size < 16) {
                problem = "fmt块太短";
                return false;
            }
            const std::uint16_t code = ReadU16(bytes, body);
            if (code != 1 && code != 3 && code != 0xFFFE) {
                problem = "不支持的WAV编码 " + std::to_string(code);
                return false;
            }
            header.channels = ReadU16(bytes, body + 2);
            header.sampleRate = static_cast<int>(ReadU32(bytes, body + 4));
            blockAlign = ReadU16(bytes, body + 12);
            haveFormat = true;
        } else if (HasTag(bytes, at, "data")) {
            // Also rejects a data chunk that comes before its fmt chunk, and keeps zero out of
            // both divisions below.
            if (!haveFormat || header.channels <= 0 || header.sampleRate <= 0 || blockAlign == 0) {
                problem = "WAV格式信息缺失或无效";
                return false;
            }
            header.format = AudioFormat::Wav;
            // The integer division drops an incomplete last frame: 176403 bytes with blockAlign 4
            // are 44100 frames, exactly 1 second at 44100 Hz.
            header.length = static_cast<double>(size / blockAlign) / header.sampleRate;
            return true;
        }
        // RIFF chunks are padded to an even size, so a 5-byte body advances 6 bytes. Each pass
        // moves at least the 8 header bytes, so the loop ends even on empty chunks.
        at = body + size + (size & 1);
    }
    problem = "WAV文件没有data块";
    return false;
}

// Ogg Vorbis: the identification header of the first page gives channels and rate; the granule
// position of the last page is the total number of sample frames.
bool ReadOgg(const std::string& bytes, Header& header, std::string& problem) {
    constexpr std::size_t kPageHeader = 27;
    if (bytes.size() < kPageHeader) {
        problem = "Ogg文件太短";
        return false;
    }
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    // The segment table, one byte per segment, sits between the fixed page header and the first
    // packet. With one segment the packet starts at 28, and the check below asks for 44 bytes,
    // enough to cover the sample rate's last byte.
    const std::size_t packet = kPageHeader + segments;
    if (bytes.size() < packet + 16 || bytes[packet] != 1 || bytes.compare(packet + 1, 6, "vorbis") != 0) {
        problem = "不是Ogg Vorbis文件";
        return false;
    }
    header.channels = static_cast<unsigned char>(bytes[packet + 11]);
    header.sampleRate = static_cast<int>(ReadU32(bytes, packet + 12));
    if (header.channels <= 0 || header.sampleRate <= 0) {
        problem = "Ogg Vorbis格式信息无效";
        return false;
    }
    // Scans backwards for the last page. The decrement runs before the body, so a 100-byte file is
    // first tested at 73, the last offset with a full 27-byte page header behind it; the granule
    // read therefore stays in bounds, and offset 0 is still tested.
    for (std::size_t at = bytes.size() - kPageHeader + 1; at-- > 0;) {
        if (!HasTag(bytes, at, "OggS")) continue;
        const std::uint64_t granule = ReadU64(bytes, at + 6);
        // -1 marks a page on which no packet ends; look further back.
        if (granule == ~std::uint64_t{0}) continue;
        header.format = AudioFormat::OggVorbis;
        header.length = static_cast<double>(granule) / header.sampleRate;
        return true;
    }
    problem = "Ogg文件没有有效的页";
    return false;
}

}  // namespace

AudioClip::AudioClip(Token, std::string name, std::string bytes, AudioFormat format, int channels, int sampleRate,
                     double lengthSeconds)
    : _id(nextClipId++),
      _name(std::move(name)),
      _bytes(std::move(bytes)),
      _format(format),
      _channels(channels),
      _sampleRate(sampleRate),
      _length(lengthSeconds) {
    // The audio service must outlive every clip (its destructor tells the backend).
    Audio::Generation();
}

// Notifies the backend in use now, which need not be the one that played the clip.
AudioClip::~AudioClip() { Audio::Backend().ReleaseClip(_id); }

AssetResult<AudioClip::Ptr> AudioClip::FromBytes(std::string name, std::string bytes) {
    AssetResult<Ptr> result;
    Header header;
    std::string problem;
    bool ok = false;
    // The content decides the format; the extension in `name` plays no part.
    if (HasTag(bytes, 0, "RIFF")) ok = ReadWav(bytes, header, problem);
    else if (HasTag(bytes, 0, "OggS")) ok = ReadOgg(bytes, header, problem);
    else problem = "不是WAV或Ogg文件";
    if (!ok) {
        result.error = "音频文件无效: " + name + ": " + problem;
        return result;
    }
    result.value = std::make_shared<const AudioClip>(Token{}, std::move(name), std::move(bytes), header.format,
                                                     header.channels, header.sampleRate, header.length);
    return result;
}

AssetResult<AudioClip::Ptr> AudioClip::Load(std::string_view assetPath) {
    AssetResult<std::string> file = Assets::LoadText(assetPath);
    if (!file.ok()) return {nullptr, std::move(file.error)};
    return FromBytes(std::string(assetPath), std::move(file.value));
}

void AudioClip::LoadAsync(std::string_view assetPath, LoadCallback done) {
    std::shared_ptr<AssetRequest> request = Assets::LoadTextAsync(assetPath);
    // Copies the path into the callback, because the caller's string_view may be gone by the time
    // the request completes.
    request->OnCompleted([path = std::string(assetPath), done = std::move(done)](const AssetRequest& finished) {
        AssetResult<Ptr> clip;
        if (finished.Text().ok()) clip = FromBytes(path, finished.Text().value);
        else clip.error = finished.Text().error;
        // Runs after success and failure alike; an empty callback is accepted.
        if (done) done(std::move(clip.value), clip.error);
    });
}

}  // namespace engine
