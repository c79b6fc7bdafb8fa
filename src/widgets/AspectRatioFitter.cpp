/*
 * Sizes a node to the largest rectangle of a given ratio that fits in its parent.
 */
#include "widgets/AspectRatioFitter.h"

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Written as a negation so that NaN is refused as well.
    if (!(ratio > 0)) return;
    _aspectRatio = ratio;
    Apply();
}

void AspectRatioFitter::ReadProperties(engine::PropertyReader& reader) {
    float ratio = _aspectRatio;
    if (reader.Read("aspectRatio", ratio)) SetAspectRatio(ratio);
}

void AspectRatioFitter::Apply() {
    engine::Node& node = GetNode();
    const engine::Node* parent = node.Parent();
    if (parent == nullptr) return;
    const engine::Vector2 room = parent->Rect().Size();
    if (room.x <= 0 || room.y <= 0) return;
    // Full width is tried first: a 200 × 100 parent at ratio 1.5 gives 200 × 133.3, which is too
    // tall, so full height gives 150 × 100.
    engine::Vector2 size{room.x, room.x / _aspectRatio};
    if (size.y > room.y) size = {room.y * _aspectRatio, room.y};
    // With both anchors on one point, the size delta is the node's size itself.
    node.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node.Rect().SetSizeDelta(size);
}
