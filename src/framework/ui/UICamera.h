#pragma once
// The camera that draws the views. The renderer draws every canvas in screen space by its sorting
// order, so this component only carries the camera's settings as data for whoever needs them (the
// views' canvases point at it): it clears depth only, sees only the "UI" layer, is orthographic
// and draws after the scene cameras (depth 2). UIManager creates one on the node "UICamera", the
// first child of "UIRoot".

#include <string>

#include "engine/scene/Node.h"

namespace Orvel::UIFramework {

class UICamera : public engine::Component {
public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    ClearFlags clearFlags = ClearFlags::DepthOnly;
    // The one layer this camera renders.
    std::string cullingLayer = "UI";
    bool orthographic = true;
    float fieldOfView = 60;
    float depth = 2;
};

}  // namespace Orvel::UIFramework
