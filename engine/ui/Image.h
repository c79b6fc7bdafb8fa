#pragma once
// Image: a graphic that shows a sprite (or a plain rectangle in its colour when it has none)
// over its node's rectangle, tinted by its colour.
//
// ---- Types -----------------------------------------------------------------------------------
//   Simple   the sprite stretched over the rectangle (preserveAspect: fitted inside it, centred)
//   Sliced   9-slice: the sprite's border edges keep their pixel size (scaled down together when
//            the rectangle is smaller than the borders), the middle stretches; fillCenter false
//            leaves the middle out. Without a border it draws as Simple.
//   Tiled    the sprite repeated at its pixel size from the bottom-left corner, the last row and
//            column cut (one quad per tile); with a border the corners and edges draw as in
//            Sliced and only the middle is tiled. Tiles grow when more than kMaxTiles would be
//            needed.
//   Filled   a part of the sprite, fillAmount in [0, 1] of it, for bars and timers:
//            Horizontal / Vertical: from the fillOrigin edge (Left/Right, Bottom/Top);
//            Radial360: a sweep around the centre starting at fillOrigin (Bottom, Right, Top,
//            Left), clockwise or not. Radial90 / Radial180 sweep around a corner / an edge
//            midpoint (fillOrigin: the corner BottomLeft, TopLeft, TopRight, BottomRight, or the
//            edge Bottom, Left, Top, Right).
// Quads are emitted TL, TR, BR, BL like every mesh; radial fills emit quads whose corners may
// coincide (triangles).
//
// ---- Template properties (besides Graphic's) -------------------------------------------------
//   "sprite"          "<atlas path>/<frame>" (SpriteCache), e.g. "Sprites/UISkinAltas/ButtonBlue"
//   "imageType"       "Simple" | "Sliced" | "Tiled" | "Filled" ("type" names the component)
//   "preserveAspect", "fillCenter", "fillClockwise"   bools
//   "fillMethod"      "Horizontal" | "Vertical" | "Radial90" | "Radial180" | "Radial360"
//   "fillOrigin"      integer (see FillOrigin values), "fillAmount" number in [0, 1]
//   "pixelsPerUnitMultiplier"  number > 0: border and tile sizes are divided by it
// A sprite that cannot be found is logged and the image draws without one.

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
public:
    static constexpr int kMaxTiles = 4096;

    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const SpritePtr& GetSprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite);

    Type GetType() const { return _type; }
    void SetType(Type type);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin);
    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise);

    float PixelsPerUnitMultiplier() const { return _pixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float multiplier);

    // Sizes the node's rectangle to the sprite's pixel size (nothing without a sprite).
    void SetNativeSize();

    const Texture* MainTexture() const override { return _sprite ? _sprite->GetTexture() : nullptr; }

    // Layout: the preferred size is the sprite's pixel size (Simple, Filled, Tiled) or its
    // border sum (Sliced, also the minimum); nothing without a sprite.
    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    float FlexibleSize(int /*axis*/) const override { return -1; }

    void ReadProperties(PropertyReader& reader) override;

protected:
    void PopulateMesh(Mesh& mesh) override;

private:
    void PopulateSimple(Mesh& mesh, const Rect& rect) const;
    void PopulateSliced(Mesh& mesh, const Rect& rect, bool fillCenter) const;
    void PopulateTiled(Mesh& mesh, const Rect& rect) const;
    void PopulateFilled(Mesh& mesh, const Rect& rect) const;
    // The rectangle after preserveAspect.
    Rect DrawingRect() const;

    SpritePtr _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Radial360;
    int _fillOrigin = 0;
    float _fillAmount = 1;
    bool _fillClockwise = true;
    float _pixelsPerUnitMultiplier = 1;
};

}  // namespace engine
