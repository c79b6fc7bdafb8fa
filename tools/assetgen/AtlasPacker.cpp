#include "tools/assetgen/AtlasPacker.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace assetgen {

namespace {

struct Segment {
    int x, y, width;
};

// Skyline bottom-left packing of the cells at a fixed page width; returns the used height, or
// -1 when a cell does not fit the width.
int PackAtWidth(int pageWidth, const std::vector<int>& order, const std::vector<int>& cw, const std::vector<int>& ch,
                std::vector<int>& outX, std::vector<int>& outY) {
    std::vector<Segment> skyline{{0, 0, pageWidth}};
    int used = 0;
    for (int index : order) {
        const int w = cw[index], h = ch[index];
        int bestY = INT_MAX, bestX = 0;
        size_t bestSegment = 0;
        for (size_t s = 0; s < skyline.size(); ++s) {
            const int x = skyline[s].x;
            if (x + w > pageWidth) break;
            // The cell rests on the highest segment under its width.
            int y = 0, remaining = w;
            for (size_t t = s; remaining > 0 && t < skyline.size(); ++t) {
                y = std::max(y, skyline[t].y);
                remaining -= skyline[t].width;
            }
            if (y < bestY) {
                bestY = y;
                bestX = x;
                bestSegment = s;
            }
        }
        if (bestY == INT_MAX) return -1;
        outX[index] = bestX;
        outY[index] = bestY;
        used = std::max(used, bestY + h);
        // Replace the covered part of the skyline by the cell's top.
        std::vector<Segment> next(skyline.begin(), skyline.begin() + static_cast<ptrdiff_t>(bestSegment));
        next.push_back({bestX, bestY + h, w});
        const int end = bestX + w;
        for (size_t t = bestSegment; t < skyline.size(); ++t) {
            const int segEnd = skyline[t].x + skyline[t].width;
            if (segEnd <= end) continue;
            const int start = std::max(skyline[t].x, end);
            next.push_back({start, skyline[t].y, segEnd - start});
        }
        // Merge neighbours of equal height so the skyline stays short.
        skyline.clear();
        for (const Segment& seg : next) {
            if (!skyline.empty() && skyline.back().y == seg.y) {
                skyline.back().width += seg.width;
            } else {
                skyline.push_back(seg);
            }
        }
    }
    return used;
}

}  // namespace

Result<AtlasPacker::Layout> AtlasPacker::Pack(const std::vector<Item>& items, int padding, int extrude) {
    using R = Result<Layout>;
    if (padding < 0 || extrude < 0) return R::Fail("padding and extrusion must not be negative");
    const size_t n = items.size();
    // Each cell is the frame, its extrusion on both sides and one padding; the page starts with a
    // padding margin, so every frame's extrusion is `padding` away from everything else.
    std::vector<int> cw(n), ch(n);
    long long area = 0;
    int widest = 0;
    for (size_t i = 0; i < n; ++i) {
        if (items[i].width <= 0 || items[i].height <= 0) return R::Fail("sprite \"" + items[i].name + "\" has no size");
        cw[i] = items[i].width + 2 * extrude + padding;
        ch[i] = items[i].height + 2 * extrude + padding;
        area += static_cast<long long>(cw[i]) * ch[i];
        widest = std::max(widest, cw[i]);
    }
    if (widest + padding > kMaxSide) return R::Fail("a sprite is wider than the atlas limit");

    // Tallest first; ties by width, then name, then input order — a total order, so the layout
    // never depends on the sort's stability.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (ch[a] != ch[b]) return ch[a] > ch[b];
        if (cw[a] != cw[b]) return cw[a] > cw[b];
        if (items[a].name != items[b].name) return items[a].name < items[b].name;
        return a < b;
    });

    // Try widths from half to twice the square root of the area; keep the page with the
    // shorter long side (square-ish pages suit every GPU), then the smaller area.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area))));
    int bestW = 0, bestH = 0;
    long long bestArea = LLONG_MAX;
    int bestLong = INT_MAX;
    std::vector<int> x(n), y(n), bestX, bestY;
    for (int step = 0; step <= 24; ++step) {
        const int inner = std::max(widest, side * (8 + step) / 16);
        const int pageW = std::min(kMaxSide, inner + padding);
        const int used = PackAtWidth(pageW - padding, order, cw, ch, x, y);
        if (used < 0) continue;
        const int pageH = used + padding;
        const long long pageArea = static_cast<long long>(pageW) * pageH;
        const int longSide = std::max(pageW, pageH);
        const bool better = longSide < bestLong || (longSide == bestLong && pageArea < bestArea);
        if (pageH <= kMaxSide && better) {
            bestArea = pageArea;
            bestLong = longSide;
            bestW = pageW;
            bestH = pageH;
            bestX = x;
            bestY = y;
        }
    }
    if (bestArea == LLONG_MAX) return R::Fail("the sprites do not fit on a " + std::to_string(kMaxSide) + " px atlas");

    Layout layout;
    layout.width = bestW;
    layout.height = bestH;
    for (size_t i = 0; i < n; ++i) {
        layout.placements.push_back(
            {padding + bestX[i] + extrude, padding + bestY[i] + extrude, items[i].width, items[i].height});
    }
    return R::Ok(std::move(layout));
}

}  // namespace assetgen
