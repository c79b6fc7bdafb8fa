/*
 * Turns the JSON description of a sprite sheet into plain structs, checking the type of each
 * member it reads. Parse walks the frames and then the meta block, and the small readers above it
 * share one convention: a missing member succeeds and leaves the default, while a member of the
 * wrong type fails with a message. The first failure ends the parse, so its message is the one the
 * caller sees.
 */
#include "widgets/AtlasData.h"

namespace Modules::SheetAtlas {
namespace {

using Json = nlohmann::ordered_json;

bool ReadNumberMap(const Json& object, const char* key, std::map<std::string, float>& out, std::string& error, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_object()) {
        error = where + ": \"" + key + "\" must be an object of numbers";
        return false;
    }
    for (auto item = found->begin(); item != found->end(); ++item) {
        if (!item->is_number()) {
            error = where + ": \"" + key + "." + item.key() + "\" must be a number";
            return false;
        }
        out[item.key()] = item->get<float>();
    }
    return true;
}

bool ReadString(const Json& object, const char* key, std::string& out, std::string& error) {
    auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_string()) {
        error = std::string("meta.") + key + " must be a string";
        return false;
    }
    out = found->get<std::string>();
    return true;
}

bool ReadBool(const Json& object, const char* key, bool& out, std::string& error, const std::string& where) {
    auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_boolean()) {
        error = where + ": \"" + key + "\" must be true or false";
        return false;
    }
    out = found->get<bool>();
    return true;
}

}  // namespace

// Searches from the front and returns the first match. The pointer leads into the frames vector,
// so adding or removing frames can leave it dangling.
const AtlasData::ItemData* AtlasData::Frame(const std::string& name) const {
    for (const auto& [frameName, item] : frames) {
        if (frameName == name) return &item;
    }
    return nullptr;
}

bool AtlasData::Parse(const std::string& jsonText, AtlasData& out, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value instead of a
    // throw.
    const Json doc = Json::parse(jsonText, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "atlas data is not a JSON object";
        return false;
    }
    // Filled locally and moved to `out` at the very end, so a failed parse leaves the caller's
    // object untouched, even when some frames had already been read.
    AtlasData data;
    if (auto frames = doc.find("frames"); frames != doc.end()) {
        if (!frames->is_object()) {
            error = "\"frames\" must be an object";
            return false;
        }
        for (auto item = frames->begin(); item != frames->end(); ++item) {
            const std::string where = "frame '" + item.key() + "'";
            if (!item->is_object()) {
                error = where + " must be an object";
                return false;
            }
            ItemData entry;
            // The chain stops at the first reader that fails, so no later one can overwrite its
            // message.
            if (!ReadNumberMap(*item, "frame", entry.frame, error, where) || !ReadBool(*item, "rotated", entry.rotated, error, where) ||
                !ReadBool(*item, "trimmed", entry.trimmed, error, where) ||
                !ReadNumberMap(*item, "spriteSourceSize", entry.spriteSourceSize, error, where) ||
                !ReadNumberMap(*item, "sourceSize", entry.sourceSize, error, where)) {
                return false;
            }
            // Appending in iteration order keeps the document's order, because ordered_json does
            // not sort its keys.
            data.frames.emplace_back(item.key(), std::move(entry));
        }
    }
    if (auto meta = doc.find("meta"); meta != doc.end()) {
        if (!meta->is_object()) {
            error = "\"meta\" must be an object";
            return false;
        }
        if (!ReadString(*meta, "app", data.meta.app, error) || !ReadString(*meta, "version", data.meta.version, error) ||
            !ReadString(*meta, "image", data.meta.image, error) || !ReadString(*meta, "format", data.meta.format, error) ||
            !ReadString(*meta, "smartupdate", data.meta.smartupdate, error) ||
            !ReadNumberMap(*meta, "size", data.meta.size, error, "meta")) {
            return false;
        }
        if (auto scale = meta->find("scale"); scale != meta->end()) {
            if (!scale->is_number()) {
                error = "meta.scale must be a number";
                return false;
            }
            data.meta.scale = scale->get<float>();
        }
    }
    out = std::move(data);
    return true;
}

}  // namespace Modules::SheetAtlas
