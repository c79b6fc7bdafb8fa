#pragma once
// GraphicRebuildQueue: the graphics of one Runtime whose meshes must be rebuilt, and the
// FramePhase::MeshRebuild system that rebuilds them. A Runtime attachment, created when the first
// graphic is marked dirty; graphics use it through SetVerticesDirty.

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Weak.h"

namespace engine {

class Graphic;

class GraphicRebuildQueue : public RuntimeAttachment {
public:
    explicit GraphicRebuildQueue(Runtime& runtime);
    ~GraphicRebuildQueue() override;

    void Add(Graphic& graphic);
    // Rebuilds every queued graphic that is still alive, active and enabled; the others stay dirty
    // and rebuild when next read or queued.
    void RebuildAll();

private:
    Runtime& _runtime;
    int _system = 0;
    std::vector<Weak<Graphic>> _queue;
};

}  // namespace engine
