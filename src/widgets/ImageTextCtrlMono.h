#pragma once
// ImageTextCtrlMono: a text (the big damage numbers, the countdown digits) whose scale follows
// its rectangle: designed at the reference size `size` with the scale `scale`, it keeps the same
// proportions when its rectangle is resized — local scale = (scale.x × width ÷ size.x,
// scale.y × height ÷ size.y, 1), applied whenever the rectangle's size changes and on SetScale.
// An axis whose reference size is 0 keeps its scale.
//
// `debuging` is a layout-authoring switch kept with the data; at run time the rule above always
// applies.
//
// Template properties: those of Text, and "debuging" bool, "size" [w, h], "scale" [x, y, z].

#include "engine/ui/Text.h"

class ImageTextCtrlMono : public engine::Text {
public:
    bool debuging = false;
    engine::Vector2 size{100, 100};
    engine::Vector3 scale{1, 1, 1};

    engine::Vector2 OriginScale() const { return {scale.x, scale.y}; }
    // scale = newScale, then re-applies the size rule.
    void SetScale(engine::Vector3 newScale);

    void ReadProperties(engine::PropertyReader& reader) override;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ApplySizeRule();

    engine::Vector2 _appliedSize{-1, -1};
};
