#pragma once
// RectTransform: where a node sits, as a rectangle placed relative to its parent's rectangle.
// Every Node owns one (Node::Rect()); it is plain data of the node, not a component.
//
// ---- Canvas space ----------------------------------------------------------------------------
// All "world" values are in canvas space: the reference resolution kReferenceResolution
// (1080 × 1920), origin at the BOTTOM-LEFT corner, x to the right, y UP, units = reference pixels.
// The canvas scaler maps that space onto the window. A root node's parent rectangle is the whole
// canvas (0, 0, 1080, 1920). A node with a root Canvas component (one with no Canvas above it) is
// driven to cover the whole canvas whatever its parents and its own values (FillsCanvas).
//
// ---- The values (as in the usual UI layout model) --------------------------------------------
//   anchorMin / anchorMax  corners of the anchor box, as fractions of the parent rectangle
//                          (equal anchors: a point; different ones: the node stretches)
//   sizeDelta              size minus the anchor box's size (for point anchors: the size itself)
//   pivot                  the node's own reference point, as a fraction of its rectangle;
//                          rotation and scale happen around it
//   anchoredPosition       offset of the pivot from the anchor reference point (the point of the
//                          anchor box at the pivot's fractions)
//   localScale, localRotation (degrees counter-clockwise about z)
// New nodes: anchors and pivot (0.5, 0.5), anchoredPosition 0, sizeDelta (100, 100), scale 1.
//
// ---- Derived values --------------------------------------------------------------------------
// Rect(): the node's rectangle in its own space (the pivot is the origin). Derived values are
// cached and recomputed on first read after a change of this node or any ancestor.

#include <array>

#include "engine/core/Affine2.h"
#include "engine/core/Math.h"

namespace engine {

class Node;

inline constexpr Vector2 kReferenceResolution{1080, 1920};

class RectTransform {
public:
    explicit RectTransform(Node& node) : _node(node) {}
    RectTransform(const RectTransform&) = delete;
    RectTransform& operator=(const RectTransform&) = delete;

    Node& GetNode() const { return _node; }

    // ---- Layout values ---------------------------------------------------------------------
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 value);
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 value);
    // Both corners at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 value);
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 value);
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 value);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 value);
    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);

    // Sets sizeDelta so that the rectangle gets `size` under the current anchors.
    void SetSize(Vector2 size);

    // ---- Derived, own space ----------------------------------------------------------------
    // The node's rectangle with the pivot at the origin: (-pivot × size, size).
    engine::Rect Rect() const;
    // Rect()'s width and height.
    Vector2 Size() const;
    // The pivot's position in the parent's own space.
    Vector2 LocalPosition() const;

    // ---- Derived, canvas space -------------------------------------------------------------
    // Own space → canvas space.
    const Affine2& LocalToWorld() const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    // Canvas space → own space; false when the node is collapsed (a zero scale on the way).
    bool InverseTransformPoint(Vector2 world, Vector2& local) const;
    // The four corners of Rect() in canvas space, in quad order:
    // top-left, top-right, bottom-right, bottom-left.
    std::array<Vector2, 4> WorldCorners() const;
    // The axis-aligned bounds of WorldCorners (the exact rectangle when nothing is rotated).
    engine::Rect WorldRect() const;
    // The pivot in canvas space.
    Vector2 WorldPosition() const { return LocalToWorld().Apply({0, 0}); }
    // Moves the node (through anchoredPosition) so that its pivot lands on `world`.
    void SetWorldPosition(Vector2 world);
    // Hit test: whether the canvas-space point lies inside the rectangle, rotation and scale
    // included. Edges count as inside.
    bool ContainsWorldPoint(Vector2 world) const;

    // ---- Driven placement ------------------------------------------------------------------
    // Set by a root Canvas: the rectangle covers the whole canvas, ignoring the parents and the
    // values above (they are kept and apply again once it is cleared).
    void SetFillsCanvas(bool fills);
    bool FillsCanvas() const { return _fillsCanvas; }

    // Marks this rectangle and everything below it for recomputation.
    void MarkDirty();

private:
    void Recompute() const;
    void EnsureClean() const {
        if (_dirty) Recompute();
    }

    Node& _node;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0, 0};
    Vector2 _sizeDelta{100, 100};
    Vector3 _localScale{1, 1, 1};
    float _localRotation = 0;
    bool _fillsCanvas = false;

    // A dirty rectangle's descendants are dirty too, so marking stops at the first dirty one.
    mutable bool _dirty = true;
    mutable engine::Rect _rect;
    mutable Vector2 _localPosition;
    mutable Affine2 _localToWorld;
};

}  // namespace engine
