#include "app/HeadlessGame.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <thread>

#include "app/GameHost.h"
#include "engine/core/Runtime.h"

namespace {

std::atomic<bool> interrupted{false};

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
    // Nothing is drawn: animation curves need not be sampled onto nodes.
    runtime.SetFramesDrawn(false);
    host->StartGame();

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // A frame budget runs at full speed (tools and tests); an open-ended run keeps real time.
    const bool realTime = !options.frames.has_value();
    auto nextFrame = std::chrono::steady_clock::now();
    int frame = 0;
    while (!interrupted && (realTime || frame < *options.frames)) {
        runtime.StepHeadless();
        ++frame;
        if (realTime) {
            nextFrame += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(nextFrame);
        }
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::cout << "runereel: stopped after " << frame << " frames" << std::endl;
    return 0;
}
