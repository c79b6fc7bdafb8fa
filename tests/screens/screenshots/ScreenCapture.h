#pragma once
// Screenshot support for the tests of the real screens: draws one frame of the running game with
// the software renderer into a 1080 × 1920 picture, and compares pictures with the references
// checked in under tests/screens/screenshots/reference/<name>-software.png. A mismatch (or a
// missing reference) writes the actual picture and a difference picture to screenshot-output/
// under the working directory and fails naming them; RUNEREEL_UPDATE_REFERENCES=1 writes the
// actual picture as the new reference instead (look at it before checking it in).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/ImageDiff.h"
#include "engine/render/RgbaImage.h"

namespace gametest {

// Steps `runtime` one frame with a renderer attached and returns what it drew (empty on failure,
// with `error` filled). The renderer exists for that frame only: the frames before it run
// headless, as in the application's screenshot run.
engine::RgbaImage CaptureFrame(engine::Runtime& runtime, std::string& error);

::testing::AssertionResult MatchesScreenReference(const engine::RgbaImage& actual, const std::string& name,
                                                  const engine::ImageTolerance& tolerance);

}  // namespace gametest
