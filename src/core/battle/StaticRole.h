#pragma once
// The flat-picture role: its four animations are tweens of the picture node (actorImage, the
// template's "Body" child, dressed with the role's picture by the battle screen). The attack turns
// the picture to −20° in 0.4 s (the hit), then back in 0.4 s (the end); a hit flashes it red and
// back (0.4 s each), death greys it (1 s), resurrection whitens it (0.4 s). Colour tweens need a
// Graphic on the picture node and are skipped without one; the timing stays the same.

#include <string>

#include "core/battle/Role.h"
#include "engine/core/Weak.h"
#include "engine/tween/Tween.h"

namespace engine {
class Graphic;
}

class StaticRole : public Role {
public:
    void AttackAnim() override;
    void GetDamageAnim() override;
    void DieAnim() override;
    void ResurrectionAnim() override;

    // Template properties: the base ones and actorImage (child path, default "Body").
    void ReadProperties(engine::PropertyReader& reader) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Node& ActorImage() const;
    engine::Graphic* ActorGraphic() const;
    void ColorTo(engine::Color color, float duration);

    std::string actorImagePath = "Body";
    engine::Weak<engine::Node> actorImage;
    engine::TweenHandle _attackTween;
    engine::TweenHandle _colorTween;
};
