#pragma once
// The leaderboard's wire records: what the game and the leaderboard server say to each other.
// Header-only; needs nlohmann-json and nothing else. Both sides include this file, so a record
// is written and read by exactly the same code.
//
// ---- The two requests --------------------------------------------------------------------------
// Both are HTTP POSTs to the leaderboard address + path, header
// "Content-Type: application/json;charset=utf-8", body the UTF-8 JSON of the request record.
//
//   kQueryRankPath  "/tarn/queryRank"   body QueryRankRequest   answer ResponseRankListData
//   kBeatGamesPath  "/tarn/beatGames"   body RequestRankData    answer SubmitRankResponse
//
// ---- Answers and errno -------------------------------------------------------------------------
// A request the server understood is answered with HTTP 200 and the answer record; its `errno`
// says how it went (the ranking answer carries it as a number, the submission answer as a
// string, e.g. {"errno":"101"}):
//   0    done
//   100  the request record was not acceptable (also sent with HTTP 400: bad JSON, a missing
//        member, a value out of range)
//   101  the name is already used by another device (submission only)
//   102  the name is not acceptable: not 2 to 5 UTF-16 units, a control character, or only
//        spaces (submission only)
//   103  the server's store is unavailable (sent with HTTP 503); try again later
// Other HTTP statuses: 404 unknown path, 405 wrong method, 413 body over kMaxRequestBytes,
// 429 too many requests from one address (header "Retry-After" in seconds).
//
// ---- The ranking answer ------------------------------------------------------------------------
// `bgRankList` holds the best kMaxRankRows players, place 1 first; places are dense (1, 2, 3, …)
// and equal pass counts are ordered by who reached that count first. `ownRankId` is the asking
// device's place over all players (it may be beyond the list) or -1 when the device has never
// submitted; `name` and `bgNum` are then "" and 0. A row's `userId` is the device id that
// submitted it.
//
// ---- Limits ------------------------------------------------------------------------------------
// Request bodies are at most kMaxRequestBytes, answers at most kMaxAnswerBytes; device ids are
// 1 to kMaxDeviceIdBytes bytes, names at most kMaxNameBytes bytes on the wire (the name rule
// itself — 2 to 5 UTF-16 units — belongs to the server, which answers 102). Unknown members are
// ignored. Parse functions check values, not only syntax, and answer a clear error.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/BoundedJson.h"

namespace Protocol {

inline constexpr std::string_view kQueryRankPath = "/tarn/queryRank";
inline constexpr std::string_view kBeatGamesPath = "/tarn/beatGames";
inline constexpr std::string_view kJsonContentType = "application/json;charset=utf-8";

inline constexpr int kErrnoOk = 0;
inline constexpr int kErrnoBadRequest = 100;
inline constexpr int kErrnoNameTaken = 101;
inline constexpr int kErrnoNameRejected = 102;
inline constexpr int kErrnoUnavailable = 103;

inline constexpr std::size_t kMaxRequestBytes = 8 * 1024;
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
inline constexpr std::size_t kMaxDeviceIdBytes = 128;
// Five UTF-16 units are at most 15 UTF-8 bytes; the margin lets the server, not the parser,
// answer 102 for a name that is merely too long.
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxRankRows = 100;

inline JsonLimits RequestLimits() { return JsonLimits{kMaxRequestBytes, 4, 256}; }
inline JsonLimits AnswerLimits() { return JsonLimits{kMaxAnswerBytes, 4, 256}; }

// Body of the ranking query.
struct QueryRankRequest {
    std::string deviceId;
};

// Body of the record submission (`RankDataServer.RequestRankData`).
struct RequestRankData {
    std::string deviceId;
    std::string name;
    std::int32_t num = 0;
};

// One ranking row: place (1 = best), player id, player name, best pass count.
struct RankData {
    std::int32_t rankId = 0;
    std::string userId;
    std::string name;
    std::int32_t bgNum = 0;

    bool operator==(const RankData&) const = default;
};

// Answer to the ranking query (`RankDataServer.ResponseRankListData`).
struct ResponseRankListData {
    std::int32_t errno_ = 0;  // "errno" on the wire (errno itself is a macro of the C library)
    std::int32_t ownRankId = -1;
    std::string name;
    std::int32_t bgNum = 0;
    std::vector<RankData> bgRankList;
};

// Answer to the record submission: only `errno` is used; `message` is for people reading logs.
struct SubmitRankResponse {
    std::string errno_;  // "errno" on the wire, a decimal text such as "0" or "101"
    std::string message;
};

// ---- Writing -----------------------------------------------------------------------------------
// Member order as listed in the records above.

inline std::string ToJson(const QueryRankRequest& r) {
    nlohmann::ordered_json j;
    j["deviceId"] = r.deviceId;
    return j.dump();
}

inline std::string ToJson(const RequestRankData& r) {
    nlohmann::ordered_json j;
    j["deviceId"] = r.deviceId;
    j["name"] = r.name;
    j["num"] = r.num;
    return j.dump();
}

namespace Detail {

// Appends `text` (valid UTF-8) as a JSON string, escaped as nlohmann-json escapes it.
inline void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += kHex[(c >> 4) & 0xF];
                    out += kHex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace Detail

// The ranking answer is the one large record and is written on every query, so it is written
// straight to text rather than through a JSON tree (the same JSON the tree would give), and its
// rows — the same for every asker until the top changes — can be written once and reused:
// ToJson(r) is ToJson(r, RankRowsJson(r.bgRankList)).

// The `bgRankList` array as JSON text.
inline std::string RankRowsJson(const std::vector<RankData>& rows) {
    std::string out;
    out.reserve(2 + rows.size() * 80);
    out += '[';
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const RankData& row = rows[i];
        out += i == 0 ? "{\"rankId\":" : ",{\"rankId\":";
        out += std::to_string(row.rankId);
        out += ",\"userId\":";
        Detail::AppendJsonString(out, row.userId);
        out += ",\"name\":";
        Detail::AppendJsonString(out, row.name);
        out += ",\"bgNum\":";
        out += std::to_string(row.bgNum);
        out += '}';
    }
    out += ']';
    return out;
}

// The answer `r` with `rowsJson` (from RankRowsJson) as its rows; r.bgRankList is not read.
inline std::string ToJson(const ResponseRankListData& r, std::string_view rowsJson) {
    std::string out;
    out.reserve(96 + r.name.size() + rowsJson.size());
    out += "{\"errno\":" + std::to_string(r.errno_) + ",\"ownRankId\":" + std::to_string(r.ownRankId) + ",\"name\":";
    Detail::AppendJsonString(out, r.name);
    out += ",\"bgNum\":" + std::to_string(r.bgNum) + ",\"bgRankList\":";
    out += rowsJson;
    out += '}';
    return out;
}

inline std::string ToJson(const ResponseRankListData& r) { return ToJson(r, RankRowsJson(r.bgRankList)); }

inline std::string ToJson(const SubmitRankResponse& r) {
    nlohmann::ordered_json j;
    j["errno"] = r.errno_;
    j["message"] = r.message;
    return j.dump();
}

// ---- Reading -----------------------------------------------------------------------------------

inline Parsed<QueryRankRequest> ParseQueryRankRequest(std::string_view text) {
    Parsed<nlohmann::ordered_json> json = ParseBoundedJson(text, RequestLimits());
    if (!json.Ok()) return Parsed<QueryRankRequest>::Fail("QueryRankRequest: " + json.error);
    FieldReader reader(*json.value, "QueryRankRequest");
    QueryRankRequest r;
    r.deviceId = reader.String("deviceId", 1, kMaxDeviceIdBytes);
    if (!reader.Ok()) return Parsed<QueryRankRequest>::Fail(reader.Error());
    return Parsed<QueryRankRequest>::Ok(std::move(r));
}

inline Parsed<RequestRankData> ParseRequestRankData(std::string_view text) {
    Parsed<nlohmann::ordered_json> json = ParseBoundedJson(text, RequestLimits());
    if (!json.Ok()) return Parsed<RequestRankData>::Fail("RequestRankData: " + json.error);
    FieldReader reader(*json.value, "RequestRankData");
    RequestRankData r;
    r.deviceId = reader.String("deviceId", 1, kMaxDeviceIdBytes);
    r.name = reader.String("name", 0, kMaxNameBytes);
    r.num = reader.Int("num", 0);
    if (!reader.Ok()) return Parsed<RequestRankData>::Fail(reader.Error());
    return Parsed<RequestRankData>::Ok(std::move(r));
}

inline Parsed<ResponseRankListData> ParseResponseRankListData(std::string_view text) {
    Parsed<nlohmann::ordered_json> json = ParseBoundedJson(text, AnswerLimits());
    if (!json.Ok()) return Parsed<ResponseRankListData>::Fail("ResponseRankListData: " + json.error);
    FieldReader reader(*json.value, "ResponseRankListData");
    ResponseRankListData r;
    r.errno_ = reader.Int("errno");
    r.ownRankId = reader.Int("ownRankId", -1);
    r.name = reader.String("name", 0, kMaxNameBytes);
    r.bgNum = reader.Int("bgNum");
    const nlohmann::ordered_json* rows = reader.Array("bgRankList", kMaxRankRows);
    if (!reader.Ok()) return Parsed<ResponseRankListData>::Fail(reader.Error());
    for (std::size_t i = 0; i < rows->size(); ++i) {
        FieldReader row((*rows)[i], "ResponseRankListData.bgRankList[" + std::to_string(i) + "]");
        RankData data;
        data.rankId = row.Int("rankId", 1);
        data.userId = row.String("userId", 1, kMaxDeviceIdBytes);
        data.name = row.String("name", 0, kMaxNameBytes);
        data.bgNum = row.Int("bgNum");
        if (!row.Ok()) return Parsed<ResponseRankListData>::Fail(row.Error());
        r.bgRankList.push_back(std::move(data));
    }
    return Parsed<ResponseRankListData>::Ok(std::move(r));
}

// Every member must be a string (the game reads them all as strings); `errno` is required and
// must be a decimal integer text.
inline Parsed<SubmitRankResponse> ParseSubmitRankResponse(std::string_view text) {
    Parsed<nlohmann::ordered_json> json = ParseBoundedJson(text, AnswerLimits());
    if (!json.Ok()) return Parsed<SubmitRankResponse>::Fail("SubmitRankResponse: " + json.error);
    FieldReader reader(*json.value, "SubmitRankResponse");
    if (reader.Ok()) {
        for (const auto& [key, value] : json.value->items())
            if (!value.is_string()) reader.Fail(key, "expected a string");
    }
    SubmitRankResponse r;
    r.errno_ = reader.String("errno", 1, 11);
    if (reader.Ok()) {
        const bool negative = r.errno_[0] == '-';
        const bool digits = r.errno_.size() > (negative ? 1u : 0u) &&
                            r.errno_.find_first_not_of("0123456789", negative ? 1 : 0) == std::string::npos;
        if (!digits) reader.Fail("errno", "expected a decimal integer text");
    }
    if (json.value->contains("message")) r.message = reader.String("message", 0, 256);
    if (!reader.Ok()) return Parsed<SubmitRankResponse>::Fail(reader.Error());
    return Parsed<SubmitRankResponse>::Ok(std::move(r));
}

}  // namespace Protocol
