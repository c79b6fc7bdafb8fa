#pragma once
// `runereel --simulate N [--seed S] [--profile DIR] [--max-spins K] [--resume]`: plays N whole
// battles headless with the built-in player (app/simulator) and prints one JSON line per battle
// and a summary line. Returns the process exit code.

#include <iosfwd>

#include "app/LaunchOptions.h"

int RunSimulation(const LaunchOptions& options);
// The same, printing to `out` (tests).
int RunSimulation(const LaunchOptions& options, std::ostream& out);
