/*
 * Scales a target node uniformly to fit inside this node's rectangle. LateUpdate compares the
 * current size with the one last fitted and calls Fit only when they differ.
 */
#include "widgets/ScaleWithRect.h"

#include <algorithm>

#include "engine/ui/NodePath.h"

void ScaleWithRect::SetTarget(engine::Node* target) {
    _target = target;
    Fit();
}

void ScaleWithRect::Fit() {
    const engine::Vector2 own = GetNode().Rect().Size();
    // Recorded before the early returns, so a missing or zero-sized target does not make
    // LateUpdate repeat the fit every frame.
    _appliedSize = own;
    engine::Node* target = _target.Get();
    if (!target) return;
    const engine::Vector2 size = target->Rect().Size();
    if (size.x <= 0 || size.y <= 0) return;
    const float s = std::min(own.x / size.x, own.y / size.y);
    target->Rect().SetLocalScale({s, s, s});
}

void ScaleWithRect::Awake() {
    if (!_targetPath.empty()) _target = engine::ResolveNodePath(GetNode(), _targetPath);
}

void ScaleWithRect::LateUpdate() {
    if (!(GetNode().Rect().Size() == _appliedSize)) Fit();
}

void ScaleWithRect::ReadProperties(engine::PropertyReader& reader) { reader.Read("target", _targetPath); }
