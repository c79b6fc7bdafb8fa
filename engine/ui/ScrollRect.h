#pragma once
// ScrollRect: a scroll view — a content rectangle moved inside a viewport by dragging, the wheel
// or code, with inertia and an elastic (or clamped) edge. The viewport is usually a child with a
// RectMask so that content outside it is neither drawn nor hit.
//
// ---- Positions -------------------------------------------------------------------------------
// normalizedPosition: (0, 0) bottom-left … (1, 1) top-right; VerticalNormalizedPosition 1 shows
// the top of the content, 0 its bottom. Content smaller than the viewport counts as filling it
// (kept at its pivot's side). Setting a position moves the content (anchoredPosition) at once.
// The content is expected to be a direct child of the viewport.
//
// ---- Motion ----------------------------------------------------------------------------------
// Dragging moves the content with the pointer (only along enabled axes). After release the
// content keeps moving with its velocity, decaying by decelerationRate per second (inertia), and
// past an edge it springs back over about `elasticity` seconds (Elastic), or it can never pass an
// edge (Clamped), or it is free (Unrestricted). Motion runs in LateUpdate on real time.
// StopMovement() zeroes the velocity. onValueChanged(normalizedPosition) is reported in LateUpdate
// whenever the content moved since the previous frame (also when moved by code). A wheel step
// moves the content by scrollSensitivity units.
//
// Template properties: "content", "viewport" node paths ("" viewport: this node), "horizontal",
// "vertical", "inertia" bools, "movementType" "Unrestricted" | "Elastic" | "Clamped",
// "elasticity", "decelerationRate", "scrollSensitivity" numbers.

#include <string>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    UiEvent<Vector2> onValueChanged;

    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 30;

    Node* Content() const { return _content.Get(); }
    void SetContent(Node* content);
    // The viewport node (this node when none is set).
    Node* Viewport() const;
    void SetViewport(Node* viewport);

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {0, 0}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void ReadProperties(PropertyReader& reader);

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    // Content and viewport bounds in the viewport's own space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;
    // How far the content must move to be inside the view bounds (zero when it is).
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedAxis(float value, int axis);
    float NormalizedAxis(int axis) const;
    bool LocalPointInViewport(Vector2 world, Vector2& local) const;
    // The content position the next change report compares against.
    void RememberPosition();

    Weak<Node> _content;
    Weak<Node> _viewport;
    std::string _contentPath;
    std::string _viewportPath;
    Vector2 _velocity;
    bool _dragging = false;
    Vector2 _pointerStartLocal;
    Vector2 _contentStartPosition;
    Vector2 _prevPosition;
    bool _hasPrevPosition = false;
};

}  // namespace engine
