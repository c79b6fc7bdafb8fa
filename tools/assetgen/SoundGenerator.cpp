/*
 * Turns a sound manifest into WAV files. Run loads the manifest, checks it against the content
 * tables if a content folder is given, renders each sound on its own thread and then writes the
 * results one after another in manifest order. The coverage check and the output path both build
 * on type and name, with the type doubling as the folder. The first failure ends the run, and
 * files written before it stay on disk.
 */
#include "tools/assetgen/SoundGenerator.h"

#include <set>
#include <system_error>
#include <thread>

#include "tools/assetgen/AudioLevels.h"
#include "tools/assetgen/ContentCoverage.h"
#include "tools/assetgen/EffectRenderer.h"
#include "tools/assetgen/MusicRenderer.h"
#include "tools/assetgen/SoundManifest.h"

namespace assetgen {

namespace {

// The sound ids the game plays by name; each needs a row in Conf_MusicDetail.
struct NamedSound {
    int id;
    const char* name;
};
// CheckCoverage compares only the ids; the names are there to make its error message readable.
constexpr NamedSound kPlayedSounds[] = {
    {1001, "BattleBGM_1"},
    {1011, "BossBgm_1_1"},
    {1021, "BossBgm_2_1"},
    {1022, "BossBgm_2_2"},
    {1023, "BossBgm_2_3"},
    {1031, "BossBgm_3_1"},
    {1032, "BossBgm_3_2"},
    {1033, "BossBgm_3_3"},
    {1041, "BossBgm_4_1"},
    {1042, "BossBgm_4_2"},
    {1043, "BossBgm_4_3"},
    {1050, "BossBgm_5"},
    {2001, "ButtonClick_1"},
    {2002, "RuneLottoJump"},
    {2003, "RuneLottoSelected"},
    {3001, "Role_GetDamage"},
    {3002, "Monsster_GetDamage"},
    {4001, "WaterGun"},
    {4002, "Pistol"},
    {4003, "Rifle"},
    {4004, "MachineGun"},
    {4005, "Bomb"},
};

}  // namespace

// These strings have to match the types the manifest accepts, because CheckCoverage compares them
// as part of a type/name key.
std::string SoundGenerator::MusicTypeName(int musicType) {
    switch (musicType) {
        case 1:
            return "BGM";
        case 2:
            return "SoundEffect";
        case 3:
            return "CV";
        default:
            return {};
    }
}

// Works in three passes: it validates the rows and turns each into a needed key, looks for the ids
// of kPlayedSounds, and compares the keys with what the manifest makes. A row with type 2 and
// source Rifle, for example, needs SoundEffect/Rifle. A malformed row ends the check at once,
// while missing ids are gathered into one message.
Status SoundGenerator::CheckCoverage(const SoundManifestData& data, const std::filesystem::path& contentDir) {
    auto rows = ContentCoverage::LoadRows(contentDir, "Conf_MusicDetail");
    if (!rows.ok()) return Status::Fail(rows.error());
    std::vector<ContentCoverage::Need> needs;
    std::set<int> ids;
    for (size_t i = 0; i < rows.value().size(); ++i) {
        const nlohmann::json& row = rows.value()[i];
        std::string where = "Conf_MusicDetail.json row " + std::to_string(i + 1);
        if (!row.is_object()) return Status::Fail(where + ": not an object");
        const auto id = row.find("m_id");
        const auto type = row.find("m_musicType");
        const auto source = row.find("m_sourceName");
        // The type is tested before get<int>, which would throw on a string, whereas errors here
        // travel as a Status.
        if (id == row.end() || !id->is_number_integer()) return Status::Fail(where + " field m_id: expected int");
        where += " (id " + std::to_string(id->get<int>()) + ")";
        if (type == row.end() || !type->is_number_integer())
            return Status::Fail(where + " field m_musicType: expected int");
        if (source == row.end() || !source->is_string())
            return Status::Fail(where + " field m_sourceName: expected string");
        const std::string folder = MusicTypeName(type->get<int>());
        if (folder.empty())
            return Status::Fail(where + " field m_musicType: " + std::to_string(type->get<int>()) +
                                " is not BGM (1), SoundEffect (2) or CV (3)");
        ids.insert(id->get<int>());
        needs.push_back({folder + "/" + source->get<std::string>(), where + " field m_sourceName"});
    }
    std::string missingIds;
    for (const NamedSound& sound : kPlayedSounds) {
        if (ids.count(sound.id) == 0)
            missingIds += "\n  " + std::string(sound.name) + " (" + std::to_string(sound.id) + ")";
    }
    if (!missingIds.empty())
        return Status::Fail("Conf_MusicDetail.json has no row for the sounds the game plays:" + missingIds);
    std::set<std::string> made;
    for (const SoundEntry& entry : data.sounds) made.insert(entry.type + "/" + entry.name);
    return ContentCoverage::Check(needs, made, "the sound manifest",
                                  "add the sounds (with that \"type\" and \"name\") to assets/Audio/sounds.json");
}

// Effects are levelled by their peak alone, music by a peak and an RMS figure. Conversion to 16
// bits comes last, so the level changes work on floats.
PcmAudio SoundGenerator::Render(const SoundEntry& entry, const SoundManifestData& data) {
    std::vector<float> samples;
    if (const auto* effect = std::get_if<EffectRecipe>(&entry.recipe)) {
        samples = EffectRenderer::Render(*effect, data.sampleRate);
        AudioLevels::Normalise(samples, effect->peakDb);
    } else {
        const auto& music = std::get<MusicRecipe>(entry.recipe);
        samples = MusicRenderer::Render(music, data.instruments, data.sampleRate);
        AudioLevels::Master(samples, music.peakDb, music.rmsDb);
    }
    return PcmAudio{data.sampleRate, 1, AudioLevels::ToPcm16(samples)};
}

Status SoundGenerator::Run(const SoundOptions& options) {
    auto parsed = SoundManifest::Load(options.manifest);
    if (!parsed.ok()) return Status::Fail(parsed.error());
    // Refers into `parsed`, which has to stay alive until the workers have finished.
    const SoundManifestData& data = parsed.value();
    if (!options.contentDir.empty()) {
        Status covered = CheckCoverage(data, options.contentDir);
        if (!covered.ok()) return covered;
    }
    // Sounds are independent: render them side by side (each result depends only on its recipe).
    std::vector<PcmAudio> rendered(data.sounds.size());
    {
        // A jthread joins in its destructor, so leaving this scope waits for all renders before
        // anything is written. The result vector already has its full size and each worker assigns
        // only its own slot, so the vector needs no lock.
        std::vector<std::jthread> workers;
        for (size_t i = 0; i < data.sounds.size(); ++i) {
            workers.emplace_back([&rendered, &data, i] { rendered[i] = Render(data.sounds[i], data); });
        }
    }
    for (size_t i = 0; i < data.sounds.size(); ++i) {
        const SoundEntry& entry = data.sounds[i];
        const std::filesystem::path folder = options.outDir / entry.type;
        std::error_code ec;
        // An existing folder is not an error, and this overload reports failure through ec instead
        // of throwing.
        std::filesystem::create_directories(folder, ec);
        if (ec) return Status::Fail("cannot create " + folder.string() + ": " + ec.message());
        Status written = WavFile::Write(folder / (entry.name + ".wav"), rendered[i]);
        if (!written.ok()) return written;
    }
    return Status::Ok();
}

}  // namespace assetgen
