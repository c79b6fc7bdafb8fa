#pragma once
// The parsed form of one sprite of an atlas manifest: its size, optional 9-slice border, and the
// layers painted bottom to top. Made by SpriteManifest, drawn by SpriteRenderer. Plain records.

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "tools/assetgen/Color.h"
#include "tools/assetgen/Geometry.h"
#include "tools/assetgen/Paint.h"

namespace assetgen {

enum class BlendMode { Over, Add };

// A blurred copy of a layer's own alpha drawn under it.
struct DropShadow {
    Color color;
    float blur = 0.0f;  // Gaussian sigma, pixels
    float dx = 0.0f, dy = 0.0f;
};

struct ShapeLayer {
    enum class Mode {
        Fill,    // the shape, antialiased
        Stroke,  // a band of `width` along the edge (inside, centred on, or outside it); blurred: a glow
        Shadow,  // the shape blurred by `blur`, grown by `spread`, moved by the offset: drop shadows, glows
        Inner,   // inside the shape, a shade falling off from the edge: inner shadow (with offset) or glow
    };
    enum class Align { Inside, Center, Outside };

    Geometry geometry;
    Paint paint;
    Mode mode = Mode::Fill;
    float width = 0.0f;
    Align align = Align::Inside;
    float blur = 0.0f;
    float spread = 0.0f;
    float dx = 0.0f, dy = 0.0f;
};

struct EmojiLayer {
    std::string emoji;
    float cx = 0.0f, cy = 0.0f;
    // The emoji's visible pixels are scaled to fit a square of this side.
    float size = 0.0f;
    float rotate = 0.0f;  // degrees, clockwise
    bool flip = false;    // mirror left-right (a monster facing the hero)
    std::optional<DropShadow> shadow;
    std::optional<Color> outlineColor;
    float outlineWidth = 0.0f;
};

struct TextLayer {
    std::string text;
    int pixelSize = 32;
    float cx = 0.0f, cy = 0.0f;
    Paint paint;  // in sprite coordinates, like shape layers
    float outlineWidth = 0.0f;
    Color outlineColor;
    float spacing = 0.0f;
    // When set, the text's baseline sits at this y (digit images line up); otherwise the inked
    // box is centred on (cx, cy).
    std::optional<float> baseline;
    std::optional<DropShadow> shadow;
};

struct Layer;

// Layers drawn together on their own and then cut to the clip shape: scenery inside a rounded
// comic panel, anything that must not spill over an edge.
struct GroupLayer {
    std::vector<Layer> layers;
    std::optional<Geometry> clip;
};

struct Layer {
    std::variant<ShapeLayer, EmojiLayer, TextLayer, GroupLayer> content;
    float opacity = 1.0f;
    BlendMode blend = BlendMode::Over;
};

// 9-slice insets in pixels: the parts of the picture that keep their size when it is stretched.
struct SliceBorder {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct SpriteRecipe {
    std::string name;
    int width = 0, height = 0;
    std::optional<SliceBorder> border;
    std::vector<Layer> layers;
};

// A content table field whose every value must name a sprite of the atlas: the name is
// `prefix` + the value (for example "RUNE_TYPE_" + Conf_RuneType.m_enumName).
// The names a content table asks an atlas for: prefix + the string in `field` of each row (or
// the first string of a list field), of every row whose integer fields match `when`.
struct CoverageRule {
    std::string table;
    std::string field;
    std::string prefix;
    std::vector<std::pair<std::string, int>> when;
};

struct AtlasManifest {
    std::string name;
    int padding = 2;
    int extrude = 2;
    std::vector<SpriteRecipe> sprites;
    std::vector<CoverageRule> covers;
};

}  // namespace assetgen
