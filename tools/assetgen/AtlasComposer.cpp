#include "tools/assetgen/AtlasComposer.h"

#include <algorithm>
#include <cstring>

namespace assetgen {

namespace {

// Rings of bleeding around visible pixels; enough for bilinear filtering with some mipmapping.
constexpr int kBleedRings = 4;

void Bleed(Rgba8Picture& page) {
    const int w = page.width, h = page.height;
    auto index = [w](int x, int y) { return (static_cast<size_t>(y) * w + x) * 4; };
    // Pixels whose colour is known: visible ones, then each ring as it is filled.
    std::vector<uint8_t> known(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = page.bytes[i * 4 + 3] > 0 ? 1 : 0;
    std::vector<size_t> ring;
    for (int pass = 0; pass < kBleedRings; ++pass) {
        ring.clear();
        std::vector<uint8_t> colours;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[static_cast<size_t>(y) * w + x]) continue;
                int sum[3] = {0, 0, 0}, count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[static_cast<size_t>(ny) * w + nx])
                            continue;
                        const size_t n = index(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += page.bytes[n + c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                ring.push_back(static_cast<size_t>(y) * w + x);
                for (int c = 0; c < 3; ++c) colours.push_back(static_cast<uint8_t>((sum[c] + count / 2) / count));
            }
        }
        if (ring.empty()) break;
        // Commit the ring only after computing all of it, so the result is independent of scan order.
        for (size_t r = 0; r < ring.size(); ++r) {
            std::memcpy(&page.bytes[ring[r] * 4], &colours[r * 3], 3);
            known[ring[r]] = 1;
        }
    }
}

}  // namespace

Rgba8Picture AtlasComposer::Compose(const AtlasPacker::Layout& layout, const std::vector<Image>& sprites, int extrude) {
    Rgba8Picture page{layout.width, layout.height,
                      std::vector<uint8_t>(static_cast<size_t>(layout.width) * layout.height * 4, 0)};
    for (size_t i = 0; i < sprites.size() && i < layout.placements.size(); ++i) {
        const AtlasPacker::Placement& p = layout.placements[i];
        const std::vector<uint8_t> pixels = sprites[i].ToStraightRgba8();
        // Each destination pixel of the frame plus its extrusion takes the nearest frame pixel.
        for (int y = -extrude; y < p.height + extrude; ++y) {
            const int sy = std::clamp(y, 0, p.height - 1);
            for (int x = -extrude; x < p.width + extrude; ++x) {
                const int sx = std::clamp(x, 0, p.width - 1);
                const size_t src = (static_cast<size_t>(sy) * p.width + sx) * 4;
                const size_t dst = (static_cast<size_t>(p.y + y) * layout.width + (p.x + x)) * 4;
                std::memcpy(&page.bytes[dst], &pixels[src], 4);
            }
        }
    }
    Bleed(page);
    return page;
}

}  // namespace assetgen
