#pragma once
// CameraShakeSet: the enabled CameraShake components of one Runtime (a Runtime attachment), so
// that the draw-list builder finds them without walking the scene. Shakes enter in OnEnable and
// leave in OnDisable; the set never owns them.

#include <vector>

#include "engine/core/Runtime.h"

namespace engine {

class CameraShake;

class CameraShakeSet : public RuntimeAttachment {
public:
    explicit CameraShakeSet(Runtime&) {}

    void Add(CameraShake& shake);
    void Remove(CameraShake& shake);
    const std::vector<CameraShake*>& Shakes() const { return _shakes; }

private:
    std::vector<CameraShake*> _shakes;
};

}  // namespace engine
