/*
 * Moves a content node behind a viewport by drag, wheel, inertia and elastic spring. The input
 * handlers shift the content's anchored position, while LateUpdate carries on the motion after
 * release, measures speed during a drag and reports changes. Limits come from comparing the
 * content's bounds with the view, both in the viewport's local space. The handlers and LateUpdate
 * share the velocity, the dragging flag and the last seen position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/NodePath.h"

namespace engine {
namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an elastic edge follows a pull of `overStretching` in a view of `viewSize`.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but stays below it, so the edge gets stiffer the further it
    // is pulled. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic smooth-damp step).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the smoothing time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the target from the side it started on. Landing
    // exactly there also ends the motion, with velocity 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

void ScrollRect::SetContent(Node* content) {
    _content = content;
    // Takes the new content's position as the baseline, so that swapping content is not reported
    // as scrolling and adds no false speed.
    RememberPosition();
}

void ScrollRect::RememberPosition() {
    Node* content = _content.Get();
    _hasPrevPosition = content != nullptr;
    if (content) _prevPosition = content->Rect().AnchoredPosition();
}

Node* ScrollRect::Viewport() const {
    Node* viewport = _viewport.Get();
    return viewport ? viewport : &GetNode();
}

void ScrollRect::SetViewport(Node* viewport) { _viewport = viewport; }

Rect ScrollRect::ViewBounds() const { return Viewport()->Rect().Rect(); }

// Box around the content's corners in viewport space, so rotated content is measured by its extent
// there. Without content, or when the viewport's transform cannot be inverted, the result is an
// empty rectangle.
Rect ScrollRect::ContentBounds() const {
    Node* content = _content.Get();
    if (!content) return {};
    Node* viewport = Viewport();
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    bool first = true;
    for (const Vector2& corner : content->Rect().WorldCorners()) {
        Vector2 local;
        if (!viewport->Rect().InverseTransformPoint(corner, local)) return {};
        if (first) {
            min = max = local;
            first = false;
        }
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    Rect bounds{min.x, min.y, max.x - min.x, max.y - min.y};
    // Content smaller than the view counts as filling it, kept at its pivot's side.
    const Rect view = ViewBounds();
    const Vector2 pivot = content->Rect().Pivot();
    Vector2 center = bounds.center();
    Vector2 size{bounds.width, bounds.height};
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf({view.width, view.height}, axis) - AxisOf(size, axis);
        if (excess > 0) {
            // Moves the centre so that the growth goes away from the pivot. In a view from 0 to
            // 100, content from 60 to 100 with pivot y 1 has excess 60: the centre goes from 80 to
            // 50 and the bounds become 0 to 100, so nothing pulls it from the top.
            Axis(center, axis) -= excess * (AxisOf(pivot, axis) - 0.5f);
            Axis(size, axis) = AxisOf({view.width, view.height}, axis);
        }
    }
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

// The correction to add once the content has moved by delta, so that no gap shows at an edge. With
// the view at 0 to 100 and content at 0 to 300, a delta of 20 opens a gap on the left and gives
// -20. The small tolerance keeps rounding errors from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || !_content) return offset;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    if (horizontal) {
        const float minOffset = view.x - (content.x + delta.x);
        const float maxOffset = view.xMax() - (content.xMax() + delta.x);
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        const float minOffset = view.y - (content.y + delta.y);
        const float maxOffset = view.yMax() - (content.yMax() + delta.y);
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    Node* content = _content.Get();
    if (!content) return;
    const Vector2 current = content->Rect().AnchoredPosition();
    // An axis that is switched off keeps its current value, whatever the caller worked out for it.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    content->Rect().SetAnchoredPosition(position);
}

// Share of the hidden length that lies before the view: 0 at the left or bottom end, 1 at the
// right or top. View 0 to 100 with content -50 to 250 gives 50 / 200 = 0.25. Elastic overshoot can
// take it outside that range.
float ScrollRect::NormalizedAxis(int axis) const {
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const float viewSize = axis == 0 ? view.width : view.height;
    const float contentSize = axis == 0 ? content.width : content.height;
    const float viewMin = axis == 0 ? view.x : view.y;
    const float contentMin = axis == 0 ? content.x : content.y;
    // Content that fits has no hidden length to divide by, so the answer is one of the two ends.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    Node* content = _content.Get();
    if (!content) return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    const float hidden = axis == 0 ? bounds.width - view.width : bounds.height - view.height;
    // Inverse of NormalizedAxis: for 0.25 with 200 hidden, the content's lower edge belongs at -50
    // from the view's. The content is then shifted by the distance still missing, even on an axis
    // closed to user input.
    const float targetMin = (axis == 0 ? view.x : view.y) - value * hidden;
    Vector2 position = content->Rect().AnchoredPosition();
    Axis(position, axis) += targetMin - (axis == 0 ? bounds.x : bounds.y);
    content->Rect().SetAnchoredPosition(position);
}

Vector2 ScrollRect::NormalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}

float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
float ScrollRect::VerticalNormalizedPosition() const { return NormalizedAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

bool ScrollRect::LocalPointInViewport(Vector2 world, Vector2& local) const { return Viewport()->Rect().InverseTransformPoint(world, local); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    // Pressing stops a glide at once, before it is known whether a drag will follow.
    _velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !_content) return;
    // From the press position: the content follows the finger from where it went down.
    if (!LocalPointInViewport(eventData.pressPosition, _pointerStartLocal)) return;
    _contentStartPosition = _content->Rect().AnchoredPosition();
    // Set once both starting points are stored, because OnDrag measures from them.
    _dragging = true;
}

// Works from the start of the drag and not from the previous event, so resistance at the edges
// does not build up and the content meets the finger again on the way back.
void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !_content) return;
    Vector2 local;
    if (!LocalPointInViewport(eventData.position, local)) return;
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The current position is subtracted because CalculateOffset expects a move relative to where
    // the content is now.
    const Vector2 offset = CalculateOffset(position - _content->Rect().AnchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Rect view = ViewBounds();
        // The full correction has already put the content at its edge; this gives back a damped
        // part. A pull of 100 past the edge of a 200 wide view leaves about 43 showing.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !_content) return;
    Vector2 delta = eventData.scrollDelta;
    // Wheel up shows what is above: the content moves down.
    delta.y *= -1;
    // With a single open axis, the stronger wheel direction drives it, so a plain vertical wheel
    // also scrolls a horizontal list.
    if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    Vector2 position = _content->Rect().AnchoredPosition() + delta * scrollSensitivity;
    // Clamped content stops at the edge right here; elastic content may go past it and is brought
    // back by LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - _content->Rect().AnchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::Awake() {
    if (!_contentPath.empty()) _content = ResolveNodePath(GetNode(), _contentPath);
    if (!_viewportPath.empty()) _viewport = ResolveNodePath(GetNode(), _viewportPath);
}

void ScrollRect::OnEnable() {
    // A position changed while the component was disabled becomes the new baseline and raises no
    // event.
    RememberPosition();
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    Node* content = _content.Get();
    if (!content) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({0, 0});
    // Idle content skips this block; during a drag OnDrag alone moves the content.
    if (!_dragging && (offset.x != 0 || offset.y != 0 || _velocity.x != 0 || _velocity.y != 0)) {
        Vector2 position = content->Rect().AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& velocity = Axis(_velocity, axis);
            if (movementType == MovementType::Elastic && AxisOf(offset, axis) != 0) {
                // The target is the edge itself, the current position plus the remaining gap,
                // worked out anew each frame.
                Axis(position, axis) = SmoothDamp(AxisOf(position, axis), AxisOf(position, axis) + AxisOf(offset, axis), velocity, elasticity, dt);
                if (std::fabs(velocity) < 1) velocity = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, so the result does not depend on
                // the frame rate. With a rate of 0.1, a speed of 500 falls to 50 after one second.
                velocity *= std::pow(decelerationRate, dt);
                // The decay alone would not reach zero; cutting off slow speeds lets the motion
                // come to rest.
                if (std::fabs(velocity) < 1) velocity = 0;
                Axis(position, axis) += velocity * dt;
            } else {
                velocity = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->Rect().AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    const Vector2 position = content->Rect().AnchoredPosition();
    if (_dragging && inertia && dt > 0 && _hasPrevPosition) {
        const Vector2 newVelocity = (position - _prevPosition) / dt;
        // Blends the measured speed in gradually, so one jerky frame does not decide the throw. At
        // dt 0.02 the velocity moves 20% of the way; from 0.1 upwards it takes the new value
        // entirely.
        _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(dt * 10, 1.0f));
    }
    if (!_hasPrevPosition || !(position == _prevPosition)) {
        const bool report = _hasPrevPosition;
        // Stored before listeners run, so content moved by a listener differs from it next frame
        // and is reported then.
        _prevPosition = position;
        _hasPrevPosition = true;
        if (report) onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::ReadProperties(PropertyReader& reader) {
    // The two paths are just stored here and resolved in Awake, so they must be read before that.
    reader.Read("content", _contentPath);
    reader.Read("viewport", _viewportPath);
    reader.Read("horizontal", horizontal);
    reader.Read("vertical", vertical);
    reader.Read("inertia", inertia);
    std::string text;
    if (reader.Read("movementType", text)) {
        if (text == "Unrestricted") {
            movementType = MovementType::Unrestricted;
        } else if (text == "Elastic") {
            movementType = MovementType::Elastic;
        } else if (text == "Clamped") {
            movementType = MovementType::Clamped;
        } else {
            // An unknown name is reported and leaves the movement type as it was.
            reader.Fail("movementType", "\"Unrestricted\", \"Elastic\" or \"Clamped\"");
        }
    }
    reader.Read("elasticity", elasticity);
    reader.Read("decelerationRate", decelerationRate);
    reader.Read("scrollSensitivity", scrollSensitivity);
}

}  // namespace engine
