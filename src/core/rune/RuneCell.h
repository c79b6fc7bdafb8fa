#pragma once
// A cell of the 4 × 4 rune machine: x and y each run 0…3 on a placed rune. The platform stores
// cell (x, y) at x × 4 + y; the cell views are numbered x + 4 × y. A plain value.

#include <string>

struct RuneCell {
    int x = 0;
    int y = 0;

    constexpr bool operator==(const RuneCell&) const = default;

    // "(x, y)", the form the logs and the damage trail use.
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};
