/*
 * Measures how far two pictures differ and draws a picture of where. Compare and DiffImage both
 * rate a pixel with PixelDifference and count it as different only above the channel tolerance, so
 * given the same tolerance they agree on which pixels differ. Compare then judges the share of
 * differing pixels.
 */
#include "engine/render/ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace engine {
namespace {

// Takes the largest channel difference, not the sum: differences of 2, 2, 2 and 0 give 2 and stay
// within a tolerance of 2.
int PixelDifference(const std::uint8_t* a, const std::uint8_t* b) {
    int largest = 0;
    for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(static_cast<int>(a[c]) - static_cast<int>(b[c])));
    return largest;
}

}  // namespace

std::string ImageDiffResult::Describe() const {
    if (!sameSize) return "the images differ in size";
    return std::to_string(differingPixels) + " of " + std::to_string(totalPixels) + " pixels differ (largest channel difference " +
           std::to_string(maxChannelDifference) + ")";
}

ImageDiffResult ImageDiff::Compare(const RgbaImage& actual, const RgbaImage& expected, const ImageTolerance& tolerance) {
    ImageDiffResult result;
    result.sameSize = actual.width == expected.width && actual.height == expected.height &&
                      actual.pixels.size() == expected.pixels.size();
    // Leaves the counts at 0 and matches false; Describe checks sameSize first for this reason.
    if (!result.sameSize) return result;
    result.totalPixels = actual.width * actual.height;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const int difference = PixelDifference(actual.At(x, y), expected.At(x, y));
            // Recorded before the tolerance test, so it can be above 0 even when no pixel counts
            // as different.
            result.maxChannelDifference = std::max(result.maxChannelDifference, difference);
            if (difference > tolerance.channelTolerance) ++result.differingPixels;
        }
    }
    // The limit itself still matches: at 540 × 960 a fraction of 0.0005 is 259.2 pixels, so 259
    // pass and 260 fail.
    result.matches = result.DifferingFraction() <= tolerance.maxDifferingFraction;
    return result;
}

RgbaImage ImageDiff::DiffImage(const RgbaImage& actual, const RgbaImage& expected, int channelTolerance) {
    if (actual.width != expected.width || actual.height != expected.height) return {};
    RgbaImage diff(actual.width, actual.height);
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* e = expected.At(x, y);
            std::uint8_t* out = diff.MutableAt(x, y);
            const int difference = PixelDifference(actual.At(x, y), e);
            if (difference > channelTolerance) {
                // A difference of 3 gives red 131; from 127 upwards it stays at 255.
                out[0] = static_cast<std::uint8_t>(std::min(255, 128 + difference));
                out[1] = 0;
                out[2] = 0;
            } else {
                // Dividing by 12 is the channel average cut to a quarter, so white becomes 63,
                // darker than the red of a differing pixel.
                const auto grey = static_cast<std::uint8_t>((e[0] + e[1] + e[2]) / 12);
                out[0] = out[1] = out[2] = grey;
            }
            // Opaque whatever the inputs hold, so a difference in alpha alone is visible too.
            out[3] = 255;
        }
    }
    return diff;
}

}  // namespace engine
