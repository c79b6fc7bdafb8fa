#pragma once
// AspectRatioFitter: keeps its node at a width-to-height ratio, as large as fits inside the
// parent's rectangle and centred in it (a picture of any shape inside a fixed frame). The size
// follows when the ratio is set and when the component is enabled.
//
// Template properties: "aspectRatio" number (width / height, default 1).

#include "engine/scene/Node.h"
#include "engine/scene/PropertyReader.h"

class AspectRatioFitter : public engine::Component {
public:
    float AspectRatio() const { return _aspectRatio; }
    // Ratios of 0 or less are ignored.
    void SetAspectRatio(float ratio);

    void ReadProperties(engine::PropertyReader& reader);

protected:
    void OnEnable() override { Apply(); }

private:
    void Apply();

    float _aspectRatio = 1;
};
