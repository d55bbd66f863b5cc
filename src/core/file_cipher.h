#pragma once
// The byte layer of experiment files: a length frame padded to whole 8-byte
// blocks, enciphered with DES in ECB mode under a key folded from a password.
// This is obfuscation, not protection: the password is built into every copy of
// the program so that each can read the others' files.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brelvane::core {

using DesKey = std::array<std::uint8_t, 8>;

// The password's bytes XORed in turn into eight zero bytes (byte i into key byte i mod 8).
DesKey fold_password_key(std::string_view password);

// DES in ECB mode over whole 8-byte blocks (a trailing partial block is dropped).
// The file format reverses the bit order of every key byte before the standard
// key schedule.
std::string des_ecb_encipher(std::string_view blocks, const DesKey& key);
std::string des_ecb_decipher(std::string_view blocks, const DesKey& key);
// Whether DES counts the key (after the bit reversal) as weak or semi-weak.
bool is_weak_des_key(const DesKey& key);

// Frames the bytes (32-bit little-endian length, the bytes, zeros up to a whole
// block) and enciphers the frame. Empty input, or input too long for the length
// field, gives no data.
std::string encipher_file_data(std::string_view data, std::string_view password);
// The framed bytes again, or no data when the input is not a whole number of
// blocks or its length field disagrees with its size.
std::string decipher_file_data(std::string_view data, std::string_view password);

}  // namespace brelvane::core
