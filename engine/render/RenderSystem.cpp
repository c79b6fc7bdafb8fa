/*
 * Hooks a build-then-draw step into the Runtime's Render phase. The callback captures this, so the
 * destructor removes it, and the Runtime and Renderer must outlive the object.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem::RenderSystem(Runtime& runtime, Renderer& renderer) : _runtime(runtime), _renderer(renderer) {
    _system = _runtime.AddSystem(FramePhase::Render, [this] { RenderFrame(); });
}

RenderSystem::~RenderSystem() { _runtime.RemoveSystem(_system); }

void RenderSystem::RenderFrame() {
    _builder.Build(_runtime, _list);
    _renderer.Draw(_list);
}

}  // namespace engine
