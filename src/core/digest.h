#pragma once
// MD5 as 32 lower-case hexadecimal digits.
#include <cstdint>
#include <span>
#include <string>

namespace brelvane::core {

std::string md5_hex(std::span<const std::uint8_t> bytes);

}  // namespace brelvane::core
