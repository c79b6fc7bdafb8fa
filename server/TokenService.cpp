/*
 * Answers signed token requests with short-lived credentials and later checks those credentials
 * without having stored them. Issue runs its checks in a fixed order, with the replay memory last,
 * and builds its refusals through Refuse. Verify recomputes the token with SecurityToken, the
 * method Issue used to make it, so a change to that text layout invalidates tokens already handed
 * out. Remember guards the replay memory with _mutex; Verify takes no lock because it reads only
 * its arguments and the secret set at construction.
 */
#include "server/TokenService.h"

#include <cstdlib>

#include "server/Digest.h"

namespace Server {

using namespace Protocol;

TokenService::TokenService(std::string appId, std::string appSecret, std::int64_t lifetimeSeconds)
    : _appId(std::move(appId)), _appSecret(std::move(appSecret)), _lifetimeSeconds(lifetimeSeconds) {}

std::int64_t TokenService::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TokenAnswer TokenService::Refuse(int code, std::string message) {
    TokenAnswer answer;
    answer.status = code;
    answer.response.code = code;
    answer.response.message = std::move(message);
    return answer;
}

TokenAnswer TokenService::Issue(const std::string& appId, const std::string& timestamp, const std::string& nonce,
                                const std::string& signature, std::int64_t nowMs) {
    const Parsed<TokenRequestHeaders> headers = CheckTokenRequestHeaders(appId, timestamp, nonce, signature);
    if (!headers.Ok()) return Refuse(kCodeBadRequest, headers.error);
    // The absolute difference limits clocks running ahead as well as behind, and a timestamp
    // exactly on the edge still passes.
    if (std::llabs(headers.value->timestampMs - nowMs) > kTimestampWindowSeconds * 1000)
        return Refuse(kCodeUnauthorized, "timestamp outside the accepted window");
    // The signed input takes the timestamp as the text received, not the parsed number, so another
    // spelling of the same time needs its own signature.
    const std::string expected = Md5Hex(SignatureInput(_appId, _appSecret, timestamp, nonce));
    // Both compares always run, so the answer time does not tell which one failed.
    const bool idMatches = ConstantTimeEqual(appId, _appId);
    const bool signatureMatches = ConstantTimeEqual(signature, expected);
    if (!idMatches || !signatureMatches) return Refuse(kCodeUnauthorized, "bad signature");
    switch (Remember(timestamp, nonce, headers.value->timestampMs, nowMs)) {
        case Memory::Fresh: break;
        case Memory::Seen: return Refuse(kCodeUnauthorized, "request already used");
        case Memory::Full: return Refuse(kCodeUnavailable, "too many token requests, try again later");
    }

    // The division drops the milliseconds: nowMs 1700000000999 with a lifetime of 3600 gives
    // expiry 1700003600.
    const std::int64_t expiry = nowMs / 1000 + _lifetimeSeconds;
    TokenAnswer answer;
    answer.response.code = kCodeOk;
    answer.response.message = "ok";
    answer.response.data.AccessKeyId = RandomAlphanumeric(24);
    answer.response.data.AccessKeySecret = RandomAlphanumeric(30);
    answer.response.data.SecurityToken = SecurityToken(answer.response.data.AccessKeyId, expiry);
    answer.response.data.Expiration = FormatExpiration(expiry);
    return answer;
}

TokenService::Memory TokenService::Remember(const std::string& timestamp, const std::string& nonce, std::int64_t timestampMs,
                            std::int64_t nowMs) {
    std::lock_guard lock(_mutex);
    // _forgetAt is sorted by time, so the loop can stop at the first live pair. The strict < keeps
    // a pair through the last millisecond at which Issue accepts its timestamp.
    while (!_forgetAt.empty() && _forgetAt.begin()->first < nowMs) {
        // This erase must come first, because the text it looks up lives in the _forgetAt entry
        // removed next.
        _seen.erase(_forgetAt.begin()->second);
        _forgetAt.erase(_forgetAt.begin());
    }
    std::string pair = timestamp + ":" + nonce;
    if (_seen.contains(pair)) return Memory::Seen;
    if (_seen.size() >= kMaxRememberedNonces) return Memory::Full;
    // Inserts a copy, since the text itself is moved into _forgetAt below.
    _seen.insert(pair);
    // Past this moment the timestamp check refuses the pair by itself.
    _forgetAt.emplace(timestampMs + kTimestampWindowSeconds * 1000, std::move(pair));
    return Memory::Fresh;
}

std::string TokenService::SecurityToken(const std::string& accessKeyId, std::int64_t expiry) const {
    const std::string expiryText = std::to_string(expiry);
    return expiryText + "." + HmacSha256Hex(_appSecret, "runereel-token|" + accessKeyId + "|" + expiryText);
}

bool TokenService::Verify(const std::string& accessKeyId, const std::string& securityToken, std::int64_t nowMs) const {
    if (accessKeyId.size() != 24 || securityToken.size() > 128) return false;
    const std::size_t dot = securityToken.find('.');
    // A dot at 0 would hand stoll an empty text, which throws. At most 15 digits keep the value
    // times 1000 below 10^18, inside 64 bits.
    if (dot == std::string::npos || dot == 0 || dot > 15) return false;
    const std::string expiryText = securityToken.substr(0, dot);
    if (expiryText.find_first_not_of("0123456789") != std::string::npos) return false;
    if (std::stoll(expiryText) * 1000 <= nowMs) return false;
    // Rebuilding the token from the parsed number also refuses other spellings of it: an expiry
    // with a leading zero is rendered without the zero and no longer matches.
    return ConstantTimeEqual(securityToken, SecurityToken(accessKeyId, std::stoll(expiryText)));
}

}  // namespace Server
