#pragma once
// Runs the game without a window: the engine's fixed-step loop at full speed, the profile's store
// open, until the frame budget is spent or the process is interrupted.

#include "app/LaunchOptions.h"

int RunHeadlessGame(const LaunchOptions& options);
