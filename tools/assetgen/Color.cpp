/*
 * Parses a hex colour string into a Color; a wrong length, a missing # or a non-hex digit gives an
 * error that quotes the text.
 */
#include "tools/assetgen/Color.h"

#include <string>

namespace assetgen {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Result<Color> ParseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return Result<Color>::Fail("colour \"" + std::string(text) + "\" is not #RRGGBB or #RRGGBBAA");
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 1; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return Result<Color>::Fail("colour \"" + std::string(text) + "\" has a non-hex digit");
        }
        // i steps through 1, 3, 5 and 7, so i / 2 picks channels 0 to 3. #FF8000 gives 1.0, about
        // 0.502 and 0.0, and alpha keeps its default of 1.
        channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Result<Color>::Ok(Color::Straight(channels[0], channels[1], channels[2], channels[3]));
}

}  // namespace assetgen
