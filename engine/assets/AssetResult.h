#pragma once
// The outcome of loading one asset: the value, or an error message that names the asset's path.
// Returned by value from the synchronous loads and held by AssetRequest for the asynchronous ones.

#include <string>

namespace engine {

template <class T>
struct AssetResult {
    T value{};
    // Empty on success; otherwise a message for the log that names the asset path.
    std::string error;

    bool ok() const { return error.empty(); }
};

}  // namespace engine
