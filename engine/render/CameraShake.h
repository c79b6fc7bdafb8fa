#pragma once
// CameraShake: shakes what is drawn below its node, the way a shaken camera moves the picture.
// Put it on the root of a screen (the battle view); ShakeOnce starts a shake that swells over its
// fade-in time, then dies away over its fade-out time. The drawn offset is smooth noise
// (SmoothNoise) scaled by magnitude and the current fade strength; several shakes at once add
// up. Only drawing moves: layout, pointer hits and the nodes themselves are untouched.
//
// ---- Parameters (as configured for a hit) -----------------------------------------------------
//   magnitude   strength; at full strength the offset swings up to magnitude × kUnitsPerMagnitude
//               canvas units on each axis
//   roughness   swings per second: higher is a faster, harsher shake
//   fadeInTime  seconds from nothing to full strength (0: starts at full strength)
//   fadeOutTime seconds from full strength back to nothing (0: ends right after the fade-in)
// Non-positive or non-finite magnitude or roughness starts nothing. Shakes advance by scaled game
// time in Update (a slowed game shakes slowly too) and are forgotten once they have faded out.
// Each shake draws from its own noise sequence, numbered per component, so a run replays the same
// picture every time and the game's random source is never touched.
//
// The renderer finds the active shakes of a Runtime through CameraShakeSet.
//
// Template type "CameraShake" (RegisterRenderComponents), no properties.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace engine {

class CameraShake : public Component {
public:
    static constexpr float kUnitsPerMagnitude = 3.0f;

    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    // Ends every shake at once.
    void StopAll();

    // The offset to draw the subtree with now, in canvas units.
    Vector2 Offset() const { return _offset; }
    bool IsShaking() const { return !_shakes.empty(); }
    int ShakeCount() const { return static_cast<int>(_shakes.size()); }

    // Moves every shake on by `seconds` of game time (Update calls it with Time::DeltaTime).
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Shake {
        float magnitude = 0;
        float roughness = 0;
        float fadeInTime = 0;
        float fadeOutTime = 0;
        // Current strength in [0, 1], and whether the fade-in is over.
        float strength = 0;
        bool fadingOut = false;
        // Position along the noise.
        float tick = 0;
        std::uint32_t seed = 0;
    };

    void UpdateOffset();

    std::vector<Shake> _shakes;
    Vector2 _offset;
    std::uint32_t _nextSeed = 1;
};

}  // namespace engine
