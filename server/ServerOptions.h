#pragma once
// The command line of runereel-server and the settings it yields. HelpText() is what --help
// prints: the manual of running the server.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Server {

struct ServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::filesystem::path dataFile = "leaderboard.sqlite";
    std::string storeUrl;  // "redis://HOST:PORT" replaces the SQLite file
    std::filesystem::path eventsFile = "events.jsonl";
    std::string appId;                    // --app-id or RUNEREEL_APP_ID
    std::filesystem::path appSecretFile;  // --app-secret-file; else RUNEREEL_APP_SECRET
    std::int64_t tokenLifetimeSeconds = 3600;
    double ratePerSecond = 20;
    int threads = 8;
    bool help = false;
    bool version = false;

    // Parses argv; none with `error` set for an unknown option or a bad value.
    static std::optional<ServerOptions> Parse(int argc, const char* const* argv, std::string* error);
    static std::string HelpText();

    // The app secret from the file or the environment; "" when analytics is not configured.
    // False with `error` set when a configured source cannot be read or is empty.
    bool LoadAppSecret(std::string& secret, std::string* error) const;
};

}  // namespace Server
