/*
 * Keeps one entry per shake: adding twice has no effect, nor does removing an absent one.
 */
#include "engine/render/CameraShakeSet.h"

#include <algorithm>

namespace engine {

void CameraShakeSet::Add(CameraShake& shake) {
    if (std::find(_shakes.begin(), _shakes.end(), &shake) == _shakes.end()) _shakes.push_back(&shake);
}

void CameraShakeSet::Remove(CameraShake& shake) { std::erase(_shakes, &shake); }

}  // namespace engine
