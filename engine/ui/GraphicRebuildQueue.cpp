#include "engine/ui/GraphicRebuildQueue.h"

#include "engine/ui/Graphic.h"

namespace engine {

GraphicRebuildQueue::GraphicRebuildQueue(Runtime& runtime) : _runtime(runtime) {
    _system = _runtime.AddSystem(FramePhase::MeshRebuild, [this] { RebuildAll(); });
}

GraphicRebuildQueue::~GraphicRebuildQueue() { _runtime.RemoveSystem(_system); }

void GraphicRebuildQueue::Add(Graphic& graphic) { _queue.emplace_back(&graphic); }

void GraphicRebuildQueue::RebuildAll() {
    // A rebuild may dirty further graphics (a modifier touching a neighbour); they join this pass.
    for (size_t i = 0; i < _queue.size(); ++i) {
        Graphic* graphic = _queue[i].Get();
        if (!graphic) continue;
        graphic->_queued = false;
        if (graphic->_dirty && graphic->IsActiveAndEnabled() && !graphic->IsDestroyed()) graphic->Rebuild();
    }
    _queue.clear();
}

}  // namespace engine
