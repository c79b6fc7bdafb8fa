#include "app/HeadlessGame.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/GameHost.h"
#include "engine/core/Runtime.h"

namespace {

std::atomic<bool> interrupted{false};

constexpr int kFramesPerCheck = 60;

void OnInterrupt(int) { interrupted = true; }

}  // namespace

int RunHeadlessGame(const LaunchOptions& options) {
    std::string error;
    std::unique_ptr<GameHost> host = GameHost::Open(options, error);
    if (!host) {
        std::cerr << "runereel: " << error << '\n';
        return 1;
    }

    std::cout << "runereel: running the headless loop"
              << (options.frames ? " for " + std::to_string(*options.frames) + " frames" : " (Ctrl+C to stop)")
              << ". Profile: " << host->ProfileDir().string() << std::endl;

    engine::Runtime& runtime = host->Runtime();
    // Nothing is drawn: animation curves need not be sampled onto nodes, and a frame budget
    // jumps over the frames in which everything only waits.
    runtime.SetFramesDrawn(false);
    runtime.SetJumpsIdleFrames(true);
    host->StartGame();

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // A frame budget runs at full speed (tools and tests); an open-ended run keeps real time.
    const bool realTime = !options.frames.has_value();
    auto nextFrame = std::chrono::steady_clock::now();
    int frame = 0;
    while (!interrupted && (realTime || frame < *options.frames)) {
        if (realTime) {
            runtime.StepHeadless();
            ++frame;
            nextFrame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(nextFrame);
        } else {
            // A second of frames at a time, so an interrupt is still noticed.
            const int frames = std::min(*options.frames - frame, kFramesPerCheck);
            runtime.StepHeadless(frames);
            frame += frames;
        }
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::cout << "runereel: stopped after " << frame << " frames" << std::endl;
    return 0;
}
