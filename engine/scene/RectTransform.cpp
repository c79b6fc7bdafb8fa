/*
 * Computes a node's rectangle, position and canvas transform from its anchors, pivot, offset,
 * size, scale and rotation, and caches the results. Setters store a new value and call MarkDirty,
 * which spreads down the tree. Getters of derived values call EnsureClean, which runs Recompute
 * when needed, and that first brings the parent up to date. The caches are mutable, so even a
 * const getter may write to them.
 */
#include "engine/scene/RectTransform.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// The placement a root Canvas imposes: the anchor box is the whole canvas, nothing added.
struct Placement {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 scale;
    float rotation;
};

constexpr engine::Rect kCanvasRect{0, 0, kReferenceResolution.x, kReferenceResolution.y};

}  // namespace

void RectTransform::SetAnchorMin(Vector2 value) {
    // An unchanged value returns early so that the subtree keeps its cached results.
    if (value == _anchorMin) return;
    _anchorMin = value;
    MarkDirty();
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value == _anchorMax) return;
    _anchorMax = value;
    MarkDirty();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    SetAnchorMin(min);
    SetAnchorMax(max);
}

void RectTransform::SetPivot(Vector2 value) {
    if (value == _pivot) return;
    _pivot = value;
    MarkDirty();
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value == _anchoredPosition) return;
    _anchoredPosition = value;
    MarkDirty();
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value == _sizeDelta) return;
    _sizeDelta = value;
    MarkDirty();
}

void RectTransform::SetLocalScale(Vector3 value) {
    if (value == _localScale) return;
    _localScale = value;
    MarkDirty();
}

void RectTransform::SetLocalRotation(float degrees) {
    if (degrees == _localRotation) return;
    _localRotation = degrees;
    MarkDirty();
}

void RectTransform::SetFillsCanvas(bool fills) {
    if (fills == _fillsCanvas) return;
    _fillsCanvas = fills;
    MarkDirty();
}

void RectTransform::MarkDirty() {
    // Stopping here relies on the descendants of a dirty node being dirty already. Recompute
    // respects that by cleaning the parent before the child.
    if (_dirty) return;
    _dirty = true;
    for (int i = 0; i < _node.ChildCount(); ++i) _node.Child(i).Rect().MarkDirty();
}

void RectTransform::SetSize(Vector2 size) {
    const Node* parent = _node.Parent();
    const engine::Rect parentRect = parent && !_fillsCanvas ? parent->Rect().Rect() : kCanvasRect;
    // On a parent 1080 wide with anchors from 0 to 1, a wanted width of 1000 gives a sizeDelta of
    // 1000 - 1080 = -80. With equal anchors the box is zero and sizeDelta is the size itself.
    const Vector2 anchorBox{parentRect.width * (_anchorMax.x - _anchorMin.x), parentRect.height * (_anchorMax.y - _anchorMin.y)};
    SetSizeDelta(size - anchorBox);
}

void RectTransform::Recompute() const {
    engine::Rect parentRect = kCanvasRect;
    Affine2 parentToWorld;
    const Node* parent = _node.Parent();
    if (parent && !_fillsCanvas) {
        const RectTransform& parentTransform = parent->Rect();
        parentTransform.EnsureClean();
        parentRect = parentTransform._rect;
        parentToWorld = parentTransform._localToWorld;
    }
    // A driven node uses neither its parent nor its own values. It gets the rectangle (-540, -960,
    // 1080, 1920) with its pivot at (540, 960).
    const Placement placement = _fillsCanvas
        ? Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1, 1}, 0}
        : Placement{_anchorMin, _anchorMax, _pivot, _anchoredPosition, _sizeDelta, _localScale, _localRotation};

    const Vector2 parentMin{parentRect.x, parentRect.y};
    const Vector2 parentSize{parentRect.width, parentRect.height};
    // For a parent rectangle (0, 0, 1080, 1920), anchors (0, 0) to (1, 0.5), a centred pivot and
    // sizeDelta (-40, 0), the box is 1080 x 960, the size 1040 x 960 and, without an offset, the
    // pivot sits at (540, 480).
    const Vector2 boxMin = parentMin + Vector2::Scale(parentSize, placement.anchorMin);
    const Vector2 boxMax = parentMin + Vector2::Scale(parentSize, placement.anchorMax);
    const Vector2 size = (boxMax - boxMin) + placement.sizeDelta;
    _rect = {-placement.pivot.x * size.x, -placement.pivot.y * size.y, size.x, size.y};
    _localPosition = boxMin + Vector2::Scale(boxMax - boxMin, placement.pivot) + placement.anchoredPosition;
    _localToWorld = parentToWorld * Affine2::TRS(_localPosition, placement.rotation, placement.scale.XY());
    _dirty = false;
}

engine::Rect RectTransform::Rect() const {
    EnsureClean();
    return _rect;
}

Vector2 RectTransform::Size() const {
    EnsureClean();
    return {_rect.width, _rect.height};
}

Vector2 RectTransform::LocalPosition() const {
    EnsureClean();
    return _localPosition;
}

const Affine2& RectTransform::LocalToWorld() const {
    EnsureClean();
    return _localToWorld;
}

bool RectTransform::InverseTransformPoint(Vector2 world, Vector2& local) const {
    Affine2 inverse;
    if (!LocalToWorld().Invert(inverse)) return false;
    local = inverse.Apply(world);
    return true;
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    const engine::Rect r = Rect();
    const Affine2& m = LocalToWorld();
    return {m.Apply({r.x, r.yMax()}), m.Apply({r.xMax(), r.yMax()}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.y})};
}

engine::Rect RectTransform::WorldRect() const {
    const std::array<Vector2, 4> corners = WorldCorners();
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& corner : corners) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

// Converts the target into the parent's space and adds the difference to anchoredPosition, since
// that offset moves LocalPosition one for one. Going from (540, 960) to a target of (600, 960)
// adds (60, 0). Nothing changes when the node fills the canvas or the parent's transform cannot be
// inverted.
void RectTransform::SetWorldPosition(Vector2 world) {
    if (_fillsCanvas) return;
    const Node* parent = _node.Parent();
    Vector2 target = world;
    if (parent) {
        Affine2 toParent;
        if (!parent->Rect().LocalToWorld().Invert(toParent)) return;
        target = toParent.Apply(world);
    }
    SetAnchoredPosition(_anchoredPosition + (target - LocalPosition()));
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
    Vector2 local;
    // The rectangle is tested only after the inversion succeeds, so a collapsed node contains no
    // point.
    return InverseTransformPoint(world, local) && Rect().Contains(local);
}

}  // namespace engine
