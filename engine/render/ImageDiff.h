#pragma once
// ImageDiff: compares a rendered picture with a reference picture, with a tolerance — the check
// behind screenshot tests. Two pixels differ when any channel (alpha included) differs by more
// than `channelTolerance`; the pictures match when they have the same size and at most
// `maxDifferingFraction` of the pixels differ. Small tolerances absorb rounding differences of
// blending, never a missing or moved element.
//
// DiffImage shows where they differ: matching pixels as a dimmed grey copy of the reference,
// differing ones in red, brighter for larger differences.

#include <string>

#include "engine/render/RgbaImage.h"

namespace engine {

struct ImageTolerance {
    int channelTolerance = 2;
    double maxDifferingFraction = 0.0005;
};

struct ImageDiffResult {
    bool sameSize = false;
    int differingPixels = 0;
    int totalPixels = 0;
    // The largest channel difference seen.
    int maxChannelDifference = 0;
    bool matches = false;

    double DifferingFraction() const { return totalPixels > 0 ? static_cast<double>(differingPixels) / totalPixels : 0; }
    // "12 of 2073600 pixels differ (max 40)" / "size 540x960 vs 1080x1920".
    std::string Describe() const;
};

class ImageDiff {
public:
    static ImageDiffResult Compare(const RgbaImage& actual, const RgbaImage& expected, const ImageTolerance& tolerance);
    // Same sizes required (an empty image otherwise).
    static RgbaImage DiffImage(const RgbaImage& actual, const RgbaImage& expected, int channelTolerance);
};

}  // namespace engine
