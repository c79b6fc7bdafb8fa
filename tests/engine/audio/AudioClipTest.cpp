/*
 * Builds small WAV and Ogg files in memory and checks what AudioClip reads from them: length,
 * channels, sample rate and format, or an error that names the path. The Ogg helpers write just
 * the header fields needed here, since no sound is decoded. The tests at the end go through asset
 * files instead, once directly and once with a callback that arrives after the call has returned.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "screens/GameTestKit.h"

namespace {

using engine::AudioClip;
using engine::AudioFormat;

// Writes one page: a 28-byte header with the granule position as eight little-endian bytes, then
// the packet. The single segment size byte limits the packet to fewer than 255 bytes, because 255
// would mean that it continues in another segment. The checksum stays zero, so the page suits only
// a reader that does not verify it.
std::string OggPage(std::uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page.push_back('\0');   // version
    page.push_back('\x02'); // header type
    for (int i = 0; i < 8; ++i) page.push_back(static_cast<char>((granule >> (8 * i)) & 0xFF));
    page.append(12, '\0');  // serial, sequence, checksum
    page.push_back('\x01'); // one segment
    page.push_back(static_cast<char>(packet.size()));
    return page + packet;
}

// Puts the channel count after four zero bytes and then the rate, lowest byte first: 48000 is
// 0xBB80 and becomes 80 BB 00 00. The fields behind them are left zero.
std::string VorbisIdentification(int channels, std::uint32_t rate) {
    std::string packet = "\x01vorbis";
    packet.append(4, '\0');
    packet.push_back(static_cast<char>(channels));
    for (int i = 0; i < 4; ++i) packet.push_back(static_cast<char>((rate >> (8 * i)) & 0xFF));
    packet.append(15, '\0');
    return packet;
}

TEST(AudioClipTest, WavLengthComesFromTheDataChunkAndFormat) {
    struct Case {
        int frames, rate, channels;
        bool list;
        float seconds;
    } cases[] = {{8000, 8000, 1, false, 1.0f}, {22050, 44100, 2, false, 0.5f}, {12000, 8000, 1, true, 1.5f}};
    for (const Case& c : cases) {
        auto clip = AudioClip::FromBytes("Audio/x.wav", gametest::WavBytes(c.frames, c.rate, c.channels, c.list));
        ASSERT_TRUE(clip.ok()) << clip.error;
        EXPECT_FLOAT_EQ(clip.value->Length(), c.seconds);
        EXPECT_EQ(clip.value->Channels(), c.channels);
        EXPECT_EQ(clip.value->SampleRate(), c.rate);
        EXPECT_EQ(clip.value->Format(), AudioFormat::Wav);
    }
}

TEST(AudioClipTest, OggLengthIsTheLastGranuleOverTheRate) {
    // A granule position with all bits set means that no packet ends on that page, so it is no
    // time stamp. The search from the end has to pass over the last page and use 96000, and 96000
    // / 48000 gives 2 seconds.
    const std::string bytes = OggPage(0, VorbisIdentification(2, 48000)) + OggPage(~std::uint64_t{0}, "x") +
                              OggPage(96000, "y") + OggPage(~std::uint64_t{0}, "z");
    auto clip = AudioClip::FromBytes("Audio/BGM/theme.ogg", bytes);
    ASSERT_TRUE(clip.ok()) << clip.error;
    EXPECT_EQ(clip.value->Format(), AudioFormat::OggVorbis);
    EXPECT_FLOAT_EQ(clip.value->Length(), 2.0f);
    EXPECT_EQ(clip.value->Channels(), 2);
}

TEST(AudioClipTest, BadFilesAreErrorsNamingThePath) {
    const std::string notAudio = "hello, this is text";
    std::string noData = gametest::WavBytes(10);
    // Renaming the chunk keeps all sizes intact, so the missing sound data is the one thing wrong
    // with this file.
    noData.replace(noData.find("data"), 4, "junk");
    std::string compressed = gametest::WavBytes(10);
    // Byte 20 is the start of the format code: 12 bytes of RIFF header and 8 bytes of chunk header
    // come before it.
    compressed[20] = 2;  // ADPCM
    for (const std::string& bytes : {notAudio, noData, compressed, std::string("RIFF")}) {
        auto clip = AudioClip::FromBytes("Audio/SoundEffect/broken.wav", bytes);
        EXPECT_FALSE(clip.ok());
        EXPECT_EQ(clip.value, nullptr);
        EXPECT_NE(clip.error.find("Audio/SoundEffect/broken.wav"), std::string::npos) << clip.error;
    }
}

TEST(AudioClipTest, ClipsHaveDistinctIdsAndKeepTheirBytes) {
    const std::string bytes = gametest::WavBytes(100);
    auto a = AudioClip::FromBytes("a", bytes);
    auto b = AudioClip::FromBytes("b", bytes);
    ASSERT_TRUE(a.ok() && b.ok());
    // Equal bytes still give different ids, so an id stands for one clip object and not for its
    // content.
    EXPECT_NE(a.value->Id(), b.value->Id());
    EXPECT_EQ(a.value->EncodedData(), bytes);
}

class AudioClipLoadTest : public gametest::GameTest {};

TEST_F(AudioClipLoadTest, LoadsSyncAndAsyncByPathWithoutExtension) {
    WriteAsset("Audio/BGM/theme.wav", gametest::WavBytes(4000));
    auto sync = AudioClip::Load("Audio/BGM/theme");
    ASSERT_TRUE(sync.ok()) << sync.error;
    EXPECT_FLOAT_EQ(sync.value->Length(), 0.5f);

    AudioClip::Ptr loaded;
    // Starts with a text no load produces, so finding it empty later proves that the callback ran
    // and reported no error.
    std::string error = "not called";
    AudioClip::LoadAsync("Audio/BGM/theme", [&](AudioClip::Ptr clip, const std::string& e) {
        loaded = clip;
        error = e;
    });
    EXPECT_EQ(loaded, nullptr);  // never inside the call
    ASSERT_TRUE(Until([&] { return loaded != nullptr; }));
    EXPECT_EQ(error, "");

    bool missingReported = false;
    AudioClip::LoadAsync("Audio/BGM/missing", [&](AudioClip::Ptr clip, const std::string& e) {
        missingReported = clip == nullptr && e.find("Audio/BGM/missing") != std::string::npos;
    });
    EXPECT_TRUE(Until([&] { return missingReported; }));
}

}  // namespace
