#include "tools/assetgen/ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr int kSubsamples = 4;

// Fraction of the pixel centred at (cx, cy) where `field` is negative.
template <class Field>
float Coverage(const Field& field, float cx, float cy) {
    const float d = field(cx, cy);
    // Half the pixel diagonal: farther than that the pixel is wholly on one side.
    if (d >= 0.75f) return 0.0f;
    if (d <= -0.75f) return 1.0f;
    int inside = 0;
    for (int sy = 0; sy < kSubsamples; ++sy) {
        for (int sx = 0; sx < kSubsamples; ++sx) {
            const float ox = (static_cast<float>(sx) + 0.5f) / kSubsamples - 0.5f;
            const float oy = (static_cast<float>(sy) + 0.5f) / kSubsamples - 0.5f;
            if (field(cx + ox, cy + oy) < 0.0f) ++inside;
        }
    }
    return static_cast<float>(inside) / (kSubsamples * kSubsamples);
}

// Coverage of a shape blurred by a Gaussian of `sigma` at signed distance d (exact for
// straight edges, close enough at corners).
float SoftCoverage(float d, float sigma) {
    if (sigma <= 0.0f) return d < 0.0f ? 1.0f : 0.0f;
    return 0.5f * std::erfc(d / (sigma * std::numbers::sqrt2_v<float>));
}

}  // namespace

void ShapePainter::Paint(Image& canvas, const ShapeLayer& layer, float opacity, BlendMode mode) {
    const Geometry& g = layer.geometry;
    // The region the layer can touch, so big sprites with small layers stay cheap.
    const Geometry::Box box = g.Bounds();
    const float reach = 4.0f * layer.blur + std::fabs(layer.spread) + layer.width + 2.0f;
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x - reach + std::min(0.0f, layer.dx))));
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y - reach + std::min(0.0f, layer.dy))));
    const int x1 =
        std::min(canvas.Width(), static_cast<int>(std::ceil(box.x + box.w + reach + std::max(0.0f, layer.dx))));
    const int y1 =
        std::min(canvas.Height(), static_cast<int>(std::ceil(box.y + box.h + reach + std::max(0.0f, layer.dy))));

    auto shape = [&g](float x, float y) { return g.Distance(x, y); };
    auto stroke = [&g, &layer](float x, float y) {
        const float d = g.Distance(x, y);
        const float half = layer.width * 0.5f;
        switch (layer.align) {
            case ShapeLayer::Align::Inside:
                return std::fabs(d + half) - half;
            case ShapeLayer::Align::Center:
                return std::fabs(d) - half;
            case ShapeLayer::Align::Outside:
                return std::fabs(d - half) - half;
        }
        return d;
    };

    // How much of the pixel centred at (cx, cy) the layer covers.
    auto pixelCover = [&](float cx, float cy) {
        switch (layer.mode) {
            case ShapeLayer::Mode::Fill:
                return Coverage(shape, cx, cy);
            case ShapeLayer::Mode::Stroke:
                // A blurred stroke is a glowing line (frames and rings that glow on both sides).
                return layer.blur > 0.0f ? SoftCoverage(stroke(cx, cy), layer.blur) : Coverage(stroke, cx, cy);
            case ShapeLayer::Mode::Shadow: {
                auto moved = [&](float x, float y) { return g.Distance(x - layer.dx, y - layer.dy) - layer.spread; };
                return layer.blur > 0.0f ? SoftCoverage(moved(cx, cy), layer.blur) : Coverage(moved, cx, cy);
            }
            case ShapeLayer::Mode::Inner: {
                const float inside = Coverage(shape, cx, cy);
                if (inside <= 0.0f) return 0.0f;
                // Shade = the blurred outside of the (moved, shrunk) shape, seen from inside.
                const float d = g.Distance(cx - layer.dx, cy - layer.dy) + layer.spread;
                return inside * (1.0f - SoftCoverage(d, std::max(layer.blur, 0.5f)));
            }
        }
        return 0.0f;
    };

    // Distances change by at most one per pixel, so one distance at the centre of a block tells
    // whether the whole block is outside the layer (skipped) or wholly covered (no per-pixel
    // edge work). Soft profiles count as settled four sigmas from the edge.
    enum class Block { Outside, Covered, Mixed };
    const float soft = 4.0f * std::max(layer.blur, 0.5f);
    auto classify = [&](float cx, float cy, float radius) {
        const float hard = radius + 0.75f;
        switch (layer.mode) {
            case ShapeLayer::Mode::Fill: {
                const float d = shape(cx, cy);
                return d > hard ? Block::Outside : d < -hard ? Block::Covered : Block::Mixed;
            }
            case ShapeLayer::Mode::Stroke: {
                const float d = stroke(cx, cy);
                const float edge = layer.blur > 0.0f ? radius + soft : hard;
                return d > edge ? Block::Outside : (layer.blur <= 0.0f && d < -hard) ? Block::Covered : Block::Mixed;
            }
            case ShapeLayer::Mode::Shadow: {
                const float d = g.Distance(cx - layer.dx, cy - layer.dy) - layer.spread;
                const float edge = layer.blur > 0.0f ? radius + soft : hard;
                return d > edge ? Block::Outside : d < -edge ? Block::Covered : Block::Mixed;
            }
            case ShapeLayer::Mode::Inner: {
                if (shape(cx, cy) > hard) return Block::Outside;
                const float d = g.Distance(cx - layer.dx, cy - layer.dy) + layer.spread;
                return d < -(radius + soft) ? Block::Outside : Block::Mixed;
            }
        }
        return Block::Mixed;
    };

    auto blend = [&](int px, int py, float cover) {
        cover *= opacity;
        if (cover <= 0.0f) return;
        const float cx = static_cast<float>(px) + 0.5f, cy = static_cast<float>(py) + 0.5f;
        const Color src = layer.paint.At(cx, cy).Scaled(cover);
        Color& dst = canvas.Mutable(px, py);
        if (mode == BlendMode::Add) {
            dst = {std::min(1.0f, dst.r + src.r), std::min(1.0f, dst.g + src.g), std::min(1.0f, dst.b + src.b),
                   std::min(1.0f, dst.a + src.a)};
        } else {
            dst = Color::Over(src, dst);
        }
    };

    constexpr int kBlock = 8;
    for (int by = y0; by < y1; by += kBlock) {
        for (int bx = x0; bx < x1; bx += kBlock) {
            const int ex = std::min(bx + kBlock, x1), ey = std::min(by + kBlock, y1);
            const float w = static_cast<float>(ex - bx), h = static_cast<float>(ey - by);
            const float radius = 0.5f * std::sqrt(w * w + h * h);
            const Block state = classify(static_cast<float>(bx) + 0.5f * w, static_cast<float>(by) + 0.5f * h, radius);
            if (state == Block::Outside) continue;
            for (int py = by; py < ey; ++py) {
                for (int px = bx; px < ex; ++px) {
                    blend(px, py,
                          state == Block::Covered
                              ? 1.0f
                              : pixelCover(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f));
                }
            }
        }
    }
}

}  // namespace assetgen
