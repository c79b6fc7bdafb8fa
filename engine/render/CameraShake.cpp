/*
 * Runs each shake as a small state machine: strength climbs linearly to 1, fadingOut is set, then
 * strength falls to 0 and the entry is erased. ShakeOnce and Advance change the list and finish
 * with UpdateOffset, which sums the offset afresh from the live shakes. Enabling and disabling the
 * component enter it in and take it out of the Runtime's CameraShakeSet.
 */
#include "engine/render/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/CameraShakeSet.h"
#include "engine/render/SmoothNoise.h"

namespace engine {
namespace {

bool Positive(float value) { return std::isfinite(value) && value > 0; }
// Negative, NaN and infinite times count as 0, so they can neither run a shake backwards nor stop
// it from ending.
float Duration(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

// The y axis reads a distant stretch of the same sequence, so the two axes move independently.
constexpr float kAxisDistance = 1000.0f;

}  // namespace

void CameraShake::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    if (!Positive(magnitude) || !Positive(roughness)) return;
    Shake shake;
    shake.magnitude = magnitude;
    shake.roughness = roughness;
    shake.fadeInTime = Duration(fadeInTime);
    shake.fadeOutTime = Duration(fadeOutTime);
    // With no fade-in the shake shows at once, through the UpdateOffset below, before any Advance.
    shake.strength = shake.fadeInTime > 0 ? 0.0f : 1.0f;
    shake.fadingOut = shake.fadeInTime <= 0;
    shake.seed = _nextSeed++;
    _shakes.push_back(shake);
    UpdateOffset();
}

void CameraShake::StopAll() {
    _shakes.clear();
    _offset = {};
}

void CameraShake::Advance(float seconds) {
    if (_shakes.empty()) return;
    const float dt = Duration(seconds);
    for (Shake& shake : _shakes) {
        shake.tick += dt * shake.roughness;
        float left = dt;
        if (!shake.fadingOut) {
            // Seconds still missing to full strength: 1.5 at strength 0.25 with a 2 s fade-in. A
            // step of 2 s then carries the remaining 0.5 s into the fade-out, so a long frame
            // loses no time. The division below runs only when needed is above 0, hence fadeInTime
            // is too.
            const float needed = (1.0f - shake.strength) * shake.fadeInTime;
            if (left < needed) {
                shake.strength += left / shake.fadeInTime;
                continue;
            }
            left -= needed;
            shake.strength = 1.0f;
            shake.fadingOut = true;
        }
        shake.strength = shake.fadeOutTime > 0 ? shake.strength - left / shake.fadeOutTime : 0.0f;
    }
    // A shake at the start of its fade-in also has strength 0, so fadingOut must be tested as
    // well. Erasing before UpdateOffset keeps an overshot negative strength out of the sum.
    std::erase_if(_shakes, [](const Shake& shake) { return shake.fadingOut && shake.strength <= 0; });
    UpdateOffset();
}

void CameraShake::UpdateOffset() {
    Vector2 sum;
    for (const Shake& shake : _shakes) {
        const float reach = shake.magnitude * shake.strength * kUnitsPerMagnitude;
        sum.x += SmoothNoise::Value(shake.tick, shake.seed) * reach;
        sum.y += SmoothNoise::Value(shake.tick + kAxisDistance, shake.seed) * reach;
    }
    _offset = sum;
}

void CameraShake::OnEnable() {
    if (Runtime* runtime = Runtime::Current()) runtime->Attachment<CameraShakeSet>().Add(*this);
}

void CameraShake::OnDisable() {
    if (Runtime* runtime = Runtime::Current()) runtime->Attachment<CameraShakeSet>().Remove(*this);
    // Leaves no offset behind, so a component enabled again starts at rest.
    StopAll();
}

void CameraShake::Update() { Advance(Time::DeltaTime()); }

}  // namespace engine
