/*
 * Stretches a text by setting its local scale from the ratio of its rectangle to a reference size.
 * The rule runs on enable, in SetScale and when LateUpdate sees a new size.
 */
#include "widgets/ImageTextCtrlMono.h"

void ImageTextCtrlMono::SetScale(engine::Vector3 newScale) {
    scale = newScale;
    ApplySizeRule();
}

void ImageTextCtrlMono::ApplySizeRule() {
    engine::RectTransform& rect = GetNode().Rect();
    const engine::Vector2 current = rect.Size();
    const engine::Vector3 local = rect.LocalScale();
    // With size 100 × 100 and scale 1, a 150 × 50 rectangle gives (1.5, 0.5, 1).
    const float x = size.x != 0 ? scale.x * current.x / size.x : local.x;
    const float y = size.y != 0 ? scale.y * current.y / size.y : local.y;
    rect.SetLocalScale({x, y, 1});
    _appliedSize = current;
}

void ImageTextCtrlMono::OnEnable() {
    Text::OnEnable();
    ApplySizeRule();
}

void ImageTextCtrlMono::LateUpdate() {
    // Only the rectangle is watched: writing `scale` or `size` directly takes effect at the next
    // resize.
    if (!(GetNode().Rect().Size() == _appliedSize)) ApplySizeRule();
}

void ImageTextCtrlMono::ReadProperties(engine::PropertyReader& reader) {
    Text::ReadProperties(reader);
    reader.Read("debuging", debuging);
    reader.Read("size", size);
    reader.Read("scale", scale);
}
