#pragma once
// The few digest and randomness helpers the server needs, over OpenSSL.

#include <string>
#include <string_view>

namespace Server {

// MD5 of the bytes, 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
// HMAC-SHA256 of `message` under `key`, 64 lowercase hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view message);
// Equality whose time depends only on the lengths, never on where the texts differ.
bool ConstantTimeEqual(std::string_view a, std::string_view b);
// `count` letters and digits from the system's cryptographic random source.
std::string RandomAlphanumeric(int count);

}  // namespace Server
