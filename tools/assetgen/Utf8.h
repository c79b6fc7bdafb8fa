#pragma once
// UTF-8 decoding for the texts and emoji that manifests carry.

#include <string>
#include <string_view>

#include "tools/assetgen/Result.h"

namespace assetgen {

// The code points of `text`; fails on malformed UTF-8.
Result<std::u32string> DecodeUtf8(std::string_view text);

}  // namespace assetgen
