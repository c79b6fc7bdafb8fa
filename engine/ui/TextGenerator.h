#pragma once
// TextGenerator: lays out styled characters (RichText's output) into a TextLayout — line
// breaking, alignment, truncation — from the font metrics of GlyphCache. Pure computation on
// metrics: no glyph is rasterised here. Used by Text; see Text.h for the rules it implements.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

struct TextGenerationSettings {
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Break lines at the rectangle's width.
    bool wrap = true;
    // Drop the lines (after the first) that do not fit the rectangle's height.
    bool truncate = true;
    Rect rect;
};

class TextGenerator {
public:
    // `displayText` is the UTF-8 form of `chars` (copied into the layout).
    static void Generate(const std::vector<StyledChar>& chars, const std::string& displayText, const TextGenerationSettings& settings,
                         TextLayout& out);
    // Generate at the largest size in [minSize, maxSize] whose layout fits (minSize when none).
    static void GenerateBestFit(const std::vector<StyledChar>& chars, const std::string& displayText, TextGenerationSettings settings,
                                int minSize, int maxSize, TextLayout& out);

    // Line-breaking classes.
    static bool IsCjk(char32_t c);
    static bool IsClosingPunctuation(char32_t c);
    static bool IsOpeningPunctuation(char32_t c);
};

}  // namespace engine
