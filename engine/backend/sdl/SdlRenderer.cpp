/*
 * Draws a DrawList with an SDL renderer, either into a window or into an offscreen surface. Draw
 * converts the vertices to output pixels, then submits the batches in list order with their clip
 * and texture. Prepare keeps SDL copies of engine textures keyed by id and uploads them again when
 * the version changes; EvictUnused drops those not drawn for a while. Software rendering gets
 * extra corrections to positions and uvs. Present shows the result, and ReadPixels copies it out.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/backend/sdl/SdlSurfaces.h"
#include "engine/log/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Texture.h"

namespace engine {

// Defined here so that the header needs no SDL vertex type. The vector lives as long as the
// renderer, and its memory is reused from frame to frame.
struct SdlRenderer::Geometry {
    std::vector<SDL_Vertex> vertices;
};

namespace {

Uint8 ToByte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

SDL_Rect ToSdl(const PixelRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

// The software renderer draws an axis-aligned textured quad as a scaled copy of the texture
// rectangle its uvs span; a span of zero width or height (a quad that samples one texel, as
// glyph pages do for blank characters) then copies the wrong pixels. Widening such a span to
// the one texel it points at gives what sampling that texel means.
void WidenToTexel(SDL_FPoint& low0, SDL_FPoint& low1, SDL_FPoint& high0, SDL_FPoint& high1, float SDL_FPoint::*axis, int size) {
    const float lo = std::min({low0.*axis, low1.*axis, high0.*axis, high1.*axis});
    const float hi = std::max({low0.*axis, low1.*axis, high0.*axis, high1.*axis});
    // Spans of at least a thousandth of a texel are left alone, mirrored ones included, since only
    // the distance between the extremes counts.
    if ((hi - lo) * static_cast<float>(size) >= 1e-3f) return;
    // With size 256 and every u at 10.5/256, the floor gives texel 10 and the span becomes 10/256
    // to 11/256. A u of exactly 1 would give texel 256, which the clamp brings back to 255.
    const float texel = std::clamp(std::floor(lo * static_cast<float>(size)), 0.0f, static_cast<float>(size - 1));
    low0.*axis = low1.*axis = texel / static_cast<float>(size);
    high0.*axis = high1.*axis = (texel + 1) / static_cast<float>(size);
}

void WidenDegenerateQuads(SDL_Vertex* quads, int vertexCount, int width, int height) {
    // Relies on the vertices coming in groups of four in the corner order noted below; an
    // incomplete group at the end is skipped.
    for (int q = 0; q + 3 < vertexCount; q += 4) {
        SDL_Vertex* v = quads + q;  // top-left, top-right, bottom-right, bottom-left
        // The left corners (0 and 3) take the low u and the right corners the high one; the next
        // call does the same for v with top and bottom.
        WidenToTexel(v[0].tex_coord, v[3].tex_coord, v[1].tex_coord, v[2].tex_coord, &SDL_FPoint::x, width);
        WidenToTexel(v[0].tex_coord, v[1].tex_coord, v[3].tex_coord, v[2].tex_coord, &SDL_FPoint::y, height);
    }
}

void SetDrawColor(SDL_Renderer* renderer, const Color& color) {
    SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
}

}  // namespace

// Takes ownership of both pointers; target is null when drawing to a window.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* target)
    : _renderer(renderer), _target(target), _geometry(std::make_unique<Geometry>()) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(_renderer, &info) == 0) {
        _name = info.name ? info.name : "unknown";
        _vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // Untextured triangles (panels, backdrops, bars) take the draw blend mode: blend them like the
    // textured ones, or a translucent backdrop covers what lies under it.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderer> SdlRenderer::ForWindow(SDL_Window* window, bool softwareOnly, std::string& error) {
    SDL_Renderer* renderer = nullptr;
    if (!softwareOnly) {
        // Tries acceleration with vsync, then acceleration alone, then software, so a missing
        // feature costs speed or smoothness and not the whole renderer.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string& error) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = std::string("cannot create an offscreen picture: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        // The surface has no owner yet at this point, so it must be freed by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface));
}

SdlRenderer::~SdlRenderer() {
    // Textures go first, because destroying the renderer invalidates them. The surface goes last,
    // as the software renderer draws into it without owning it.
    for (auto& [id, cached] : _textures) SDL_DestroyTexture(cached.texture);
    SDL_DestroyRenderer(_renderer);
    if (_target) SDL_FreeSurface(_target);
}

CanvasViewport SdlRenderer::Viewport() const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) return {};
    return CanvasViewport::ForOutput(width, height);
}

SDL_Texture* SdlRenderer::Prepare(const Texture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0) return nullptr;
    // Creates an empty entry when the id is new, which is why the failure path below has to erase
    // it again.
    CachedTexture& cached = _textures[texture.Id()];
    cached.lastUsedFrame = _frame;
    if (cached.texture && cached.version == texture.Version()) return cached.texture;
    // A static SDL texture cannot change its size, so new dimensions need a new one. If only the
    // version differs, the existing texture is refilled.
    if (cached.texture && (cached.width != texture.Width() || cached.height != texture.Height())) {
        SDL_DestroyTexture(cached.texture);
        cached.texture = nullptr;
    }
    if (!cached.texture) {
        cached.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                           texture.Height());
        if (!cached.texture) {
            Log::Write(LogLevel::Error, "cannot create a texture for " + texture.Name() + ": " + SDL_GetError());
            _textures.erase(texture.Id());
            return nullptr;
        }
        cached.width = texture.Width();
        cached.height = texture.Height();
        SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached.texture, SDL_ScaleModeLinear);
    }
    // The null rectangle replaces the whole texture, and the stride is the length of one pixel row
    // in bytes.
    SDL_UpdateTexture(cached.texture, nullptr, texture.Pixels().data(), static_cast<int>(Texture::RowStride(texture.Width())));
    cached.version = texture.Version();
    return cached.texture;
}

void SdlRenderer::Draw(const DrawList& list) {
    // Advanced before any Prepare, so textures used in this frame carry its number and have age 0
    // when EvictUnused runs.
    ++_frame;
    const CanvasViewport viewport = Viewport();
    const PixelRect area = viewport.CanvasArea();

    SDL_RenderSetClipRect(_renderer, nullptr);
    // The whole output gets the bar colour first; filling only the canvas area afterwards leaves
    // the bars visible around it.
    SetDrawColor(_renderer, Colors().bars);
    SDL_RenderClear(_renderer);
    // Without a canvas area nothing more is drawn, and eviction waits for a later frame.
    if (area.Empty()) return;
    const SDL_Rect areaRect = ToSdl(area);
    SetDrawColor(_renderer, Colors().background);
    SDL_RenderFillRect(_renderer, &areaRect);

    std::vector<SDL_Vertex>& vertices = _geometry->vertices;
    vertices.clear();
    for (const DrawVertex& v : list.Vertices()) {
        Vector2 p = viewport.ToPixels(v.position);
        // The software renderer rounds the position and the size of a rectangle separately, so
        // neighbouring quads with a fractional shared edge (the slices of a sliced image) leave a
        // gap or overlap of a pixel. On whole pixels shared edges stay shared.
        if (_software) p = {std::round(p.x), std::round(p.y)};
        vertices.push_back({{p.x, p.y}, {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)}, {v.uv.x, v.uv.y}});
    }
    const int vertexCount = static_cast<int>(vertices.size());
    for (const DrawBatch& batch : list.Batches()) {
        if (batch.indexCount <= 0) continue;
        // A batch without its own clip is held to the canvas area, which keeps it off the bars.
        const PixelRect clip = batch.clip ? viewport.ToPixelRect(*batch.clip) : area;
        if (clip.Empty()) continue;
        SDL_Texture* texture = nullptr;
        if (batch.texture) {
            texture = Prepare(*batch.texture);
            // Drawing on with a null texture would show plain coloured shapes where the image
            // belongs, so the batch is skipped.
            if (!texture) continue;
            if (_software)
                WidenDegenerateQuads(vertices.data() + batch.firstVertex, batch.vertexCount, batch.texture->Width(),
                                     batch.texture->Height());
        }
        const SDL_Rect clipRect = ToSdl(clip);
        SDL_RenderSetClipRect(_renderer, &clipRect);
        const SDL_Vertex* first = vertices.data();
        // Position, colour and uv are read from one interleaved array by stride. The array is
        // passed from its start and not from batch.firstVertex, so indices count from the first
        // vertex of the whole list.
        SDL_RenderGeometryRaw(_renderer, texture, &first->position.x, sizeof(SDL_Vertex), &first->color, sizeof(SDL_Vertex),
                              &first->tex_coord.x, sizeof(SDL_Vertex), vertexCount, list.Indices().data() + batch.firstIndex,
                              batch.indexCount, sizeof(std::uint32_t));
        if (texture) {
            // Back to neutral, so that no tint left on the cached texture carries over into a
            // later batch.
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    EvictUnused();
}

void SdlRenderer::EvictUnused() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // An entry goes once its age exceeds kEvictFrames; one of exactly that age stays. If its
        // texture is needed again, Prepare uploads it anew.
        if (_frame - it->second.lastUsedFrame > static_cast<std::uint64_t>(kEvictFrames)) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// SDL does not promise the back buffer's contents after presenting, so ReadPixels belongs between
// Draw and this call.
void SdlRenderer::Present() { SDL_RenderPresent(_renderer); }

bool SdlRenderer::ReadPixels(RgbaImage& out, std::string& error) const {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(_renderer, &width, &height) != 0) {
        error = SDL_GetError();
        return false;
    }
    out = RgbaImage(width, height);
    // An output of zero size counts as success and yields an empty image.
    if (out.Empty()) return true;
    // Rows are packed at four bytes per pixel, so a width of 540 gives a pitch of 2160 bytes.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), width * 4) != 0) {
        error = std::string("cannot read the rendered picture: ") + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
