#pragma once
// One asynchronous asset load, handed out by Assets::LoadTextAsync / LoadJsonAsync.
//
// The file is read (and, for JSON, parsed) on the assets worker thread; the request completes on
// the main thread in the first Assets::PumpAsync after the worker has finished, so a request
// never completes in the middle of a frame or inside the call that made it. Everything here is
// main-thread only.
//
// Ownership: shared. The assets service keeps the request alive until it has completed, so a
// caller may drop its handle at once ("fire and forget" with OnCompleted). Callbacks therefore
// outlive their caller's interest: a callback that refers to a scene object must hold a weak
// handle to it, not a raw pointer.

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetResult.h"

namespace engine {

class AssetRequest {
    // Only Assets creates requests.
    struct Token {
        explicit Token() = default;
    };
    friend class Assets;

public:
    enum class Kind { Text, Json };
    using Callback = std::function<void(const AssetRequest&)>;

    AssetRequest(Token, std::string path, Kind kind);
    AssetRequest(const AssetRequest&) = delete;
    AssetRequest& operator=(const AssetRequest&) = delete;

    // The asset path as it was requested.
    const std::string& Path() const { return _path; }
    Kind GetKind() const { return _kind; }

    // ---- Result (valid once IsDone) --------------------------------------------------------
    bool IsDone() const { return _done; }
    // The file's text. For a JSON request this is the raw text that was parsed. Before the
    // request is done it holds a "not finished" error.
    const AssetResult<std::string>& Text() const { return _text; }
    // The parsed document of a JSON request. A text request, or one not yet done, holds an
    // error here.
    const AssetResult<nlohmann::json>& Json() const { return _json; }

    // ---- Completion ------------------------------------------------------------------------
    // Runs `callback` on the main thread when the request completes, inside Assets::PumpAsync,
    // after IsDone has become true; callbacks run in the order they were added. On a request
    // that is already done the callback runs at once, before OnCompleted returns.
    void OnCompleted(Callback callback);

private:
    void Complete(AssetResult<std::string> text, AssetResult<nlohmann::json> json);

    std::string _path;
    Kind _kind;
    bool _done = false;
    AssetResult<std::string> _text;
    AssetResult<nlohmann::json> _json;
    std::vector<Callback> _callbacks;
};

}  // namespace engine
