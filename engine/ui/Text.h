#pragma once
// Text: a graphic that draws a string — UTF-8 with Chinese, Latin and colour emoji — inside its
// node's rectangle.
//
// ---- What it does ----------------------------------------------------------------------------
// Lays the text out (TextLayout.h) at fontSize (reference-canvas pixels), wrapping at the
// rectangle's width (words for Latin, any character for CJK, keeping closing punctuation off the
// start of a line), aligned by one of the nine TextAnchor values, with lines lineSpacing × the
// font's line height apart. "\n" starts a new line. One quad per shown character (TL, TR, BR, BL),
// coloured by the text colour or its rich-text colour; mesh modifiers on the node may move them.
//
// Rich text (supportRichText, default on): <b>…</b> bold, <i>…</i> slanted, <color=#RRGGBB>…
// </color> or #RRGGBBAA or a colour name (red, green, blue, yellow, white, black, grey, orange,
// cyan, magenta); tags nest. A tag that is not understood, or a closing tag without its opening
// one, is shown as written.
//
// Best fit (resizeTextForBestFit): the largest whole size in [resizeTextMinSize,
// resizeTextMaxSize] at which the whole text fits the rectangle (the minimum when none fits).
//
// Glyphs come from the shared font library (FontLibrary.h): Noto Sans CJK SC regular or bold,
// falling back to Noto Color Emoji for pictures; they are rasterised on demand into shared glyph
// pages at the window's real resolution (FontLibrary::SetRasterScale), so text stays sharp at any
// window size while positions stay in canvas units.
//
// ---- Overflow --------------------------------------------------------------------------------
//   horizontalOverflow  Wrap (default) | Overflow (lines only break at "\n")
//   verticalOverflow    Truncate (default: the lines after the first that do not fit entirely are
//                       not shown) | Overflow
//
// ---- Template properties (besides Graphic's) -------------------------------------------------
//   "text" string, "fontSize" integer, "fontStyle" "Normal" | "Bold", "alignment" TextAnchor name,
//   "lineSpacing" number, "richText" bool, "bestFit" bool, "minSize"/"maxSize" integers,
//   "horizontalOverflow" "Wrap" | "Overflow", "verticalOverflow" "Truncate" | "Overflow"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Texture.h"

namespace engine {

enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    ~Text() override;

    // ---- Content ---------------------------------------------------------------------------
    const std::string& GetText() const { return _text; }
    // Virtual so that texts which transform what they are given (rule texts) can step in.
    virtual void SetText(std::string_view text);

    // ---- Settings (each setter rebuilds the mesh when the value changes) -------------------
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle GetFontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool rich);
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit);
    int BestFitMinSize() const { return _minSize; }
    int BestFitMaxSize() const { return _maxSize; }
    void SetBestFitRange(int minSize, int maxSize);
    HorizontalWrapMode HorizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);

    // ---- Results ---------------------------------------------------------------------------
    // The layout for the current rectangle and settings (recomputed when out of date).
    const TextLayout& Layout();
    // The size the text was drawn at (best fit may pick another than FontSize()).
    int CachedFontSize() { return Layout().fontSize; }
    // Width of the longest line without wrapping, and the height at the current width.
    float PreferredWidth();
    float PreferredHeight();

    const Texture* MainTexture() const override { return _page.get(); }

    // ---- Layout element --------------------------------------------------------------------
    float MinSize(int /*axis*/) const override { return 0; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int /*axis*/) const override { return -1; }
    void CalculateLayoutInput(int axis) override;

    void ReadProperties(PropertyReader& reader) override;

    // Marks every live text for rebuilding (the fonts or the raster scale changed).
    static void RebuildAllTexts();

protected:
    void PopulateMesh(Mesh& mesh) override;
    void OnEnable() override;

private:
    void Changed();
    void Parse();
    void GenerateInto(TextLayout& out, const Rect& rect, bool wrap, bool truncate, bool bestFit);

    std::string _text;
    int _fontSize = 36;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    float _lineSpacing = 1;
    bool _richText = true;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;

    // The parsed text (markup applied), redone when the text or richText changes.
    std::vector<StyledChar> _chars;
    std::string _displayText;
    bool _parsed = false;

    TextLayout _layout;
    bool _layoutValid = false;
    Rect _layoutRect;
    std::uint64_t _layoutGeneration = 0;
    // The glyph page the mesh samples; kept alive while the mesh refers to it.
    TexturePtr _page;

    // Preferred sizes, valid for _changeStamp (and, for the height, _measuredWidth).
    TextLayout _measure;
    std::uint64_t _changeStamp = 1;
    std::uint64_t _preferredWidthStamp = 0;
    std::uint64_t _preferredHeightStamp = 0;
    float _measuredWidth = -1;
    float _preferred[2] = {0, 0};
};

}  // namespace engine
