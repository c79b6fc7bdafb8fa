#pragma once
// RenderSystem: the Render phase of a Runtime. Installed by the application (window loop,
// screenshot, benchmark) with the renderer to draw on; every frame in FramePhase::Render it
// builds the frame's DrawList (DrawListBuilder) and hands it to Renderer::Draw. Presenting is
// the caller's, after Runtime::Step, so a window swaps once per frame whatever the phases did.
// Removes its system when destroyed; must not outlive the Runtime or the renderer.

#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"

namespace engine {

class Renderer;
class Runtime;

class RenderSystem {
public:
    RenderSystem(Runtime& runtime, Renderer& renderer);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Builds and draws one frame now (what the Render phase does).
    void RenderFrame();
    // The list drawn last.
    const DrawList& LastList() const { return _list; }

private:
    Runtime& _runtime;
    Renderer& _renderer;
    int _system = 0;
    DrawListBuilder _builder;
    DrawList _list;
};

}  // namespace engine
