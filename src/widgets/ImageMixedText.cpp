/*
 * Swaps icon tokens for a wide space and later puts images over those spaces. HandleText records
 * the sprite path and glyph index of each token, OnPopulateMesh stores the corners and baselines
 * of the new geometry, and the next Update joins the two and places the images. The records last
 * until the next text is processed, so a mesh rebuild alone is enough to lay the icons out again.
 */
#include "widgets/ImageMixedText.h"

#include "config/ResourcesPath.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mesh.h"
#include "engine/ui/SpriteCache.h"
#include "widgets/CustomRuleText.h"

namespace {

// Returned by reference for an unknown path, so it has to outlive the call.
const std::vector<int> kNone;

void MakeIcon(engine::Node& child) {
    auto& image = child.AddComponent<engine::Image>();
    image.SetColor(engine::Color::White());
    image.SetPreserveAspect(true);
    // Keeps the icon from taking pointer hits meant for what lies beneath it.
    image.raycastTarget = false;
}

// Removes every occurrence of `what` from `text`.
std::string RemoveAll(std::string text, std::string_view what) {
    // `what` must not be empty: an empty match erases nothing and the loop would not end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace

void ImageMixedText::Awake() { root = &FindOrCreateContainer(kContainerName); }

const std::vector<int>& ImageMixedText::GlyphIndexes(const std::string& path) const {
    auto found = _info2Index.find(path);
    return found != _info2Index.end() ? found->second : kNone;
}

std::optional<std::string> ImageMixedText::GetInfo(const RuleMatch& match) {
    std::string_view trimmed(match.value);
    while (!trimmed.empty() && trimmed.front() == '#') trimmed.remove_prefix(1);
    while (!trimmed.empty() && trimmed.back() == '#') trimmed.remove_suffix(1);
    const std::size_t split = trimmed.find('_');
    // The part before the first '_' must be exactly "IM" and a '/' must follow somewhere, so
    // "#IM_gem#" is refused and left to the next handler.
    if (split == std::string_view::npos || trimmed.substr(0, split) != kKey || trimmed.find('/') == std::string_view::npos) {
        return std::nullopt;
    }
    return RemoveAll(std::string(trimmed), std::string(kKey) + "_");
}

void ImageMixedText::BeforeHandleText(std::string&) {
    _pathOrder.clear();
    _info2Index.clear();
}

bool ImageMixedText::HandleText(std::string& str, const RuleMatch& match, std::string& s) {
    std::optional<std::string> path = GetInfo(match);
    if (!path) return false;
    // This test must come before the line below, whose operator[] creates the entry. A path used
    // twice is listed once with two glyph indexes.
    if (!_info2Index.contains(*path)) _pathOrder.push_back(*path);
    // Tokens to the left are already replaced, so the index fits the shown text. In
    // "ab#IM_A/x##IM_A/y#" the first icon is glyph 2; the second token then starts at byte 5,
    // after the 3-byte space, and is glyph 3.
    _info2Index[*path].push_back(GlyphIndex(str, match.index));
    s = std::string(kPlaceholder);
    return true;
}

void ImageMixedText::OnPopulateMesh(engine::Mesh& mesh) {
    _posList = CollectGlyphQuads(mesh);
    // Quad k of the text's mesh is quad k of its layout; dropped quads keep no baseline.
    _baselines.clear();
    auto* text = GetComponent<engine::Text>();
    if (text == nullptr) return;
    const engine::TextLayout& layout = text->Layout();
    for (int k = 0; k < mesh.QuadCount(); ++k) {
        const engine::Vector2 topLeft = mesh.Vertex(4 * k).position;
        const engine::Vector2 topRight = mesh.Vertex(4 * k + 1).position;
        // The same test as in CollectGlyphQuads, so that _baselines[g] belongs to corners 4*g to
        // 4*g+3.
        if (topLeft == topRight) continue;
        const auto quad = static_cast<std::size_t>(k);
        // A negative line number becomes huge in the cast and counts as unknown; the quad's
        // lower-left corner then stands in for the baseline.
        const bool known = quad < layout.quads.size() && static_cast<std::size_t>(layout.quads[quad].line) < layout.lines.size();
        _baselines.push_back(known ? layout.lines[static_cast<std::size_t>(layout.quads[quad].line)].baseline : mesh.Vertex(4 * k + 3).position.y);
    }
}

void ImageMixedText::Update() {
    // _posList is set only between a mesh rebuild and the layout that follows, so the icons are
    // laid out once per rebuild.
    if (_posList) LayoutIcons();
}

void ImageMixedText::LayoutIcons() {
    _pos2Info.clear();
    const int count = static_cast<int>(_posList->size());
    for (const std::string& path : _pathOrder) {
        for (int g : GlyphIndexes(path)) {
            // Skips glyphs that got no quad: with 12 corners, glyph 2 is placed and glyph 3 is
            // not.
            if (g < 0 || 4 * g >= count) continue;
            const float x = (*_posList)[static_cast<std::size_t>(4 * g + 3)].x;
            const float y = static_cast<std::size_t>(g) < _baselines.size() ? _baselines[static_cast<std::size_t>(g)]
                                                                              : (*_posList)[static_cast<std::size_t>(4 * g + 3)].y;
            _pos2Info.emplace_back(engine::Vector2{x, y}, path);
        }
    }
    auto* text = GetComponent<engine::Text>();
    const float size = text != nullptr ? static_cast<float>(text->CachedFontSize()) : 0;
    engine::Node* container = root.Get();
    if (container != nullptr) {
        int i = 0;
        // Children are handed out in the order of _pos2Info, grouped by path, so a child may show
        // another sprite after each layout and everything about it is set again.
        for (const auto& [corner, path] : _pos2Info) {
            engine::Node& child = ChildAt(*container, i++, &MakeIcon);
            child.SetActive(true);
            PlaceOver(child, corner, corner + engine::Vector2{size, size});
            const std::size_t slash = path.find('/');
            const std::string atlasName = path.substr(0, slash);
            const std::string spriteName = RemoveAll(path, atlasName + "/");
            // Stays null for an unknown atlas, which clears the sprite a reused image had before.
            engine::SpritePtr sprite;
            if (std::optional<std::string_view> atlas = ResourcesPath::GetAtlasPath(atlasName)) sprite = engine::SpriteCache::GetSprite(*atlas, spriteName);
            if (auto* image = child.GetComponent<engine::Image>()) image->SetSprite(std::move(sprite));
        }
        HideFrom(*container, i);
    }
    _posList.reset();
}
