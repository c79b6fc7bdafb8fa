#pragma once
// The asset service: finds and loads the game's data files by path, synchronously or on a worker.
//
// Assets live under one or more root folders (the shipped assets/ folder, then the build's
// generated-assets/ folder), searched in order. The service is static; the application sets the
// roots once at start-up and calls PumpAsync once per frame. Tests set their own roots and call
// Shutdown to return the service to its initial state.
//
// Threads: every function is for the main thread. The only other thread is the service's own
// worker, which reads files for the asynchronous loads; their results reach the main thread only
// through PumpAsync.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetRequest.h"
#include "engine/assets/AssetResult.h"

namespace engine {

class Assets {
public:
    // ---- Roots -----------------------------------------------------------------------------
    // Replaces the searched roots; earlier roots win. Requests already queued keep the roots
    // they were made with. No roots are set initially.
    static void SetRoots(std::vector<std::filesystem::path> roots);
    static const std::vector<std::filesystem::path>& Roots();

    // ---- Paths -----------------------------------------------------------------------------
    // An asset path is relative to a root and '/'-separated, with or without extension:
    // "ConfigData/Conf_Rune", "View/DialogView/SettingDialogView", "Audio/BGM/battle.wav".
    // A path ending in one of KnownExtensions names that file only; any other path is tried as
    // given, then with each known extension appended, in each root in turn.
    // Paths that could leave a root are refused: empty, absolute, containing a backslash, a ':'
    // or a NUL, or with an empty, "." or ".." segment.
    static constexpr const char* KnownExtensions[] = {".json", ".png", ".wav", ".ogg", ".txt"};

    // The file the path names, or nothing when it is refused or found in no root.
    static std::optional<std::filesystem::path> Resolve(std::string_view path);

    // ---- Synchronous loads -----------------------------------------------------------------
    // The whole file as bytes. Errors name the path: "找不到资源: <path> ..." when it is found
    // in no root, "资源路径无效: ..." when refused, "读取资源失败: ..." when unreadable.
    static AssetResult<std::string> LoadText(std::string_view path);
    // The file parsed as JSON. A syntax error reports the path, line, column and byte position:
    // "JSON解析失败: <path> 第2行第5列 (字节 12): <parser message>" (the byte counted from 1);
    // a document beyond the limits of ParseJsonText is refused the same way.
    static AssetResult<nlohmann::json> LoadJson(std::string_view path);
    // The same, shared and kept: a file asked for again while unchanged (same file, size and
    // modification time) is not read and parsed again. For what is built from the same asset
    // over and over (templates, clips, animator controllers). Failures are not kept. The path is
    // looked up in the roots again only once the file it was found as is gone (or SetRoots
    // runs): a file added later to an earlier root does not take over until then.
    static AssetResult<std::shared_ptr<const nlohmann::json>> LoadJsonShared(std::string_view path);

    // ---- Asynchronous loads ----------------------------------------------------------------
    // Queue the read (and parse) on the worker thread and return at once. The request completes
    // (IsDone, callbacks) in a later PumpAsync, never inside the call that made it; errors are
    // the same as the synchronous loads'.
    static std::shared_ptr<AssetRequest> LoadTextAsync(std::string_view path);
    static std::shared_ptr<AssetRequest> LoadJsonAsync(std::string_view path);

    // Called once per frame by the runtime: completes, in the order they were made, the
    // requests whose files the worker has finished. Does not wait for unfinished ones.
    static void PumpAsync();
    // Whether a request is still queued, being read or waiting for PumpAsync.
    static bool AsyncPending();

    // Blocks until the worker has finished every queued request (they still complete only in
    // PumpAsync). For tests and the headless loop between frames; a frame must never wait on it.
    static void WaitUntilWorkerIdle();

    // Stops and joins the worker after the read in progress. Requests not yet completed are
    // abandoned: they never complete and their callbacks are released without running. The
    // roots are kept; a later asynchronous load starts a new worker.
    static void Shutdown();
};

}  // namespace engine
