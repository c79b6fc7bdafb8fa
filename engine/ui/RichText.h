#pragma once
// RichText: splits a text with markup into the characters to show and their style. The tags:
//   <b>…</b>                      bold
//   <i>…</i>                      slanted
//   <color=#RRGGBB>…</color>      colour (also #RRGGBBAA, or a name: red, green, blue, yellow,
//                                 white, black, grey/gray, orange, cyan, magenta)
// Tags nest; a closing tag closes the innermost open tag of its kind. Anything else that looks
// like a tag — unknown names, malformed colours, a closing tag with nothing open — is shown as
// written, character by character. With markup off the whole text is shown as written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct StyledChar {
    char32_t codepoint = 0;
    bool bold = false;
    bool italic = false;
    // A colour tag's colour; otherwise the text's own colour applies.
    bool hasColor = false;
    Color color;
};

class RichText {
public:
    // Fills `out` with the shown characters and `displayText` with them as UTF-8.
    static void Parse(std::string_view text, bool markup, std::vector<StyledChar>& out, std::string& displayText);
    // "#RRGGBB", "#RRGGBBAA" or a colour name.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
