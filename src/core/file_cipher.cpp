/*
 * Enciphers and deciphers file data with DES in ECB mode through nettle, keyed by folding a
 * password into eight bytes. encipher_file_data frames the data as a four-byte little-endian
 * length, the bytes, and zero padding to whole 8-byte blocks; decipher_file_data undoes this and
 * checks that the stored length fits the block count. Every key passes through schedule, which
 * reverses the bit order of each byte before nettle sets it up. Both framing functions return an
 * empty string on failure.
 */
#include "core/file_cipher.h"

#include <nettle/des.h>

#include <limits>

namespace brelvane::core {

namespace {

constexpr std::size_t BLOCK = DES_BLOCK_SIZE;
constexpr std::size_t LENGTH_FIELD = 4;

// Mirrors the bits of a byte: bit i moves to bit 7 - i, e.g. 0x01 becomes 0x80 and 0x03 becomes
// 0xC0.
std::uint8_t reverse_bits(std::uint8_t b) {
  std::uint8_t r = 0;
  for (int i = 0; i < 8; ++i) r = static_cast<std::uint8_t>((r << 1) | ((b >> i) & 1u));
  return r;
}

// Returns whether nettle accepts the key as strong; the schedule is set up either way.
bool schedule(des_ctx& ctx, const DesKey& key) {
  DesKey reversed;
  for (std::size_t i = 0; i < key.size(); ++i) reversed[i] = reverse_bits(key[i]);
  return des_set_key(&ctx, reversed.data()) != 0;
}

template <typename Cipher>
std::string run_blocks(std::string_view blocks, const DesKey& key, Cipher cipher) {
  des_ctx ctx;
  schedule(ctx, key);
  // Rounds down to whole blocks, so a trailing partial block is dropped, e.g. 20 bytes give 16.
  const std::size_t n = blocks.size() / BLOCK * BLOCK;
  std::string out(n, '\0');
  if (n > 0)
    cipher(&ctx, n, reinterpret_cast<std::uint8_t*>(out.data()),
           reinterpret_cast<const std::uint8_t*>(blocks.data()));
  return out;
}

}  // namespace

DesKey fold_password_key(std::string_view password) {
  DesKey key{};
  // XORs password byte i into key byte i % 8, so the ninth character folds into the first, e.g.
  // "ABCDEFGHI" gives key[0] = 'A' ^ 'I'.
  for (std::size_t i = 0; i < password.size(); ++i) key[i % key.size()] ^= static_cast<std::uint8_t>(password[i]);
  return key;
}

std::string des_ecb_encipher(std::string_view blocks, const DesKey& key) {
  // nettle's des_encrypt works block by block with no chaining: ECB.
  return run_blocks(blocks, key, des_encrypt);
}

std::string des_ecb_decipher(std::string_view blocks, const DesKey& key) {
  return run_blocks(blocks, key, des_decrypt);
}

bool is_weak_des_key(const DesKey& key) {
  des_ctx ctx;
  // nettle's des_set_key returns 0 for a key it counts weak, and schedule passes that on.
  return !schedule(ctx, key);
}

std::string encipher_file_data(std::string_view data, std::string_view password) {
  // Empty data and data too long for the 32-bit length field plus padding are refused with an
  // empty result, so an empty result always means failure.
  if (data.empty() || data.size() > std::numeric_limits<std::uint32_t>::max() - 2 * BLOCK) return {};
  const auto length = static_cast<std::uint32_t>(data.size());
  const std::size_t framed = LENGTH_FIELD + data.size();
  // Rounds the framed size up to whole blocks, e.g. 10 bytes of data give 4 + 10 = 14 and a
  // 16-byte frame with 2 zero bytes of padding.
  std::string frame((framed + BLOCK - 1) / BLOCK * BLOCK, '\0');
  // Little-endian, so a length of 10 is stored as 0A 00 00 00.
  for (std::size_t i = 0; i < LENGTH_FIELD; ++i) frame[i] = static_cast<char>((length >> (8 * i)) & 0xFFu);
  frame.replace(LENGTH_FIELD, data.size(), data);
  return des_ecb_encipher(frame, fold_password_key(password));
}

std::string decipher_file_data(std::string_view data, std::string_view password) {
  const std::size_t n = data.size();
  // Input that is empty or not a whole number of blocks is refused before deciphering.
  if (n == 0 || n % BLOCK != 0) return {};
  std::string frame = des_ecb_decipher(data, fold_password_key(password));
  // The length is collected in 64 bits so that length + LENGTH_FIELD + BLOCK cannot overflow in
  // the check below.
  std::uint64_t length = 0;
  for (std::size_t i = 0; i < LENGTH_FIELD; ++i)
    length |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(frame[i])) << (8 * i);
  // The frame holds the text and less than one block of padding.
  if (length == 0 || length + LENGTH_FIELD > n || n >= length + LENGTH_FIELD + BLOCK) return {};
  // For n = 16 and length 10: 14 <= 16 and 16 < 22, so 10 bytes are returned. A length of 3 is
  // refused, because 16 >= 15 would leave a whole block of padding.
  return frame.substr(LENGTH_FIELD, static_cast<std::size_t>(length));
}

}  // namespace brelvane::core
