#pragma once
// Writes generator outputs so that an interrupted build never leaves a half-written file with
// a fresh timestamp: each file is written beside its target and renamed over it.

#include <filesystem>
#include <functional>
#include <string_view>

#include "tools/assetgen/Result.h"

namespace assetgen {

class FileOutput {
public:
    // Calls `write` with a temporary path next to `target`, then renames it to `target`.
    static Status WriteAtomically(const std::filesystem::path& target,
                                  const std::function<Status(const std::filesystem::path&)>& write);
    static Status WriteText(const std::filesystem::path& target, std::string_view text);
    static Status WriteBytes(const std::filesystem::path& target, const void* data, size_t size);
};

}  // namespace assetgen
