#pragma once
// Renderer: draws DrawLists onto an output — a window, or an image in memory for screenshots and
// benchmarks. The platform backend implements it (the SDL renderer); the engine above only
// builds draw lists (DrawListBuilder) and hands them over (RenderSystem).
//
// ---- One frame -------------------------------------------------------------------------------
//   Draw     clears the whole output to the bar colour, fills the canvas area (CanvasViewport for
//            the current output size) with the background colour, then draws the list's
//            batches in order: triangles in the vertex colours, modulated by the batch texture
//            (null: untextured), alpha-blended, cut to the batch clip rectangle and always to the
//            canvas area (nothing is drawn into the bars).
//   Present  shows what was drawn (a window swaps; an offscreen output does nothing).
// Textures are uploaded on first use and refreshed when their version changes (Texture.h);
// a renderer may drop the copy of a texture that has not been drawn for a while.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/CanvasViewport.h"

namespace engine {

class DrawList;

struct RenderColors {
    // The canvas area behind every view.
    Color background{0.08f, 0.08f, 0.1f, 1};
    // The bars around it.
    Color bars = Color::Black();
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // For messages: "software", "opengl", …
    virtual std::string_view Name() const = 0;
    // The output size in pixels now (a window may have been resized).
    virtual CanvasViewport Viewport() const = 0;

    virtual void Draw(const DrawList& list) = 0;
    virtual void Present() = 0;

    void SetColors(const RenderColors& colors) { _colors = colors; }
    const RenderColors& Colors() const { return _colors; }

private:
    RenderColors _colors;
};

}  // namespace engine
