/*
 * Builds the mesh of a picture in one of four ways: stretched, nine-sliced, tiled or partly
 * filled. The property setters ignore unchanged values and otherwise mark the mesh dirty;
 * PopulateMesh later takes the rectangle from DrawingRect and passes it to the builder for the
 * current type. Tiled reuses the sliced builder for its border, and the radial fills are put
 * together from quarter sweeps. Sprite pixels become layout units by dividing by
 * _pixelsPerUnitMultiplier, which therefore has to stay above zero.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/ui/SpriteCache.h"

namespace engine {
namespace {

// Maps points of `rect` linearly onto the uv rectangle given by its top-left and bottom-right.
struct UvMap {
    Rect rect;
    Vector2 uvTopLeft;
    Vector2 uvBottomRight;

    // Positions grow upwards while the uvs are given from the top-left, so ty is measured down
    // from the top edge: a point on yMax gets uvTopLeft.y. A rectangle without width or height
    // yields 0 instead of dividing by zero.
    Vector2 At(Vector2 p) const {
        const float tx = rect.width != 0 ? (p.x - rect.x) / rect.width : 0;
        const float ty = rect.height != 0 ? (rect.yMax() - p.y) / rect.height : 0;
        return {uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * tx, uvTopLeft.y + (uvBottomRight.y - uvTopLeft.y) * ty};
    }
};

// Computes the uv from each corner's position, so cut shapes show the matching piece of the
// picture. Two equal corners are allowed and turn the quad into a triangle.
void AddQuad(Mesh& mesh, const std::array<Vector2, 4>& corners, const UvMap& uv, Color color) {
    mesh.AddQuad({corners[0], uv.At(corners[0]), color}, {corners[1], uv.At(corners[1]), color}, {corners[2], uv.At(corners[2]), color},
                 {corners[3], uv.At(corners[3]), color});
}

// A rectangle with explicit uv corners.
void AddUvRect(Mesh& mesh, const Rect& rect, Vector2 uvTopLeft, Vector2 uvBottomRight, Color color) {
    // Sliced images with a border missing on one side produce empty cells, which are dropped here.
    if (rect.width <= 0 || rect.height <= 0) return;
    mesh.AddRectQuad(rect, color, uvTopLeft, uvBottomRight);
}

// With y pointing up, (0, 1) becomes (1, 0): up turns to the right.
Vector2 RotateClockwise(Vector2 d) { return {d.y, -d.x}; }
Vector2 RotateCounterClockwise(Vector2 d) { return {-d.y, d.x}; }

// Distance from `p` to the edge of `rect` along the axis direction `d`.
float ExtentAlong(const Rect& rect, Vector2 p, Vector2 d) {
    // The direction must lie along one axis; whatever passes the first three tests is treated as
    // pointing down.
    if (d.x > 0) return rect.xMax() - p.x;
    if (d.x < 0) return p.x - rect.x;
    if (d.y > 0) return rect.yMax() - p.y;
    return p.y - rect.y;
}

// The part of the quarter rectangle at `corner` (spanned along the axis directions a and b)
// swept from a towards b by fill × 90°, measured in the quarter's normalised space.
void AddRadialQuarter(Mesh& mesh, const Rect& rect, const UvMap& uv, Vector2 corner, Vector2 a, Vector2 b, float fill, Color color) {
    // Quarters that the sweep has not reached arrive with 0 and add nothing.
    if (fill <= 0) return;
    const float la = ExtentAlong(rect, corner, a);
    const float lb = ExtentAlong(rect, corner, b);
    // u and v are fractions of the two edges, so point(0, 0) is the pivot and point(1, 1) the
    // opposite corner of the quarter.
    auto point = [&](float u, float v) { return corner + a * (u * la) + b * (v * lb); };
    std::array<Vector2, 4> corners;
    if (fill >= 1) {
        corners = {point(0, 0), point(1, 0), point(1, 1), point(0, 1)};
    } else {
        const float angle = fill * std::numbers::pi_v<float> / 2;
        // Up to 45° the sweep line leaves through the far edge u = 1, at v = tan(angle). A fill of
        // 0.5 gives tan(45°) = 1, which is exactly the opposite corner. The shape is a triangle,
        // so its last corner is repeated.
        if (fill <= 0.5f) {
            const Vector2 edge = point(1, std::tan(angle));
            corners = {point(0, 0), point(1, 0), edge, edge};
        } else {
            // Past 45° the line leaves through the edge v = 1 instead, measured from b: a fill of
            // 2/3 is 60°, so u = tan(30°), about 0.58.
            corners = {point(0, 0), point(1, 0), point(1, 1), point(std::tan(std::numbers::pi_v<float> / 2 - angle), 1)};
        }
    }
    AddQuad(mesh, corners, uv, color);
}

// Sweeps `quarters` quarters around `pivot`, starting at direction `start`.
void AddRadial(Mesh& mesh, const Rect& rect, const UvMap& uv, Vector2 pivot, Vector2 start, int quarters, float amount, bool clockwise,
               Color color) {
    Vector2 a = start;
    for (int i = 0; i < quarters; ++i) {
        const Vector2 b = clockwise ? RotateClockwise(a) : RotateCounterClockwise(a);
        // Spreads the amount over the quarters in sweep order: 0.6 of 4 quarters is 2.4, so they
        // get 1, 1, 0.4 and 0.
        AddRadialQuarter(mesh, rect, uv, pivot, a, b, std::clamp(amount * static_cast<float>(quarters) - static_cast<float>(i), 0.0f, 1.0f),
                         color);
        // The next quarter starts on the edge where this one ended, which leaves no gap between
        // them.
        a = b;
    }
}

// The match is exact, including case. An unknown name gives nullopt, so the caller can report it
// and keep the current type.
std::optional<Image::Type> ParseType(std::string_view name) {
    if (name == "Simple") return Image::Type::Simple;
    if (name == "Sliced") return Image::Type::Sliced;
    if (name == "Tiled") return Image::Type::Tiled;
    if (name == "Filled") return Image::Type::Filled;
    return std::nullopt;
}

std::optional<Image::FillMethod> ParseFillMethod(std::string_view name) {
    if (name == "Horizontal") return Image::FillMethod::Horizontal;
    if (name == "Vertical") return Image::FillMethod::Vertical;
    if (name == "Radial90") return Image::FillMethod::Radial90;
    if (name == "Radial180") return Image::FillMethod::Radial180;
    if (name == "Radial360") return Image::FillMethod::Radial360;
    return std::nullopt;
}

}  // namespace

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == _sprite) return;
    _sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetType(Type type) {
    if (type == _type) return;
    _type = type;
    SetVerticesDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    if (preserve == _preserveAspect) return;
    _preserveAspect = preserve;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool fill) {
    if (fill == _fillCenter) return;
    _fillCenter = fill;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == _fillMethod) return;
    _fillMethod = method;
    SetVerticesDirty();
}

// Stores the number unchecked, since its meaning depends on the fill method; PopulateFilled limits
// it where it serves as an index.
void Image::SetFillOrigin(int origin) {
    if (origin == _fillOrigin) return;
    _fillOrigin = origin;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp and, never being equal to itself, would dirty the mesh on each
    // call. Non-finite input becomes 0, and that includes positive infinity.
    amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
    if (amount == _fillAmount) return;
    _fillAmount = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == _fillClockwise) return;
    _fillClockwise = clockwise;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float multiplier) {
    // Written as a negated test so that NaN is refused too. A refused value leaves the old
    // multiplier in place.
    if (!(multiplier > 0) || multiplier == _pixelsPerUnitMultiplier) return;
    _pixelsPerUnitMultiplier = multiplier;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    if (!_sprite) return;
    // A sprite 200 pixels wide with a multiplier of 2 becomes 100 units wide.
    GetNode().Rect().SetSize(_sprite->Size() / _pixelsPerUnitMultiplier);
    SetVerticesDirty();
}

float Image::MinSize(int axis) const {
    // Only the sliced and tiled types have borders that need room; the others may shrink to
    // nothing.
    if (!_sprite || (_type != Type::Sliced && _type != Type::Tiled)) return 0;
    const SpriteBorder& b = _sprite->Border();
    return (axis == 0 ? b.left + b.right : b.top + b.bottom) / _pixelsPerUnitMultiplier;
}

float Image::PreferredSize(int axis) const {
    if (!_sprite) return 0;
    return (axis == 0 ? _sprite->Size().x : _sprite->Size().y) / _pixelsPerUnitMultiplier;
}

Rect Image::DrawingRect() const {
    Rect rect = GetNode().Rect().Rect();
    // Without a usable sprite or rectangle the aspect ratios below would divide by zero, so the
    // full rectangle is returned.
    if (!_preserveAspect || !_sprite || _sprite->Size().x <= 0 || _sprite->Size().y <= 0 || rect.width <= 0 || rect.height <= 0) {
        return rect;
    }
    const float spriteAspect = _sprite->Size().x / _sprite->Size().y;
    const float rectAspect = rect.width / rect.height;
    // A sprite wider in shape than the rectangle keeps the full width and is centred vertically:
    // 200 × 100 in a rectangle of 100 × 100 gets height 50 and moves up by 25. Otherwise the
    // height is kept and the width is centred.
    if (spriteAspect > rectAspect) {
        const float height = rect.width / spriteAspect;
        rect.y += (rect.height - height) / 2;
        rect.height = height;
    } else {
        const float width = rect.height * spriteAspect;
        rect.x += (rect.width - width) / 2;
        rect.width = width;
    }
    return rect;
}

void Image::PopulateMesh(Mesh& mesh) {
    const Rect rect = DrawingRect();
    // The simple, sliced and tiled builders dereference _sprite, so they must not be reached
    // without one. PopulateFilled copes with a null sprite, so a plain colour can still act as a
    // progress bar.
    if (!_sprite) {
        if (_type == Type::Filled) {
            PopulateFilled(mesh, rect);
        } else {
            mesh.AddRectQuad(rect, GetColor());
        }
        return;
    }
    switch (_type) {
        case Type::Simple: PopulateSimple(mesh, rect); break;
        case Type::Sliced:
            // With no borders the centre cell would be the whole picture, and turning off
            // _fillCenter would hide it; drawing it as simple keeps it visible.
            if (_sprite->Border().IsZero()) {
                PopulateSimple(mesh, rect);
            } else {
                PopulateSliced(mesh, rect, _fillCenter);
            }
            break;
        case Type::Tiled: PopulateTiled(mesh, rect); break;
        case Type::Filled: PopulateFilled(mesh, rect); break;
    }
}

void Image::PopulateSimple(Mesh& mesh, const Rect& rect) const {
    mesh.AddRectQuad(rect, GetColor(), _sprite->UvTopLeft(), _sprite->UvBottomRight());
}

// Cuts rectangle and sprite into matching 3 × 3 grids. Corners keep their size, edges stretch one
// way and the centre stretches both ways.
void Image::PopulateSliced(Mesh& mesh, const Rect& rect, bool fillCenter) const {
    const SpriteBorder& border = _sprite->Border();
    const Vector2 size = _sprite->Size();
    float left = border.left / _pixelsPerUnitMultiplier;
    float right = border.right / _pixelsPerUnitMultiplier;
    float bottom = border.bottom / _pixelsPerUnitMultiplier;
    float top = border.top / _pixelsPerUnitMultiplier;
    // A rectangle smaller than its borders shrinks them together.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, which leaves no room
        // for the centre.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.xMax() - right, rect.xMax()};
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.yMax() - top, rect.yMax()};
    // Cut positions in sprite pixels, using the unscaled borders: a border that was shrunk above
    // still shows its whole strip of the picture, only squeezed.
    const std::array<float, 4> sx{0, border.left, size.x - border.right, size.x};
    const std::array<float, 4> sy{0, border.bottom, size.y - border.top, size.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect cell{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // Rows count from the bottom, so the upper edge of the cell, sy[row + 1], supplies the
            // top-left uv.
            AddUvRect(mesh, cell, _sprite->UvAt({sx[column], sy[row + 1]}), _sprite->UvAt({sx[column + 1], sy[row]}), GetColor());
        }
    }
}

void Image::PopulateTiled(Mesh& mesh, const Rect& rect) const {
    const SpriteBorder& border = _sprite->Border();
    const Vector2 size = _sprite->Size();
    Rect inner = rect;
    Vector2 innerUvTopLeft = _sprite->UvTopLeft();
    Vector2 innerUvBottomRight = _sprite->UvBottomRight();
    // One tile is the sprite without its borders, in layout units: 100 pixels with borders of 10
    // on both sides and a multiplier of 2 give (100 - 20) / 2 = 40.
    Vector2 tile = (size - Vector2{border.left + border.right, border.bottom + border.top}) / _pixelsPerUnitMultiplier;
    if (!border.IsZero()) {
        // Corners and edges as in Sliced; the middle is tiled below.
        PopulateSliced(mesh, rect, false);
        if (!_fillCenter) return;
        // These borders are not shrunk as in PopulateSliced, so a small rectangle can give a
        // negative size here; the next check then skips the middle.
        inner = {rect.x + border.left / _pixelsPerUnitMultiplier, rect.y + border.bottom / _pixelsPerUnitMultiplier,
                 rect.width - (border.left + border.right) / _pixelsPerUnitMultiplier,
                 rect.height - (border.bottom + border.top) / _pixelsPerUnitMultiplier};
        innerUvTopLeft = _sprite->UvAt({border.left, size.y - border.top});
        innerUvBottomRight = _sprite->UvAt({size.x - border.right, border.bottom});
    }
    // A tile size of zero would also divide by zero below and keep the loops from advancing.
    if (inner.width <= 0 || inner.height <= 0 || tile.x <= 0 || tile.y <= 0) return;
    // Cap the tile count by enlarging the tiles evenly.
    const float count = std::ceil(inner.width / tile.x) * std::ceil(inner.height / tile.y);
    // Scaling both sides by s divides the count by s², hence the square root: four times the cap
    // doubles the tile size. The extra 1% adds some slack for partial tiles.
    if (count > kMaxTiles) tile = tile * std::sqrt(count / kMaxTiles) * 1.01f;
    // The map covers one full tile placed at the origin, so the loops look up uvs with offsets
    // inside the tile.
    const UvMap uv{{0, 0, tile.x, tile.y}, innerUvTopLeft, innerUvBottomRight};
    // The small margin stops accumulated rounding from adding a sliver of a tile at the end.
    for (float y = inner.y; y < inner.yMax() - 1e-4f; y += tile.y) {
        const float height = std::min(tile.y, inner.yMax() - y);
        for (float x = inner.x; x < inner.xMax() - 1e-4f; x += tile.x) {
            // The last tile is cut, not squeezed: a width of 100 with tiles of 40 gives 40, 40 and
            // 20.
            const float width = std::min(tile.x, inner.xMax() - x);
            // The tile's uv: a cut tile keeps its bottom-left part of the picture.
            const Vector2 uvTopLeft = uv.At({0, height});
            const Vector2 uvBottomRight = uv.At({width, 0});
            mesh.AddRectQuad({x, y, width, height}, GetColor(), uvTopLeft, uvBottomRight);
        }
    }
}

void Image::PopulateFilled(Mesh& mesh, const Rect& rect) const {
    if (_fillAmount <= 0) return;
    const Vector2 uvTopLeft = _sprite ? _sprite->UvTopLeft() : Vector2{0, 0};
    const Vector2 uvBottomRight = _sprite ? _sprite->UvBottomRight() : Vector2{1, 1};
    // The map spans the full rectangle, not the filled part, so a growing fill uncovers the
    // picture instead of stretching it.
    const UvMap uv{rect, uvTopLeft, uvBottomRight};
    const Color color = GetColor();
    switch (_fillMethod) {
        case FillMethod::Horizontal: {
            Rect part = rect;
            part.width = rect.width * _fillAmount;
            // Moves the strip to the right edge so that it grows leftwards; any other origin value
            // fills from the left.
            if (_fillOrigin == static_cast<int>(OriginHorizontal::Right)) part.x = rect.xMax() - part.width;
            AddQuad(mesh, {Vector2{part.x, part.yMax()}, Vector2{part.xMax(), part.yMax()}, Vector2{part.xMax(), part.y}, Vector2{part.x, part.y}},
                    uv, color);
            return;
        }
        case FillMethod::Vertical: {
            Rect part = rect;
            part.height = rect.height * _fillAmount;
            // Same for the vertical fill: the strip hangs from the top, and other origin values
            // fill from the bottom.
            if (_fillOrigin == static_cast<int>(OriginVertical::Top)) part.y = rect.yMax() - part.height;
            AddQuad(mesh, {Vector2{part.x, part.yMax()}, Vector2{part.xMax(), part.yMax()}, Vector2{part.xMax(), part.y}, Vector2{part.x, part.y}},
                    uv, color);
            return;
        }
        case FillMethod::Radial90: {
            // The corner and its two edges pointing into the rectangle.
            static constexpr std::array<std::array<Vector2, 3>, 4> corners{{
                {{{0, 0}, {1, 0}, {0, 1}}},   // bottom-left: right, up
                {{{0, 1}, {1, 0}, {0, -1}}},  // top-left: right, down
                {{{1, 1}, {-1, 0}, {0, -1}}}, // top-right: left, down
                {{{1, 0}, {-1, 0}, {0, 1}}},  // bottom-right: left, up
            }};
            // SetFillOrigin accepts any integer, so the index is limited to the table here.
            const auto& c = corners[static_cast<std::size_t>(std::clamp(_fillOrigin, 0, 3))];
            const Vector2 pivot{rect.x + rect.width * c[0].x, rect.y + rect.height * c[0].y};
            // Start on the edge from which the sweep turns the chosen way.
            const bool firstTurnsClockwise = RotateClockwise(c[1]) == c[2];
            // At the bottom-left, turning right clockwise gives down, not up, so the test is
            // false; a clockwise fill then starts at up and sweeps towards right, staying inside
            // the rectangle.
            const Vector2 start = firstTurnsClockwise == _fillClockwise ? c[1] : c[2];
            AddRadial(mesh, rect, uv, pivot, start, 1, _fillAmount, _fillClockwise, color);
            return;
        }
        case FillMethod::Radial180: {
            // Edge midpoint and the direction the sweep starts in (clockwise; mirrored otherwise).
            static constexpr std::array<std::array<Vector2, 2>, 4> edges{{
                {{{0.5f, 0}, {-1, 0}}},  // bottom
                {{{0, 0.5f}, {0, 1}}},   // left
                {{{0.5f, 1}, {1, 0}}},   // top
                {{{1, 0.5f}, {0, -1}}},  // right
            }};
            const auto& e = edges[static_cast<std::size_t>(std::clamp(_fillOrigin, 0, 3))];
            const Vector2 pivot{rect.x + rect.width * e[0].x, rect.y + rect.height * e[0].y};
            // From the bottom midpoint a clockwise sweep goes left, up, right; the reversed start
            // makes the other one go right, up, left. Both stay inside the rectangle.
            const Vector2 start = _fillClockwise ? e[1] : e[1] * -1.0f;
            AddRadial(mesh, rect, uv, pivot, start, 2, _fillAmount, _fillClockwise, color);
            return;
        }
        case FillMethod::Radial360: {
            // The order is bottom, right, top, left, unlike the Radial180 table, where 1 is left
            // and 3 is right. The same fillOrigin therefore means different sides in the two
            // methods.
            static constexpr std::array<Vector2, 4> starts{{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
            AddRadial(mesh, rect, uv, rect.center(), starts[static_cast<std::size_t>(std::clamp(_fillOrigin, 0, 3))], 4, _fillAmount,
                      _fillClockwise, color);
            return;
        }
    }
}

void Image::ReadProperties(PropertyReader& reader) {
    Graphic::ReadProperties(reader);
    std::string text;
    // An empty name removes the sprite and leaves a plain coloured shape.
    if (reader.Read("sprite", text)) SetSprite(text.empty() ? nullptr : SpriteCache::GetSprite(text));
    if (reader.Read("imageType", text)) {
        // A name that is not recognised is reported and the type stays as it was.
        if (auto type = ParseType(text)) {
            SetType(*type);
        } else {
            reader.Fail("imageType", "\"Simple\", \"Sliced\", \"Tiled\" or \"Filled\"");
        }
    }
    if (reader.Read("fillMethod", text)) {
        if (auto method = ParseFillMethod(text)) {
            SetFillMethod(*method);
        } else {
            reader.Fail("fillMethod", "\"Horizontal\", \"Vertical\", \"Radial90\", \"Radial180\" or \"Radial360\"");
        }
    }
    bool flag = false;
    if (reader.Read("preserveAspect", flag)) SetPreserveAspect(flag);
    if (reader.Read("fillCenter", flag)) SetFillCenter(flag);
    if (reader.Read("fillClockwise", flag)) SetFillClockwise(flag);
    int origin = 0;
    if (reader.Read("fillOrigin", origin)) {
        if (origin < 0 || origin > 3) {
            reader.Fail("fillOrigin", "an integer in [0, 3]");
        } else {
            SetFillOrigin(origin);
        }
    }
    float number = 0;
    if (reader.Read("fillAmount", number)) {
        // SetFillAmount would clamp silently; a template value outside the range is reported
        // instead and not applied.
        if (number < 0 || number > 1) {
            reader.Fail("fillAmount", "a number in [0, 1]");
        } else {
            SetFillAmount(number);
        }
    }
    if (reader.Read("pixelsPerUnitMultiplier", number)) {
        if (!(number > 0)) {
            reader.Fail("pixelsPerUnitMultiplier", "a number > 0");
        } else {
            SetPixelsPerUnitMultiplier(number);
        }
    }
}

}  // namespace engine
