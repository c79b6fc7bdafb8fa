#pragma once
// Md5Hex: the MD5 digest of some bytes as 32 lowercase hexadecimal digits, for request signatures
// (OpenSSL underneath; no OpenSSL type shows through).

#include <string>
#include <string_view>

namespace engine {

std::string Md5Hex(std::string_view bytes);

}  // namespace engine
