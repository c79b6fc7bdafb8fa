#pragma once
// ScaleWithRect: scales a target node to fit this node's rectangle — whenever this rectangle's
// size changes (checked every frame) and a target is set, the target's local scale becomes
// (1, 1, 1) × min(own width ÷ target width, own height ÷ target height). A target with a zero
// width or height is left alone.
//
// Template properties: "target" node path relative to this node.

#include <string>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

class ScaleWithRect : public engine::Component {
public:
    engine::Node* Target() const { return _target.Get(); }
    void SetTarget(engine::Node* target);

    // Applies the fit now.
    void Fit();

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Weak<engine::Node> _target;
    std::string _targetPath;
    engine::Vector2 _appliedSize{-1, -1};
};
