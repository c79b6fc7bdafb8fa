/*
 * Keeps one entry per atlas path, loaded or failed, and answers sprite requests from it. Both
 * GetSprite forms go through GetAtlas, and GetAtlas and TryGetAtlas share Lookup, which loads on
 * the first request.
 */
#include "engine/ui/SpriteCache.h"

#include <map>

#include "engine/log/Log.h"
#include "engine/core/GlobalState.h"

namespace engine {
namespace {

// Loaded atlases, and the failed loads with their errors (an atlas that is missing stays
// missing for the run: it is not looked for again for every image that names it).
struct Entry {
    AssetResult<SpriteAtlasPtr> result;
    // Set by GetAtlas when it logs the failure. TryGetAtlas leaves it alone, so a silent probe
    // does not use up the one log line.
    bool reported = false;
};

// std::less<> lets a string_view be looked up without building a string first.
std::map<std::string, Entry, std::less<>>& Atlases() {
    static std::map<std::string, Entry, std::less<>> atlases;
    [[maybe_unused]] static const bool registered = GlobalState::Register(&SpriteCache::Clear);
    return atlases;
}

// Map entries stay in place when others are added, so the returned reference holds until Clear.
Entry& Lookup(std::string_view assetPath) {
    auto& atlases = Atlases();
    if (auto found = atlases.find(assetPath); found != atlases.end()) return found->second;
    return atlases.emplace(std::string(assetPath), Entry{SpriteAtlas::Load(assetPath), false}).first->second;
}

}  // namespace

AssetResult<SpriteAtlasPtr> SpriteCache::TryGetAtlas(std::string_view assetPath) { return Lookup(assetPath).result; }

SpriteAtlasPtr SpriteCache::GetAtlas(std::string_view assetPath) {
    Entry& entry = Lookup(assetPath);
    if (!entry.result.ok() && !entry.reported) {
        entry.reported = true;
        Log::Write(LogLevel::Error, entry.result.error);
    }
    return entry.result.value;
}

SpritePtr SpriteCache::GetSprite(std::string_view atlasPath, std::string_view frameName) {
    SpriteAtlasPtr atlas = GetAtlas(atlasPath);
    if (!atlas) return nullptr;
    SpritePtr sprite = atlas->GetSprite(frameName);
    // A missing frame is logged on each request, unlike a failed atlas.
    if (!sprite) Log::Write(LogLevel::Error, "图集中找不到图片: " + std::string(atlasPath) + "/" + std::string(frameName));
    return sprite;
}

SpritePtr SpriteCache::GetSprite(std::string_view spritePath) {
    const auto slash = spritePath.rfind('/');
    // "x", "/x" and "x/" are refused, as each lacks an atlas path or a frame name.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == spritePath.size()) {
        Log::Write(LogLevel::Error, "图片路径无效 (expected <atlas path>/<frame>): " + std::string(spritePath));
        return nullptr;
    }
    return GetSprite(spritePath.substr(0, slash), spritePath.substr(slash + 1));
}

// Also replaces a remembered failure, so a path that failed to load can be given an atlas.
void SpriteCache::Put(std::string assetPath, SpriteAtlasPtr atlas) { Atlases()[std::move(assetPath)] = Entry{{std::move(atlas), {}}, false}; }

void SpriteCache::Clear() { Atlases().clear(); }

}  // namespace engine
