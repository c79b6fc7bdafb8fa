#include "app/CommandLine.h"

#include <cstdio>

int RunCommandLine(int, char**) {
    std::puts("runereel " RR_VERSION);
    return 0;
}
