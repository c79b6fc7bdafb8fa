/*
 * Turns a string and its settings into a mesh of textured quads, working lazily. Setters store a
 * value and call Changed, which makes the cached results stale. Layout parses the markup and runs
 * TextGenerator when its cache no longer holds, and PopulateMesh rasterises the glyphs of that
 * layout and places them. Preferred sizes are measured into a separate layout, so measuring does
 * not disturb the one being drawn. Each text is in a static list from construction to destruction,
 * which is how RebuildAllTexts reaches it.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/GlyphCache.h"
#include "engine/ui/TextGenerator.h"

namespace engine {
namespace {

// Live texts, for RebuildAllTexts.
std::vector<Text*>& LiveTexts() {
    // Pointers here are not owning: the constructor adds the text and the destructor removes it.
    static std::vector<Text*> texts;
    return texts;
}

// Slant of <i> text: horizontal shift per unit of height above the baseline.
constexpr float kItalicSlant = 0.21f;

}  // namespace

Text::Text() { LiveTexts().push_back(this); }

Text::~Text() { std::erase(LiveTexts(), this); }

// The list is walked in place, so nothing Changed sets off may create or destroy a Text. The
// parsed markup is kept, as it does not depend on fonts.
void Text::RebuildAllTexts() {
    for (Text* text : LiveTexts()) text->Changed();
}

// Raising the stamp makes both preferred sizes stale, as each remembers the stamp it was measured
// at. _parsed is not reset here; the setters that affect markup clear it themselves.
void Text::Changed() {
    _layoutValid = false;
    ++_changeStamp;
    SetVerticesDirty();
}

void Text::SetText(std::string_view text) {
    if (text == _text) return;
    _text = std::string(text);
    _parsed = false;
    Changed();
}

void Text::SetFontSize(int size) {
    // Clamped before the comparison, so a negative size on a text already at 0 causes no rebuild.
    size = std::max(size, 0);
    if (size == _fontSize) return;
    _fontSize = size;
    Changed();
}

void Text::SetFontStyle(FontStyle style) {
    if (style == _fontStyle) return;
    _fontStyle = style;
    Changed();
}

void Text::SetAlignment(TextAnchor alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    // NaN and infinity are ignored: they would spread into the line positions, and NaN compares
    // unequal even to itself, so it would force a rebuild on each call.
    if (!std::isfinite(spacing) || spacing == _lineSpacing) return;
    _lineSpacing = spacing;
    Changed();
}

void Text::SetSupportRichText(bool rich) {
    if (rich == _richText) return;
    _richText = rich;
    _parsed = false;
    Changed();
}

void Text::SetBestFit(bool bestFit) {
    if (bestFit == _bestFit) return;
    _bestFit = bestFit;
    Changed();
}

void Text::SetBestFitRange(int minSize, int maxSize) {
    // The minimum is settled first because the maximum is clamped against it: (0, -3) becomes 1 to
    // 1, and (20, 10) becomes 20 to 20.
    minSize = std::max(minSize, 1);
    maxSize = std::max(maxSize, minSize);
    if (minSize == _minSize && maxSize == _maxSize) return;
    _minSize = minSize;
    _maxSize = maxSize;
    Changed();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (mode == _horizontalOverflow) return;
    _horizontalOverflow = mode;
    Changed();
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    if (mode == _verticalOverflow) return;
    _verticalOverflow = mode;
    Changed();
}

void Text::Parse() {
    if (_parsed) return;
    RichText::Parse(_text, _richText, _chars, _displayText);
    _parsed = true;
}

// Wrapping, truncation and best fit are parameters instead of being read from the members, because
// measuring needs them switched off where drawing follows the settings.
void Text::GenerateInto(TextLayout& out, const Rect& rect, bool wrap, bool truncate, bool bestFit) {
    Parse();
    TextGenerationSettings settings;
    settings.fontSize = _fontSize;
    settings.bold = _fontStyle == FontStyle::Bold;
    settings.alignment = _alignment;
    settings.lineSpacing = _lineSpacing;
    settings.wrap = wrap;
    settings.truncate = truncate;
    settings.rect = rect;
    if (bestFit) {
        TextGenerator::GenerateBestFit(_chars, _displayText, settings, _minSize, _maxSize, out);
    } else {
        TextGenerator::Generate(_chars, _displayText, settings, out);
    }
}

const TextLayout& Text::Layout() {
    const Rect rect = GetNode().Rect().Rect();
    // The rectangle and the font generation are compared here because either can change without a
    // setter calling Changed.
    if (_layoutValid && rect == _layoutRect && _layoutGeneration == FontLibrary::Generation()) return _layout;
    GenerateInto(_layout, rect, _horizontalOverflow == HorizontalWrapMode::Wrap, _verticalOverflow == VerticalWrapMode::Truncate, _bestFit);
    _layoutRect = rect;
    _layoutGeneration = FontLibrary::Generation();
    _layoutValid = true;
    return _layout;
}

float Text::PreferredWidth() {
    if (_preferredWidthStamp != _changeStamp) {
        // With wrapping and truncation off, the empty rectangle does not limit the result, so the
        // width is that of the longest line. Best fit is off too: the preferred size is measured
        // at _fontSize.
        GenerateInto(_measure, {0, 0, 0, 0}, false, false, false);
        _preferred[0] = _measure.width;
        _preferredWidthStamp = _changeStamp;
    }
    return _preferred[0];
}

float Text::PreferredHeight() {
    const Rect rect = GetNode().Rect().Rect();
    // The width is part of the key because wrapping at another width can give another number of
    // lines. The rectangle height of 0 passed below is harmless, as truncation is off.
    if (_preferredHeightStamp != _changeStamp || rect.width != _measuredWidth) {
        GenerateInto(_measure, {0, 0, rect.width, 0}, _horizontalOverflow == HorizontalWrapMode::Wrap, false, false);
        _preferred[1] = _measure.height;
        _preferredHeightStamp = _changeStamp;
        _measuredWidth = rect.width;
    }
    return _preferred[1];
}

// Returns the last measured value without measuring, so CalculateLayoutInput has to run for the
// axis first; before that it is 0.
float Text::PreferredSize(int axis) const { return _preferred[axis == 0 ? 0 : 1]; }

// The height pass wraps at the node's current width, so it has to run after that width is set for
// the height to match.
void Text::CalculateLayoutInput(int axis) {
    if (axis == 0) {
        PreferredWidth();
    } else {
        PreferredHeight();
    }
}

void Text::OnEnable() {
    // The fonts have moved on since the last layout, so both the layout and the preferred sizes
    // are dropped.
    if (_layoutGeneration != FontLibrary::Generation()) Changed();
}

void Text::PopulateMesh(Mesh& mesh) {
    const TextLayout& layout = Layout();
    if (layout.quads.empty()) {
        _page.reset();
        return;
    }
    const float scale = FontLibrary::RasterScale();
    // Glyphs are rasterised in real pixels: font size 36 at scale 1.5 gives 54. layout.fontSize is
    // used instead of _fontSize because best fit may have picked another size. The floor of 1
    // keeps a tiny text from asking for a zero-pixel glyph.
    const int textPixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
    const int emojiPixels = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * GlyphCache::kEmojiHeightEm * scale)));
    std::vector<GlyphKey> keys;
    keys.reserve(layout.quads.size());
    for (const TextGlyphQuad& quad : layout.quads) {
        // One key per quad, in quad order, because placed[k] is read back for layout.quads[k]
        // below.
        keys.push_back({quad.face, quad.codepoint, quad.face == FontKind::Emoji ? emojiPixels : textPixels});
    }
    std::vector<PlacedGlyph> placed;
    // All keys go into one call because the mesh samples a single texture, the one MainTexture
    // returns.
    _page = GlyphCache::Rasterize(keys, placed);

    const Color base = GetColor();
    const Vector2 clearUv = GlyphCache::TransparentUv();
    for (std::size_t k = 0; k < layout.quads.size(); ++k) {
        const TextGlyphQuad& quad = layout.quads[k];
        const float baseline = layout.lines[static_cast<std::size_t>(quad.line)].baseline;
        // Colour glyphs are tinted white to keep their own colours and fade only with the text's
        // alpha. Markup alpha multiplies the text's: 0.5 within a text at 0.8 gives 0.4.
        Color color = quad.colorGlyph ? Color::White() : quad.hasColor ? quad.color : base;
        color.a = (quad.colorGlyph ? 1.0f : quad.hasColor ? quad.color.a : 1.0f) * base.a;
        const PlacedGlyph& glyph = placed[k];
        // A glyph with nothing to draw still adds an invisible quad, so mesh quads stay in step
        // with layout.quads.
        if (glyph.empty) {
            const Rect& box = quad.box;
            mesh.AddQuad({{box.x, box.yMax()}, clearUv, color}, {{box.xMax(), box.yMax()}, clearUv, color}, {{box.xMax(), box.y}, clearUv, color},
                         {{box.x, box.y}, clearUv, color});
            continue;
        }
        // Placed glyph measures are raster pixels; dividing by the scale returns to canvas units,
        // so 30 pixels at scale 1.5 cover 20 units.
        const float left = quad.box.x + glyph.left / scale;
        const float right = left + glyph.width / scale;
        const float top = baseline + glyph.top / scale;
        const float bottom = top - glyph.height / scale;
        // The shift grows with height above the baseline: a top 20 above moves right by 4.2, and a
        // bottom 5 below moves left by 1.05. Points on the baseline stay put.
        const float slantTop = quad.italic ? (top - baseline) * kItalicSlant : 0;
        const float slantBottom = quad.italic ? (bottom - baseline) * kItalicSlant : 0;
        mesh.AddQuad({{left + slantTop, top}, glyph.uvTopLeft, color}, {{right + slantTop, top}, {glyph.uvBottomRight.x, glyph.uvTopLeft.y}, color},
                     {{right + slantBottom, bottom}, glyph.uvBottomRight, color},
                     {{left + slantBottom, bottom}, {glyph.uvTopLeft.x, glyph.uvBottomRight.y}, color});
    }
}

// Values go through the setters, so an unchanged one causes no rebuild and an overridden SetText
// is honoured. A refused value is reported and the setting keeps what it had. The local `text` is
// reused as scratch for the enum names.
void Text::ReadProperties(PropertyReader& reader) {
    Graphic::ReadProperties(reader);
    std::string text;
    if (reader.Read("text", text)) SetText(text);
    int size = 0;
    if (reader.Read("fontSize", size)) {
        // Checked here because SetFontSize would quietly clamp a negative size to 0 instead of
        // reporting it.
        if (size <= 0) {
            reader.Fail("fontSize", "an integer > 0");
        } else {
            SetFontSize(size);
        }
    }
    if (reader.Read("fontStyle", text)) {
        if (text == "Normal") {
            SetFontStyle(FontStyle::Normal);
        } else if (text == "Bold") {
            SetFontStyle(FontStyle::Bold);
        } else {
            reader.Fail("fontStyle", "\"Normal\" or \"Bold\"");
        }
    }
    if (reader.Read("alignment", text)) {
        if (auto anchor = ParseTextAnchor(text)) {
            SetAlignment(*anchor);
        } else {
            reader.Fail("alignment", "a TextAnchor name such as \"MiddleCenter\"");
        }
    }
    float spacing = 1;
    if (reader.Read("lineSpacing", spacing)) SetLineSpacing(spacing);
    bool flag = false;
    if (reader.Read("richText", flag)) SetSupportRichText(flag);
    if (reader.Read("bestFit", flag)) SetBestFit(flag);
    // Starts from the current range, so a template naming one bound is checked against the other:
    // with the default 10 to 40, a lone maxSize of 8 is refused.
    int minSize = _minSize;
    int maxSize = _maxSize;
    const bool hasMin = reader.Read("minSize", minSize);
    const bool hasMax = reader.Read("maxSize", maxSize);
    if (hasMin || hasMax) {
        if (minSize <= 0 || maxSize < minSize) {
            reader.Fail(hasMin ? "minSize" : "maxSize", "0 < minSize <= maxSize");
        } else {
            SetBestFitRange(minSize, maxSize);
        }
    }
    if (reader.Read("horizontalOverflow", text)) {
        if (text == "Wrap") {
            SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        } else if (text == "Overflow") {
            SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        } else {
            reader.Fail("horizontalOverflow", "\"Wrap\" or \"Overflow\"");
        }
    }
    if (reader.Read("verticalOverflow", text)) {
        if (text == "Truncate") {
            SetVerticalOverflow(VerticalWrapMode::Truncate);
        } else if (text == "Overflow") {
            SetVerticalOverflow(VerticalWrapMode::Overflow);
        } else {
            reader.Fail("verticalOverflow", "\"Truncate\" or \"Overflow\"");
        }
    }
}

}  // namespace engine
