#pragma once
// The two ways of running the game with pictures:
//
//   RunWindowedGame  the game in a window (or full screen): SDL video, the accelerated renderer
//                    (software as a fallback), the sound device (silence when there is none),
//                    60 frames per second, until the window is closed. Returns the exit code.
//   RunScreenshot    the normal start-up run offscreen for options.frames frames (default 60) of
//                    fixed 1/60 s, then the 1080 × 1920 canvas written as a PNG to
//                    options.screenshotFile. Software renderer, null audio, asynchronous loads
//                    completed in the frame after they were asked for, and the random source
//                    seeded with 1 unless --seed says otherwise: the same build and profile give
//                    the same file on every run.

#include "app/LaunchOptions.h"

int RunWindowedGame(const LaunchOptions& options);
int RunScreenshot(const LaunchOptions& options);
