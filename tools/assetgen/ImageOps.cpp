/*
 * Builds new pictures from a source picture by resampling, rotating, blurring or growing it.
 * Resize asks BuildTaps for the weights of each axis, filters rows and then columns, and lets
 * Sanitise repair the sums at the end. ShadowOf lifts the alpha into a float plane that BoxPass
 * blurs in place, then tints it; OutlineOf takes the strongest alpha under a brush. Both keep the
 * source's size, so a picture whose shadow or outline must reach past its edge has to go through
 * Pad first.
 */
#include "tools/assetgen/ImageOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

// The weight is 1 at distance 0 and exactly 0 at 1 and 2, so resizing to the same size gives each
// pixel back unchanged. Between 1 and 2 it is negative (-0.0625 at 1.5), which keeps edges crisp
// but can push sums outside the valid range.
float CatmullRom(float x) {
    x = std::fabs(x);
    if (x < 1.0f) return 1.5f * x * x * x - 2.5f * x * x + 1.0f;
    if (x < 2.0f) return -0.5f * x * x * x + 2.5f * x * x - 4.0f * x + 2.0f;
    return 0.0f;
}

struct Tap {
    int index;
    float weight;
};

// For every destination sample, the source samples and weights along one axis.
std::vector<std::vector<Tap>> BuildTaps(int srcSize, int dstSize) {
    const float scale = static_cast<float>(dstSize) / static_cast<float>(srcSize);
    // Shrinking 128 to 32 gives scale 0.25, widen 4 and support 8, so each result pixel draws on
    // about 16 source pixels. Enlarging keeps the plain kernel.
    const float widen = scale < 1.0f ? 1.0f / scale : 1.0f;
    const float support = 2.0f * widen;
    std::vector<std::vector<Tap>> taps(dstSize);
    for (int d = 0; d < dstSize; ++d) {
        // Pixel centres lie at half coordinates, hence the two shifts by 0.5. In the 128 to 32
        // case, sample 0 is centred on 0.5 / 0.25 - 0.5 = 1.5 and takes source samples -6 to 9.
        const float centre = (static_cast<float>(d) + 0.5f) / scale - 0.5f;
        const int first = static_cast<int>(std::floor(centre - support)) + 1;
        const int last = static_cast<int>(std::floor(centre + support));
        float total = 0.0f;
        for (int s = first; s <= last; ++s) {
            const float w = CatmullRom((static_cast<float>(s) - centre) / widen);
            if (w == 0.0f) continue;
            // Samples beyond the border repeat the edge pixel, so an opaque border does not fade
            // as it would with transparent reads. One index can therefore occur several times in a
            // list.
            taps[d].push_back({std::clamp(s, 0, srcSize - 1), w});
            total += w;
        }
        // Weights must sum to 1, or flat areas would change in brightness and opacity.
        for (Tap& tap : taps[d]) tap.weight /= total;
    }
    return taps;
}

// Keeps a premultiplied colour valid after a kernel with negative lobes.
Color Sanitise(Color c) {
    // Alpha goes first because the clamped alpha is the upper limit for the colour channels.
    c.a = std::clamp(c.a, 0.0f, 1.0f);
    c.r = std::clamp(c.r, 0.0f, c.a);
    c.g = std::clamp(c.g, 0.0f, c.a);
    c.b = std::clamp(c.b, 0.0f, c.a);
    return c;
}

// One box-blur pass of radius r along rows (horizontal) or columns of an alpha plane.
void BoxPass(std::vector<float>& plane, int w, int h, int r, bool horizontal) {
    if (r <= 0) return;
    const int length = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    std::vector<float> line(length), prefix(length + 1);
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i) {
            // Each line is copied out before it is overwritten, so the blur never reads its own
            // results.
            line[i] = horizontal ? plane[static_cast<size_t>(l) * w + i] : plane[static_cast<size_t>(i) * w + l];
        }
        prefix[0] = 0.0f;
        // prefix[i] holds the sum of the first i values, so a window sum is one subtraction and
        // the cost does not grow with r.
        for (int i = 0; i < length; ++i) prefix[i + 1] = prefix[i] + line[i];
        const float norm = 1.0f / static_cast<float>(2 * r + 1);
        for (int i = 0; i < length; ++i) {
            const int lo = std::max(0, i - r), hi = std::min(length, i + r + 1);
            const float v = (prefix[hi] - prefix[lo]) * norm;
            if (horizontal) {
                plane[static_cast<size_t>(l) * w + i] = v;
            } else {
                plane[static_cast<size_t>(i) * w + l] = v;
            }
        }
    }
}

}  // namespace

Image ImageOps::Resize(const Image& src, int width, int height) {
    // Returning early also keeps BuildTaps from dividing by a zero size.
    if (src.Empty() || width <= 0 || height <= 0) return Image(std::max(width, 0), std::max(height, 0));
    const auto tapsX = BuildTaps(src.Width(), width);
    const auto tapsY = BuildTaps(src.Height(), height);
    // Has the new width but still the old height. Its values may lie outside 0 to 1 and are left
    // so, as clamping between the passes would distort the second one.
    Image rows(width, src.Height());
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < width; ++x) {
            Color acc;
            for (const Tap& t : tapsX[x]) {
                const Color c = src.At(t.index, y);
                acc = {acc.r + c.r * t.weight, acc.g + c.g * t.weight, acc.b + c.b * t.weight, acc.a + c.a * t.weight};
            }
            rows.Set(x, y, acc);
        }
    }
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Color acc;
            for (const Tap& t : tapsY[y]) {
                const Color c = rows.At(x, t.index);
                acc = {acc.r + c.r * t.weight, acc.g + c.g * t.weight, acc.b + c.b * t.weight, acc.a + c.a * t.weight};
            }
            out.Set(x, y, Sanitise(acc));
        }
    }
    return out;
}

Image ImageOps::Rotate(const Image& src, float degrees) {
    if (degrees == 0.0f || src.Empty()) return src;
    const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float sw = static_cast<float>(src.Width()), sh = static_cast<float>(src.Height());
    // The size is that of the box around the turned picture, rounded up: 100 × 100 at 45 degrees
    // needs 141.42, so 142.
    const int w = static_cast<int>(std::ceil(std::fabs(sw * cs) + std::fabs(sh * sn)));
    const int h = static_cast<int>(std::ceil(std::fabs(sw * sn) + std::fabs(sh * cs)));
    Image out(w, h);
    const float cx = static_cast<float>(w) * 0.5f, cy = static_cast<float>(h) * 0.5f;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Inverse mapping: destination centre → source coordinates.
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Turns the offset back by the angle. At 90 degrees a point 10 to the right of the
            // centre reads from 10 above it, which is a clockwise turn with y pointing down.
            const float sx = cs * dx + sn * dy + sw * 0.5f - 0.5f;
            const float sy = -sn * dx + cs * dy + sh * 0.5f - 0.5f;
            // floor, not a plain cast, keeps fx and fy within 0 to 1 for negative coordinates:
            // -0.5 gives x0 = -1 and fx = 0.5. Neighbours outside the source read as transparent,
            // which smooths the rim.
            const int x0 = static_cast<int>(std::floor(sx)), y0 = static_cast<int>(std::floor(sy));
            const float fx = sx - static_cast<float>(x0), fy = sy - static_cast<float>(y0);
            const Color top = Color::Lerp(src.At(x0, y0), src.At(x0 + 1, y0), fx);
            const Color bottom = Color::Lerp(src.At(x0, y0 + 1), src.At(x0 + 1, y0 + 1), fx);
            out.Set(x, y, Color::Lerp(top, bottom, fy));
        }
    }
    return out;
}

Image ImageOps::ShadowOf(const Image& src, Color color, float sigma) {
    const int w = src.Width(), h = src.Height();
    std::vector<float> plane(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) plane[static_cast<size_t>(y) * w + x] = src.At(x, y).a;
    }
    // Three box passes of this radius have about the variance of a Gaussian of `sigma`.
    const int r = static_cast<int>(std::lround(std::sqrt(sigma * sigma + 1.0f) - 0.5f));
    for (int pass = 0; pass < 3; ++pass) {
        // A row pass followed by a column pass averages over a square; repeating the pair rounds
        // that square towards a bell shape.
        BoxPass(plane, w, h, r, true);
        BoxPass(plane, w, h, r, false);
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out.Set(x, y, color.Scaled(plane[static_cast<size_t>(y) * w + x]));
    }
    return out;
}

Image ImageOps::OutlineOf(const Image& src, Color color, float radius) {
    const int w = src.Width(), h = src.Height();
    const int reach = static_cast<int>(std::ceil(radius));
    // Disc brush with a soft rim, so the grown edge stays antialiased.
    struct Offset {
        int dx, dy;
        float weight;
    };
    std::vector<Offset> brush;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
            // For radius 2 the weight is 1 up to distance 1.5, 0.5 at distance 2, 0.26 at offset
            // (2, 1) and 0 at the corner (2, 2), which is left out.
            const float weight = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
            if (weight > 0.0f) brush.push_back({dx, dy, weight});
        }
    }
    Image out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float a = 0.0f;
            for (const Offset& o : brush) {
                // Takes the maximum rather than the sum, so overlapping brush offsets do not
                // thicken soft edges.
                a = std::max(a, src.At(x + o.dx, y + o.dy).a * o.weight);
                if (a >= 1.0f) break;
            }
            out.Set(x, y, color.Scaled(a));
        }
    }
    return out;
}

// The content moves by `margin` in both directions, so a caller placing the result must subtract
// it to keep the picture in place.
Image ImageOps::Pad(const Image& src, int margin) {
    Image out(src.Width() + 2 * margin, src.Height() + 2 * margin);
    out.DrawOver(src, margin, margin);
    return out;
}

}  // namespace assetgen
