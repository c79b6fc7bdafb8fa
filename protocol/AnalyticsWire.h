#pragma once
// The analytics wire records: the signed token request, its answer, and the batch of log entries
// the game's HTTP sink posts. Header-only; needs nlohmann-json and nothing else (the MD5 digest of
// the signature is computed by each side with its own digest library).
//
// ---- Token request -----------------------------------------------------------------------------
// HTTP GET to the token address (the server serves it at kTokenPath) with the headers
//   "Content-Type" = kJsonContentType
//   "appId"        = the application id
//   "timestamp"    = Unix time in milliseconds, decimal (the game's clock reading; what a device
//                    set to UTC+8 gives for "milliseconds since 1970-01-01 08:00 local")
//   "nonce"        = a random whole number in [kNonceMin, kNonceEnd), decimal
//   "signature"    = MD5 of the UTF-8 bytes of SignatureInput(appId, appSecret, timestamp, nonce),
//                    as 32 lowercase hexadecimal digits
// The server refuses (HTTP 401 with an AppEventsResponse whose `code` is 401) a wrong signature,
// a timestamp more than kTimestampWindowSeconds away from its clock, and a (timestamp, nonce)
// pair it has already accepted within that window; malformed headers are HTTP 400 / code 400; a
// server without a configured secret answers HTTP 503 / code 503.
//
// ---- Token answer ------------------------------------------------------------------------------
// AppEventsResponse: `code` 200 on success with the credentials in `data`; `Expiration` is a UTC
// date-time "YYYY-MM-DDTHH:MM:SSZ" (FormatExpiration / ParseExpiration). On failure the members
// of `data` are empty strings.
//
// ---- Event batch -------------------------------------------------------------------------------
// HTTP POST to kEventsPath with the headers "accessKeyId" and "securityToken" of valid, unexpired
// credentials and a body {"entries":[{…},{…}]}: each entry is one log entry as the game builds
// it — string members in the order they were put ("appId", "appVersion", "deviceId", "userId",
// "channel", "eventType", "eventData" with the event data as JSON text). `eventType` is required.
// The answer is an EventBatchResponse: `code` 200 and how many entries were stored; 401 for
// missing or expired credentials, 400 for a batch that breaks the rules below.
//
// ---- Limits ------------------------------------------------------------------------------------
// Body at most kMaxRequestBytes; at most kMaxBatchEntries entries of at most kMaxEntryMembers
// members; member names at most kMaxEntryKeyBytes bytes, values at most kMaxEntryValueBytes.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "protocol/BoundedJson.h"
#include "protocol/LeaderboardWire.h"

namespace Protocol {

inline constexpr std::string_view kTokenPath = "/analytics/token";
inline constexpr std::string_view kEventsPath = "/analytics/events";

// Header names of the token request (`AppEventsAnalyticsUtils.HEADER_…_KEY`).
inline constexpr std::string_view kHeaderAppId = "appId";
inline constexpr std::string_view kHeaderTimestamp = "timestamp";
inline constexpr std::string_view kHeaderNonce = "nonce";
inline constexpr std::string_view kHeaderSignature = "signature";
// Header names of the event batch.
inline constexpr std::string_view kHeaderAccessKeyId = "accessKeyId";
inline constexpr std::string_view kHeaderSecurityToken = "securityToken";

inline constexpr std::int64_t kNonceMin = 10000000;
inline constexpr std::int64_t kNonceEnd = 99999999;  // exclusive
inline constexpr std::int64_t kTimestampWindowSeconds = 300;

inline constexpr int kCodeOk = 200;
inline constexpr int kCodeBadRequest = 400;
inline constexpr int kCodeUnauthorized = 401;
inline constexpr int kCodeUnavailable = 503;

inline constexpr std::size_t kMaxBatchEntries = 50;
inline constexpr std::size_t kMaxEntryMembers = 16;
inline constexpr std::size_t kMaxEntryKeyBytes = 32;
inline constexpr std::size_t kMaxEntryValueBytes = 1024;
inline constexpr std::size_t kMaxAppIdBytes = 64;

// The text whose MD5 is the signature: plain concatenation, nothing between the parts.
inline std::string SignatureInput(std::string_view appId, std::string_view appSecret, std::string_view timestamp,
                                  std::string_view nonce) {
    std::string text;
    text.reserve(appId.size() + appSecret.size() + timestamp.size() + nonce.size());
    text.append(appId).append(appSecret).append(timestamp).append(nonce);
    return text;
}

// The four signing headers of a token request, checked for form (not for truth).
struct TokenRequestHeaders {
    std::string appId;
    std::string timestamp;
    std::string nonce;
    std::string signature;
    std::int64_t timestampMs = 0;
};

// Checks the header values: appId 1 to kMaxAppIdBytes printable ASCII; timestamp 1 to 15
// decimal digits; nonce a decimal number in [kNonceMin, kNonceEnd); signature 32 lowercase hex.
inline Parsed<TokenRequestHeaders> CheckTokenRequestHeaders(std::string appId, std::string timestamp, std::string nonce,
                                                            std::string signature) {
    using Result = Parsed<TokenRequestHeaders>;
    const auto allOf = [](const std::string& s, std::string_view set) {
        return !s.empty() && s.find_first_not_of(set) == std::string::npos;
    };
    constexpr std::string_view digits = "0123456789";
    if (appId.empty() || appId.size() > kMaxAppIdBytes) return Result::Fail("appId: expected 1 to 64 bytes");
    for (char c : appId)
        if (c < 0x21 || c > 0x7e) return Result::Fail("appId: expected printable ASCII");
    if (!allOf(timestamp, digits) || timestamp.size() > 15)
        return Result::Fail("timestamp: expected Unix milliseconds in decimal");
    if (!allOf(nonce, digits) || nonce.size() != 8 || std::stoll(nonce) < kNonceMin || std::stoll(nonce) >= kNonceEnd)
        return Result::Fail("nonce: expected a decimal number from 10000000 to 99999998");
    if (signature.size() != 32 || !allOf(signature, "0123456789abcdef"))
        return Result::Fail("signature: expected 32 lowercase hexadecimal digits");
    TokenRequestHeaders h;
    h.timestampMs = std::stoll(timestamp);
    h.appId = std::move(appId);
    h.timestamp = std::move(timestamp);
    h.nonce = std::move(nonce);
    h.signature = std::move(signature);
    return Result::Ok(std::move(h));
}

// The credentials of a token answer (member names as on the wire).
struct InternalData {
    std::string ErrorCode;
    std::string AccessKeyId;
    std::string AccessKeySecret;
    std::string SecurityToken;
    std::string Expiration;
};

struct AppEventsResponse {
    int code = 0;
    std::string message;
    InternalData data;
};

// "YYYY-MM-DDTHH:MM:SSZ" for a Unix time in seconds.
inline std::string FormatExpiration(std::int64_t unixSeconds) {
    using namespace std::chrono;
    const sys_seconds t{seconds{unixSeconds}};
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<seconds> hms{t - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count()));
    return text;
}

// The Unix time in seconds of an Expiration text, or none when it is not exactly that form.
inline std::optional<std::int64_t> ParseExpiration(std::string_view text) {
    using namespace std::chrono;
    if (text.size() != 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z')
        return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t count) -> int {
        int v = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = number(0, 4), mo = number(5, 2), d = number(8, 2);
    const int h = number(11, 2), mi = number(14, 2), s = number(17, 2);
    if (y < 0 || mo < 0 || d < 0 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    const sys_seconds t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
    return t.time_since_epoch().count();
}

inline std::string ToJson(const AppEventsResponse& r) {
    nlohmann::ordered_json data;
    data["ErrorCode"] = r.data.ErrorCode;
    data["AccessKeyId"] = r.data.AccessKeyId;
    data["AccessKeySecret"] = r.data.AccessKeySecret;
    data["SecurityToken"] = r.data.SecurityToken;
    data["Expiration"] = r.data.Expiration;
    nlohmann::ordered_json j;
    j["code"] = r.code;
    j["message"] = r.message;
    j["data"] = std::move(data);
    return j.dump();
}

// A success (`code` 200) must carry a non-empty AccessKeyId and a valid Expiration.
inline Parsed<AppEventsResponse> ParseAppEventsResponse(std::string_view text) {
    using Result = Parsed<AppEventsResponse>;
    Parsed<nlohmann::ordered_json> json = ParseBoundedJson(text, JsonLimits{kMaxRequestBytes, 4, 1024});
    if (!json.Ok()) return Result::Fail("AppEventsResponse: " + json.error);
    FieldReader reader(*json.value, "AppEventsResponse");
    AppEventsResponse r;
    r.code = reader.Int("code");
    r.message = reader.String("message", 0, 1024);
    const nlohmann::ordered_json* data = reader.Object("data");
    if (!reader.Ok()) return Result::Fail(reader.Error());
    FieldReader d(*data, "AppEventsResponse.data");
    r.data.ErrorCode = d.String("ErrorCode", 0, 256);
    r.data.AccessKeyId = d.String("AccessKeyId", 0, 256);
    r.data.AccessKeySecret = d.String("AccessKeySecret", 0, 256);
    r.data.SecurityToken = d.String("SecurityToken", 0, 1024);
    r.data.Expiration = d.String("Expiration", 0, 64);
    if (d.Ok() && r.code == kCodeOk) {
        if (r.data.AccessKeyId.empty()) d.Fail("AccessKeyId", "expected a key id when code is 200");
        else if (!ParseExpiration(r.data.Expiration)) d.Fail("Expiration", "expected YYYY-MM-DDTHH:MM:SSZ");
    }
    if (!d.Ok()) return Result::Fail(d.Error());
    return Result::Ok(std::move(r));
}

// One log entry: its members in the order they were put.
using EventEntry = std::vector<std::pair<std::string, std::string>>;

struct EventBatch {
    std::vector<EventEntry> entries;
};

struct EventBatchResponse {
    int code = 0;
    std::string message;
    int accepted = 0;
};

inline JsonLimits EventBatchLimits() { return JsonLimits{kMaxRequestBytes, 3, kMaxEntryValueBytes}; }

inline std::string ToJson(const EventBatch& batch) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const EventEntry& entry : batch.entries) {
        nlohmann::ordered_json e = nlohmann::ordered_json::object();
        for (const auto& [key, value] : entry) e[key] = value;
        entries.push_back(std::move(e));
    }
    nlohmann::ordered_json j;
    j["entries"] = std::move(entries);
    return j.dump();
}

inline Parsed<EventBatch> ParseEventBatch(std::string_view text) {
    using Result = Parsed<EventBatch>;
    Parsed<nlohmann::ordered_json> json = ParseBoundedJson(text, EventBatchLimits());
    if (!json.Ok()) return Result::Fail("EventBatch: " + json.error);
    FieldReader reader(*json.value, "EventBatch");
    const nlohmann::ordered_json* entries = reader.Array("entries", kMaxBatchEntries);
    if (!reader.Ok()) return Result::Fail(reader.Error());
    EventBatch batch;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::ordered_json& e = (*entries)[i];
        FieldReader entryReader(e, "EventBatch.entries[" + std::to_string(i) + "]");
        if (!entryReader.Ok()) return Result::Fail(entryReader.Error());
        if (e.size() > kMaxEntryMembers) {
            entryReader.Fail("", "expected at most 16 members");
            return Result::Fail(entryReader.Error());
        }
        EventEntry entry;
        for (const auto& [key, value] : e.items()) {
            if (key.empty() || key.size() > kMaxEntryKeyBytes) entryReader.Fail(key, "expected a name of 1 to 32 bytes");
            else if (!value.is_string()) entryReader.Fail(key, "expected a string");
            if (!entryReader.Ok()) return Result::Fail(entryReader.Error());
            entry.emplace_back(key, value.get<std::string>());
        }
        entryReader.String("eventType", 1, 64);  // required and not empty
        if (!entryReader.Ok()) return Result::Fail(entryReader.Error());
        batch.entries.push_back(std::move(entry));
    }
    return Result::Ok(std::move(batch));
}

inline std::string ToJson(const EventBatchResponse& r) {
    nlohmann::ordered_json j;
    j["code"] = r.code;
    j["message"] = r.message;
    j["accepted"] = r.accepted;
    return j.dump();
}

inline Parsed<EventBatchResponse> ParseEventBatchResponse(std::string_view text) {
    using Result = Parsed<EventBatchResponse>;
    Parsed<nlohmann::ordered_json> json = ParseBoundedJson(text, JsonLimits{kMaxRequestBytes, 2, 1024});
    if (!json.Ok()) return Result::Fail("EventBatchResponse: " + json.error);
    FieldReader reader(*json.value, "EventBatchResponse");
    EventBatchResponse r;
    r.code = reader.Int("code");
    r.message = reader.String("message", 0, 1024);
    r.accepted = reader.Int("accepted", 0, static_cast<std::int32_t>(kMaxBatchEntries));
    if (!reader.Ok()) return Result::Fail(reader.Error());
    return Result::Ok(std::move(r));
}

}  // namespace Protocol
