/*
 * Turns UTF-8 bytes into code points in one forward pass: the lead byte's high bits give the
 * sequence length, and each continuation byte adds six bits. The first bad or cut-off sequence
 * fails the whole call, so no partial result comes back; empty text gives an empty string.
 */
#include "tools/assetgen/Utf8.h"

namespace assetgen {

Result<std::u32string> DecodeUtf8(std::string_view text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return Result<std::u32string>::Fail("malformed UTF-8 in \"" + std::string(text) + "\"");
        }
        for (int k = 1; k <= extra; ++k) {
            // Checked before the read, so a sequence cut off at the end never indexes past the
            // text.
            if (i + k >= text.size()) {
                return Result<std::u32string>::Fail("truncated UTF-8 in \"" + std::string(text) + "\"");
            }
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) {
                return Result<std::u32string>::Fail("malformed UTF-8 in \"" + std::string(text) + "\"");
            }
            // For C3 A9 the lead leaves 3, and (3 << 6) | 0x29 gives 0xE9.
            cp = (cp << 6) | (cont & 0x3F);
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return Result<std::u32string>::Ok(std::move(out));
}

}  // namespace assetgen
