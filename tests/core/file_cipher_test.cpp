#include <gtest/gtest.h>

#include "core/file_cipher.h"
#include "core/text.h"

namespace brelvane::core {
namespace {

std::string hex_bytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

// The classic DES example, key 0123456789ABCDEF. The file format reverses the bit
// order of every key byte before the key schedule, so the folded key that yields
// the standard key is the bytes with their bits reversed.
const DesKey STANDARD_KEY_REVERSED = {0x80, 0xC4, 0xA2, 0xE6, 0x91, 0xD5, 0xB3, 0xF7};
const std::string STANDARD_PLAIN = "Now is the time for all ";
const std::string STANDARD_CIPHER = hex_bytes("3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53");
const std::string STANDARD_PASSWORD(reinterpret_cast<const char*>(STANDARD_KEY_REVERSED.data()), 8);

TEST(FileCipher, StandardDesVectorBlockByBlock) {
  EXPECT_EQ(des_ecb_encipher(STANDARD_PLAIN, STANDARD_KEY_REVERSED), STANDARD_CIPHER);
  EXPECT_EQ(des_ecb_decipher(STANDARD_CIPHER, STANDARD_KEY_REVERSED), STANDARD_PLAIN);
}

TEST(FileCipher, PasswordFoldsIntoEightBytes) {
  EXPECT_EQ(fold_password_key(""), DesKey{});
  EXPECT_EQ(fold_password_key(STANDARD_PASSWORD), STANDARD_KEY_REVERSED);
  // The ninth byte and later fold back onto the first ones.
  const DesKey folded = fold_password_key(STANDARD_PASSWORD + "\x01\x02");
  EXPECT_EQ(folded[0], 0x81);
  EXPECT_EQ(folded[1], 0xC6);
  EXPECT_EQ(folded[2], 0xA2);
}

TEST(FileCipher, FrameHoldsLengthTextAndZeroPadding) {
  struct Case {
    std::string text;
    std::string frame;
  };
  const Case cases[] = {
      {"abcd", std::string("\x04\0\0\0abcd", 8)},
      {"abcde", std::string("\x05\0\0\0abcde\0\0\0\0\0\0\0", 16)},
      {"abcdefghijk", std::string("\x0b\0\0\0abcdefghijk\0", 16)},
  };
  for (const Case& c : cases) {
    const std::string file = encipher_file_data(c.text, STANDARD_PASSWORD);
    EXPECT_EQ(des_ecb_decipher(file, STANDARD_KEY_REVERSED), c.frame) << c.text;
    EXPECT_EQ(decipher_file_data(file, STANDARD_PASSWORD), c.text);
  }
  EXPECT_EQ(encipher_file_data("", STANDARD_PASSWORD), "");
}

TEST(FileCipher, LengthFieldMustAgreeWithTheSize) {
  // Frames enciphered directly, with a length field that may lie.
  auto file = [](std::uint32_t length, std::size_t size) {
    std::string frame(size, 'x');
    for (int i = 0; i < 4; ++i) frame[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return des_ecb_encipher(frame, STANDARD_KEY_REVERSED);
  };
  struct Case {
    std::uint32_t length;
    std::size_t size;
    std::size_t expected;  // bytes of the result, 0 for no data
  };
  const Case cases[] = {
      {100, 104, 100}, {100, 112, 0},  // 112 holds a whole block of padding too many
      {100, 96, 0},    {100, 120, 0},  {0, 8, 0},     {1, 8, 1},
      {4, 8, 4},       {5, 8, 0},      {0xFFFFFFFF, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decipher_file_data(file(c.length, c.size), STANDARD_PASSWORD).size(), c.expected)
        << c.length << " in " << c.size;
  // Sizes that are not whole blocks never decipher.
  EXPECT_EQ(decipher_file_data("", STANDARD_PASSWORD), "");
  EXPECT_EQ(decipher_file_data(file(4, 8).substr(0, 7), STANDARD_PASSWORD), "");
  EXPECT_EQ(decipher_file_data(file(4, 8) + "x", STANDARD_PASSWORD), "");
}

TEST(FileCipher, WrongPasswordGivesNoData) {
  const std::string file = encipher_file_data("电源1■电源", "◆※★◇○●△");
  EXPECT_EQ(decipher_file_data(file, "◆※★◇○●▽"), "");
}

}  // namespace
}  // namespace brelvane::core
