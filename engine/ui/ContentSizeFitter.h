#pragma once
// ContentSizeFitter: sizes its own node to its content on each axis — to the minimum or the
// preferred size of the layout elements on the node (a Text, a layout group) — in the layout
// pass. Unconstrained leaves the axis alone. The size changes around the node's pivot.
//
// Template properties: "horizontalFit", "verticalFit": "Unconstrained" | "MinSize" | "PreferredSize".

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

namespace engine {

class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit on `axis` (called by the layout pass).
    void SetLayout(int axis);

    void ReadProperties(PropertyReader& reader);

protected:
    // Makes sure the layout pass runs.
    void OnEnable() override;
};

}  // namespace engine
