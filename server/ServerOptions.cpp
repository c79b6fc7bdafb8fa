/*
 * Reads the server's settings from the command line and the environment, and supplies the help
 * text. Parse walks the arguments once and stops at the first bad one, returning no options and a
 * reason. It stores only the path of the secret file; LoadAppSecret is called on the parsed
 * options afterwards and does the reading.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace Server {
namespace {

// Succeeds only when the whole text is a number: for "80a" from_chars stops at the "a", so the end
// check fails. Leading spaces and a plus sign are refused as well.
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Removes trailing white space, such as the newline an editor leaves at the end of a file; leading
// spaces stay. Text that is all white space has no last character to keep, so it is erased from 0
// and comes back empty.
std::string Trimmed(std::string text) {
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

}  // namespace

std::optional<ServerOptions> ServerOptions::Parse(int argc, const char* const* argv, std::string* error) {
    ServerOptions options;
    // Read before the arguments, so that --app-id replaces the environment's value.
    if (const char* id = std::getenv("RUNEREEL_APP_ID")) options.appId = id;
    // Fills `error` if the caller wants it and yields the empty optional, so each check can report
    // and return in one statement.
    const auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // This and --version take no value, so they are handled before the value check. Parsing
        // goes on after them, and a later bad argument still fails the whole call.
        if (option == "--help" || option == "-h") {
            options.help = true;
            continue;
        }
        if (option == "--version") {
            options.version = true;
            continue;
        }
        // Every option from here on needs a value. The name has not been matched yet, so a last
        // argument such as "--port" and a misspelt one get the same message.
        if (i + 1 >= argc) return fail(std::string(option) + ": unknown option or missing value (see --help)");
        // Advancing `i` consumes the value, so the loop does not read it as an option. It is taken
        // even if it starts with dashes.
        const std::string_view value = argv[++i];
        if (option == "--port") {
            if (!ParseNumber(value, options.port) || options.port < 0 || options.port > 65535)
                return fail("--port: expected a number from 0 to 65535");
        } else if (option == "--host") {
            options.host = value;
        } else if (option == "--data") {
            options.dataFile = value;
        } else if (option == "--store") {
            // Just the eight characters of the scheme are checked here; the host and port are
            // passed on as written.
            if (value.substr(0, 8) != "redis://") return fail("--store: expected redis://HOST:PORT");
            options.storeUrl = value;
        } else if (option == "--events") {
            options.eventsFile = value;
        } else if (option == "--app-id") {
            options.appId = value;
        } else if (option == "--app-secret-file") {
            options.appSecretFile = value;
        } else if (option == "--token-lifetime") {
            // Both ends are allowed: 60 and 86400 pass, 59 and 86401 do not.
            if (!ParseNumber(value, options.tokenLifetimeSeconds) || options.tokenLifetimeSeconds < 60 ||
                options.tokenLifetimeSeconds > 86400)
                return fail("--token-lifetime: expected seconds from 60 to 86400");
        } else if (option == "--rate-limit") {
            // Zero has to pass, because the rate limiter treats it as no limit.
            if (!ParseNumber(value, options.ratePerSecond) || options.ratePerSecond < 0)
                return fail("--rate-limit: expected requests per second, 0 for none");
        } else if (option == "--threads") {
            if (!ParseNumber(value, options.threads) || options.threads < 1 || options.threads > 1024)
                return fail("--threads: expected a number from 1 to 1024");
        } else {
            return fail(std::string(option) + ": unknown option (see --help)");
        }
    }
    return options;
}

// The file takes precedence over the environment variable. True with an empty `secret` means that
// neither was given, which is a valid setup without analytics; a source that is given but
// unreadable or empty is an error, so a broken setup does not quietly turn analytics off.
bool ServerOptions::LoadAppSecret(std::string& secret, std::string* error) const {
    secret.clear();
    if (!appSecretFile.empty()) {
        std::ifstream in(appSecretFile, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests the input stream, which fails if the file could not be opened. An empty file sets
        // the failure flag on `text` instead, so it passes here and gets its own message below.
        if (!in) {
            if (error) *error = "cannot read the app secret file " + appSecretFile.string();
            return false;
        }
        secret = Trimmed(text.str());
        if (secret.empty()) {
            if (error) *error = "the app secret file " + appSecretFile.string() + " is empty";
            return false;
        }
        return true;
    }
    if (const char* fromEnvironment = std::getenv("RUNEREEL_APP_SECRET")) {
        secret = Trimmed(fromEnvironment);
        if (secret.empty()) {
            if (error) *error = "RUNEREEL_APP_SECRET is set but empty";
            return false;
        }
    }
    return true;
}

// A raw string, so line breaks and spacing appear exactly as typed. Defaults and limits are
// written out by hand and must be changed together with the code that sets them.
std::string ServerOptions::HelpText() {
    return R"(runereel-server: the Rune Reel leaderboard and analytics token service.

Usage:
  runereel-server [--port N] [--data FILE | --store redis://HOST:PORT] [options]

Store:
  --data FILE            SQLite ranking file (default: leaderboard.sqlite in the working
                         folder; created when missing). One server process per file.
  --store redis://HOST:PORT
                         Keep the ranking in Redis instead, for many servers behind one
                         store. Run Redis with "appendonly yes" and "appendfsync always" to
                         make acknowledged submissions as durable as with SQLite. The top
                         100 rows may lag other servers' submissions by up to a second;
                         a player's own place is always current.

Network:
  --host ADDRESS         Address to listen on (default 127.0.0.1; 0.0.0.0 for all).
  --port N               Port (default 8080; 0 picks a free one, logged at start).
  --threads N            Request threads (default 8).
  --rate-limit R         Requests per second per client address, bursts of 2R (default 20;
                         0 turns it off). Over the limit: HTTP 429 with Retry-After.

Analytics:
  --app-id ID            Application id the token requests must carry (or RUNEREEL_APP_ID).
  --app-secret-file FILE File holding the app secret (or the RUNEREEL_APP_SECRET variable).
                         Without a secret the token and event endpoints answer 503.
                         The secret is never logged.
  --token-lifetime S     Seconds a token stays valid (default 3600).
  --events FILE          Where accepted events are appended as JSON lines
                         (default: events.jsonl in the working folder).

  --help                 This text.
  --version              The version.

Endpoints:
  POST /tarn/queryRank     {"deviceId"}             ranking: top 100 and the device's place
  POST /tarn/beatGames     {"deviceId","name","num"} submit a record (errno 0, 101, 102)
  GET  /analytics/token    signed headers appId, timestamp, nonce, signature
  POST /analytics/events   {"entries":[...]} with headers accessKeyId, securityToken
Request bodies are limited to 8 KiB (413 beyond).

Pointing the game at it:
  set leaderboardUrl to "http://HOST:PORT" (the default "embedded" runs the same ranking
  inside the game), and eventsAnalyticsTokenUrl to "http://HOST:PORT/analytics/token".

Stop it with SIGTERM or Ctrl-C; requests in progress are finished first.
)";
}

}  // namespace Server
