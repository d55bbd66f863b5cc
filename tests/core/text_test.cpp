/*
 * Tests the text helpers. They count and cut UTF-8 text by character, and measure and cut it by
 * the byte length the text would have in GBK. They also split and search lists of separated items,
 * replace substrings, and convert between UTF-8 and GBK.
 */
#include <gtest/gtest.h>

#include "core/text.h"

namespace brelvane::core {
namespace {

TEST(Text, CharactersAndGbkBytes) {
  EXPECT_EQ(char_count("电灯12∧"), 5u);
  EXPECT_EQ(last_char("电灯1∧"), "∧");
  EXPECT_EQ(drop_last_char("电灯1∧"), "电灯1");
  EXPECT_EQ(drop_last_char(""), "");
  EXPECT_EQ(first_chars("理想电流表2", 2), "理想");
  EXPECT_EQ(first_chars("ab", 5), "ab");

  // In GBK each Chinese character and ∧ take two bytes, and a digit takes one: 3×2 + 1 + 2 = 9.
  EXPECT_EQ(gbk_length("多用表1∧"), 9u);
  EXPECT_EQ(gbk_head("理想电流表2", 10), "理想电流表");
  EXPECT_EQ(gbk_head("多用表1", 6), "多用表");
  // A limit of 5 bytes falls inside the third character, so the cut stops before it.
  EXPECT_EQ(gbk_head("多用表1", 5), "多用");  // never half a character
  EXPECT_EQ(gbk_after("拟组件12", 6), "12");
  // Dropping 2 GBK bytes removes the final ∧; a single ∧ becomes empty, and an empty text stays
  // empty.
  EXPECT_EQ(gbk_drop_last("变阻器1左∧", 2), "变阻器1左");
  EXPECT_EQ(gbk_drop_last("∧", 2), "");
  EXPECT_EQ(gbk_drop_last("", 2), "");
}

TEST(Text, SplitKeepsInnerEmptyPiecesAndDropsTheLast) {
  struct Case {
    const char* text;
    const char* sep;
    std::vector<std::string> pieces;
  };
  // A trailing separator ends the last piece without adding an empty one, while inner separators
  // keep empty pieces. "|" alone gives one empty piece, and "" gives none.
  const Case cases[] = {
      {"a|b|", "|", {"a", "b"}},
      {"a||b", "|", {"a", "", "b"}},
      {"a|b", "|", {"a", "b"}},
      {"", "|", {}},
      {"|", "|", {""}},
      {"电源1∧|电灯1∨|", "|", {"电源1∧", "电灯1∨"}},
      {"x■y■■z", "■", {"x", "y", "", "z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_pieces(c.text, c.sep), c.pieces) << c.text;
}

TEST(Text, HoldsWholeItemsOnly) {
  // Only whole items between separators match, so a name that is a prefix of an item is not found,
  // and an empty or multi-item needle never matches.
  EXPECT_TRUE(holds_item("电灯1∧|电灯12∨|", "电灯12∨"));
  EXPECT_TRUE(holds_item("电灯1∧|电灯12∨|", "电灯1∧"));
  EXPECT_FALSE(holds_item("电灯1∧|电灯12∨|", "电灯1∨"));
  EXPECT_FALSE(holds_item("电灯12∧|", "电灯1"));
  EXPECT_FALSE(holds_item("a|b|", ""));
  EXPECT_FALSE(holds_item("a|b|", "a|b"));
}

TEST(Text, ReplaceAll) {
  EXPECT_EQ(replace_all("理想电流表理想", "理想", ""), "电流表");
  EXPECT_EQ(replace_all("abc", "x", "y"), "abc");
}

TEST(Text, GbkRoundTrip) {
  const std::string text = "电源1■电源■0‖多用表1∧|电阻1∨┇12|34‖Ω≈※§";
  const auto gbk = utf8_to_gbk(text);
  ASSERT_TRUE(gbk.has_value());
  // The converted size equals gbk_length, which ties the length helpers to the real encoding.
  EXPECT_EQ(gbk->size(), gbk_length(text));
  EXPECT_EQ(gbk_to_utf8(*gbk), text);
  EXPECT_EQ(gbk_to_utf8("\x81"), std::nullopt);  // a lead byte without its partner
}

}  // namespace
}  // namespace brelvane::core
