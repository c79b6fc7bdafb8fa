#pragma once
// The process-wide services every way of running the game needs, opened in order and closed in
// reverse: asset roots, the log file, the random source, the persistent store of the profile and
// the build configuration (with the profile's config.json laid over it).

#include <filesystem>
#include <memory>
#include <string>

#include "app/LaunchOptions.h"

class AppSession {
public:
    // Opens everything; on failure returns nullptr and fills `error` with what went wrong.
    static std::unique_ptr<AppSession> Open(const LaunchOptions& options, std::string& error);
    ~AppSession();

    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    const std::filesystem::path& ProfileDir() const { return _profileDir; }

private:
    explicit AppSession(std::filesystem::path profileDir) : _profileDir(std::move(profileDir)) {}

    std::filesystem::path _profileDir;
};
