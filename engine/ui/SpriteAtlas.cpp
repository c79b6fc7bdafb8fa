/*
 * Builds the sprites of one atlas page and finds them by frame name. Load turns an asset path into
 * a parsed JSON document and a decoded page texture, then hands both to FromJson, which checks the
 * frames one by one and makes a Sprite for each. Errors travel back in the AssetResult instead of
 * being logged here. The atlas and its sprites share ownership of the one page texture.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/assets/Assets.h"
#include "engine/ui/ImageDecoder.h"

namespace engine {
namespace {

// Integers and decimals both pass. A missing key or another type returns false and leaves `out`
// untouched, so the caller has to stop on false.
bool ReadNumber(const nlohmann::json& object, const char* key, float& out) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return false;
    out = found->get<float>();
    return true;
}

std::string FrameError(std::string_view atlas, const std::string& frame, std::string_view problem) {
    return "图集数据错误: " + std::string(atlas) + " frame '" + frame + "': " + std::string(problem);
}

}  // namespace

AssetResult<std::shared_ptr<SpriteAtlas>> SpriteAtlas::FromJson(const nlohmann::json& doc, TexturePtr texture, std::string_view name) {
    AssetResult<std::shared_ptr<SpriteAtlas>> result;
    // The order of the tests matters: operator[] on a const json needs the key to exist, so
    // contains runs first.
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        result.error = "图集数据错误: " + std::string(name) + ": expected an object with \"frames\"";
        return result;
    }
    if (!texture || texture->Width() <= 0) {
        result.error = "图集数据错误: " + std::string(name) + ": no page texture";
        return result;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->_name = std::string(name);
    atlas->_texture = texture;
    const Rect page{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    // nlohmann::json keeps object keys sorted, so the sprites come out in name order whatever
    // their order in the text.
    for (auto item = doc["frames"].begin(); item != doc["frames"].end(); ++item) {
        const std::string& frameName = item.key();
        const nlohmann::json& entry = item.value();
        if (!entry.is_object() || !entry.contains("frame") || !entry["frame"].is_object()) {
            result.error = FrameError(name, frameName, "missing \"frame\"");
            return result;
        }
        Rect rect;
        const nlohmann::json& frame = entry["frame"];
        if (!ReadNumber(frame, "x", rect.x) || !ReadNumber(frame, "y", rect.y) || !ReadNumber(frame, "w", rect.width) ||
            !ReadNumber(frame, "h", rect.height)) {
            result.error = FrameError(name, frameName, "\"frame\" needs numbers x, y, w, h");
            return result;
        }
        if (entry.value("rotated", false)) {
            result.error = FrameError(name, frameName, "rotated frames are not supported");
            return result;
        }
        // Touching the far edge is allowed: on a page 512 wide, x 384 with w 128 ends at 512 and
        // passes, while x 385 ends at 513 and fails.
        if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 || rect.xMax() > page.width || rect.yMax() > page.height) {
            result.error = FrameError(name, frameName, "the frame lies outside the page");
            return result;
        }
        SpriteBorder border;
        // Without the key the border stays zero on all four sides.
        if (auto found = entry.find("border"); found != entry.end()) {
            if (!found->is_object() || !ReadNumber(*found, "l", border.left) || !ReadNumber(*found, "b", border.bottom) ||
                !ReadNumber(*found, "r", border.right) || !ReadNumber(*found, "t", border.top)) {
                result.error = FrameError(name, frameName, "\"border\" needs numbers l, t, r, b");
                return result;
            }
            // Opposite edges may meet but not overlap: in a frame 128 wide, l 64 with r 64 passes
            // and l 65 with r 64 fails.
            if (border.left < 0 || border.right < 0 || border.top < 0 || border.bottom < 0 || border.left + border.right > rect.width ||
                border.top + border.bottom > rect.height) {
                result.error = FrameError(name, frameName, "the border is larger than the frame");
                return result;
            }
        }
        atlas->_sprites.push_back(std::make_shared<const Sprite>(frameName, texture, rect, border));
    }
    // Set after the last frame has passed, so one bad frame gives an error and no partial atlas.
    result.value = std::move(atlas);
    return result;
}

AssetResult<std::shared_ptr<SpriteAtlas>> SpriteAtlas::Load(std::string_view assetPath) {
    AssetResult<std::shared_ptr<SpriteAtlas>> result;
    AssetResult<nlohmann::json> doc = Assets::LoadJson(assetPath);
    if (!doc.ok()) {
        result.error = doc.error;
        return result;
    }
    // The page image sits beside the JSON: meta.image, else the atlas's own name.
    std::string folder;
    std::string base(assetPath);
    // "Sprites/RuneIconAltas" splits into folder "Sprites/" and base "RuneIconAltas". The folder
    // keeps its slash so the image name can be appended directly, and it stays empty for a path
    // without one.
    if (const auto slash = base.rfind('/'); slash != std::string::npos) {
        folder = base.substr(0, slash + 1);
        base = base.substr(slash + 1);
    }
    if (base.ends_with(".json")) base.resize(base.size() - 5);
    std::string image = base + ".png";
    if (doc.value.is_object() && doc.value.contains("meta") && doc.value["meta"].is_object()) {
        const nlohmann::json& meta = doc.value["meta"];
        // A missing, empty or non-string meta.image leaves the default name built from the atlas
        // path.
        if (auto found = meta.find("image"); found != meta.end() && found->is_string() && !found->get<std::string>().empty()) {
            image = found->get<std::string>();
        }
    }
    const std::string imagePath = folder + image;
    AssetResult<std::string> bytes = Assets::LoadText(imagePath);
    if (!bytes.ok()) {
        result.error = bytes.error;
        return result;
    }
    DecodedImage decoded;
    std::string decodeError;
    if (!ImageDecoder::Decode(bytes.value, decoded, decodeError)) {
        result.error = "图集图片解码失败: " + imagePath + ": " + decodeError;
        return result;
    }
    TexturePtr texture = Texture::FromPixels(decoded.width, decoded.height, std::move(decoded.rgba));
    texture->SetName(imagePath);
    return FromJson(doc.value, std::move(texture), assetPath);
}

// Linear search by exact name; names are unique because they were keys of one JSON object.
SpritePtr SpriteAtlas::GetSprite(std::string_view name) const {
    for (const SpritePtr& sprite : _sprites) {
        if (sprite->Name() == name) return sprite;
    }
    return nullptr;
}

}  // namespace engine
