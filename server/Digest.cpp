/*
 * Wraps OpenSSL's digest, HMAC, comparison and random calls for the server. The two hash functions
 * fill a raw buffer and pass it with the reported length through one shared hex encoder. A failing
 * OpenSSL call becomes an exception, so no caller receives an empty or partial digest.
 */
#include "server/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace Server {
namespace {

// Writes the high half of each byte first, so the byte 0x3f becomes "3f" and the text is exactly
// twice `count` long.
std::string Hex(const unsigned char* bytes, unsigned int count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (unsigned int i = 0; i < count; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0xF]);
    }
    return text;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5 is not available in this OpenSSL");
    return Hex(digest, length);
}

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest, &length))
        throw std::runtime_error("HMAC-SHA256 is not available in this OpenSSL");
    return Hex(digest, length);
}

// The size check must come first: CRYPTO_memcmp reads a.size() bytes from both sides, so a shorter
// `b` would be read past its end.
bool ConstantTimeEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Draws random bytes 64 at a time until enough are accepted; a byte of 65 gives index 3, the
// letter D. A count of zero or less returns an empty text.
std::string RandomAlphanumeric(int count) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kSize = sizeof kAlphabet - 1;  // 62
    std::string text;
    while (static_cast<int>(text.size()) < count) {
        unsigned char bytes[64];
        if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no cryptographic random source");
        for (unsigned char b : bytes) {
            // Rejection keeps every character equally likely (248 = 4 × 62).
            if (b < 248 && static_cast<int>(text.size()) < count) text.push_back(kAlphabet[b % kSize]);
        }
    }
    return text;
}

}  // namespace Server
