#pragma once
// SdlRenderer: the Renderer on SDL's 2-D renderer — draws DrawLists as textured, coloured
// triangles (SDL_RenderGeometry) into a window or into a picture in memory.
//
//   ForWindow  the window's renderer: hardware accelerated with vsync when the platform offers
//              it, accelerated without vsync next, the software renderer last.
//   Offscreen  the software renderer drawing into a width × height RGBA picture; no display and
//              no video driver needed. Its output is the same, bit for bit, on every run and
//              every machine of a kind: screenshots and reference images use it.
//
// Textures (engine Texture: RGBA8 straight alpha) are uploaded by Id on first use and refreshed
// when their Version changes; one not drawn for kEvictFrames frames is dropped (and uploaded
// again if it comes back). Straight-alpha blending; linear filtering where the renderer has it.
// The software renderer draws on whole pixels (vertex positions rounded) and widens uv spans of
// zero size to the texel they point at, working around how it copies axis-aligned quads.
// After every textured draw the texture's colour and alpha modulation are reset to white,
// because the software renderer leaves the last vertex colour on the texture.
//
// Owned by the application's window loop (or a screenshot run); must be destroyed before SDL's
// video subsystem shuts down. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/RgbaImage.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;

class SdlRenderer final : public Renderer {
public:
    static constexpr int kEvictFrames = 600;

    // Null with `error` when no renderer can be made for the window. `softwareOnly` skips the
    // accelerated renderers.
    static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window, bool softwareOnly, std::string& error);
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string& error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::string_view Name() const override { return _name; }
    CanvasViewport Viewport() const override;
    void Draw(const DrawList& list) override;
    void Present() override;

    // Whether Present waits for the display's refresh.
    bool HasVSync() const { return _vsync; }
    bool IsSoftware() const { return _software; }
    // The pixels drawn so far (the whole output).
    bool ReadPixels(RgbaImage& out, std::string& error) const;
    int CachedTextureCount() const { return static_cast<int>(_textures.size()); }

private:
    // The frame's vertices in SDL's form (kept between frames).
    struct Geometry;
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target);
    // The SDL texture for `texture`, uploaded or refreshed as needed; null when it cannot be.
    SDL_Texture* Prepare(const Texture& texture);
    void EvictUnused();

    SDL_Renderer* _renderer = nullptr;
    // Offscreen only: the picture the software renderer draws into (owned).
    SDL_Surface* _target = nullptr;
    std::string _name;
    bool _vsync = false;
    bool _software = false;
    std::uint64_t _frame = 0;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    std::unique_ptr<Geometry> _geometry;
};

}  // namespace engine
