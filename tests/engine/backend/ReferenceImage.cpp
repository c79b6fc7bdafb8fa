/*
 * Checks a rendered picture against a stored PNG and returns a gtest result whose message says
 * where to look. Update mode is decided first and returns before anything is loaded or compared,
 * so such a run passes whenever the file can be written. Otherwise the reference is loaded and
 * compared within the tolerance, and pictures are saved just on the failing paths.
 */
#include "ReferenceImage.h"

#include <cstdlib>
#include <system_error>

#include "engine/backend/sdl/PngFile.h"

namespace engine::testing {

// The name "synthetic" with the renderer "software" gives synthetic-software.png. The root is a
// compile-time macro, so the path does not depend on the working directory.
std::filesystem::path ReferenceFile(const std::string& name, const std::string& renderer) {
    return std::filesystem::path(RR_SOURCE_DIR) / "tests/engine/backend/reference" / (name + "-" + renderer + ".png");
}

std::filesystem::path ScreenshotOutputDir() { return std::filesystem::current_path() / "screenshot-output"; }

::testing::AssertionResult MatchesReference(const RgbaImage& actual, const std::string& name, const std::string& renderer,
                                            const ImageTolerance& tolerance) {
    const std::filesystem::path reference = ReferenceFile(name, renderer);
    std::string error;
    // getenv returns null for an unset variable, so the pointer is tested before a string is built
    // from it. The value has to be exactly "1".
    const char* update = std::getenv("RUNEREEL_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
        if (!PngFile::Save(reference, actual, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess() << "reference written: " << reference.string();
    }

    // With an error_code argument create_directories does not throw, and a folder that already
    // exists is no error.
    std::error_code ec;
    std::filesystem::create_directories(ScreenshotOutputDir(), ec);
    const std::filesystem::path actualFile = ScreenshotOutputDir() / (name + "-" + renderer + ".actual.png");
    const std::filesystem::path diffFile = ScreenshotOutputDir() / (name + "-" + renderer + ".diff.png");

    RgbaImage expected;
    if (!PngFile::Load(reference, expected, error)) {
        PngFile::Save(actualFile, actual, error);
        return ::testing::AssertionFailure() << "no reference " << reference.string() << "; actual picture in "
                                             << actualFile.string() << " (RUNEREEL_UPDATE_REFERENCES=1 makes it the reference)";
    }
    const ImageDiffResult result = ImageDiff::Compare(actual, expected, tolerance);
    if (result.matches) return ::testing::AssertionSuccess();
    PngFile::Save(actualFile, actual, error);
    const RgbaImage diff = ImageDiff::DiffImage(actual, expected, tolerance.channelTolerance);
    // An empty difference picture is not saved.
    if (!diff.Empty()) PngFile::Save(diffFile, diff, error);
    return ::testing::AssertionFailure() << name << " differs from " << reference.string() << ": " << result.Describe()
                                         << "; see " << actualFile.string() << " and " << diffFile.string();
}

}  // namespace engine::testing
