// runereel --screenshot: the normal start-up run offscreen writes a 1080 × 1920 PNG, the same
// bytes on every run; a file that cannot be written is an error exit, not a crash.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "app/window/WindowedGame.h"
#include "engine/backend/sdl/PngFile.h"
#include "support/TempDirectory.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test gets its own scratch folder, with the profile folder inside it, so one test's files
// cannot affect another. A test sets just the output file.
class ScreenshotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<TempDirectory>("screenshot-run");
        dir = scratch->Path();
        options.mode = LaunchMode::Screenshot;
        options.profileDir = dir / "profile";
        options.frames = 3;
    }
    std::unique_ptr<TempDirectory> scratch;
    std::filesystem::path dir;
    LaunchOptions options;
};

// Both runs share one profile folder, so whatever the first run leaves there must not change the
// second picture.
TEST_F(ScreenshotRunTest, WritesTheSameCanvasSizedPictureEveryRun) {
    options.screenshotFile = dir / "first.png";
    ASSERT_EQ(RunScreenshot(options), 0);
    options.screenshotFile = dir / "second.png";
    ASSERT_EQ(RunScreenshot(options), 0);

    engine::RgbaImage picture;
    std::string error;
    ASSERT_TRUE(engine::PngFile::Load(dir / "first.png", picture, error)) << error;
    EXPECT_EQ(picture.width, 1080);
    EXPECT_EQ(picture.height, 1920);
    // Compares the files and not the decoded pixels, so the PNG encoding has to be repeatable too.
    EXPECT_EQ(ReadBytes(dir / "first.png"), ReadBytes(dir / "second.png"));
}

TEST_F(ScreenshotRunTest, AnUnwritableFileFailsWithAnExitCode) {
    // The parent folder is missing, so the file cannot be created. The check below also shows that
    // no folder was made on the way.
    options.screenshotFile = dir / "no-such-folder" / "shot.png";
    EXPECT_EQ(RunScreenshot(options), 1);
    EXPECT_FALSE(std::filesystem::exists(options.screenshotFile));
}

}  // namespace
