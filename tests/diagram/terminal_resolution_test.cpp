/*
 * Checks resolve_real_terminal, which follows a composite record's terminal through the record
 * list down to a real element's terminal and yields an empty string where no real end exists. The
 * record lists come from list_with, so each composite sits at the index its number names. Other
 * tests check four things: the built-in terminal end tables read without errors and give each
 * letter one row; malformed rows are reported; reversing free circuits makes a separate copy; and
 * anchor lookup returns one node per free circuit.
 */
#include "diagram/terminal_resolution.h"

#include <gtest/gtest.h>

#include <set>

#include "core/text.h"
#include "diagram/terminal_end_table.h"
#include "diagram/three_terminal_fixtures.h"

namespace brelvane::diagram {
namespace {

using testing::nodes_of;
using testing::texts_of;

// The third field is fixed at 0.0 and both float sizes at 1. The last field, kind, changes some
// results: the 右 and 左 copies of 拟组件2 resolve ∨ to 变阻器1● and 变阻器1○.
analysis::VirtualComponent record(std::string name, std::string structure, std::string kind = {}) {
  return {std::move(name), std::move(structure), 0.0, 1.0f, 1.0f, std::move(kind)};
}

// Records 1 … n where record n is the given one and the others are fillers.
CompositeList list_with(std::initializer_list<analysis::VirtualComponent> records) {
  CompositeList list = testing::records_up_to(1);
  for (const analysis::VirtualComponent& r : records) {
    // The number after the prefix, e.g. 5 for 拟组件5, is the 1-based position the record must take.
    const int n = std::stoi(r.name.substr(analysis::VIRTUAL_PREFIX.size()));
    while (static_cast<int>(list.size()) < n) list.push_back(record("拟组件" + std::to_string(list.size() + 1), ""));
    // Padding adds fillers named 拟组件(size+1) until size reaches n, then overwrites the filler at
    // n. For 拟组件2 after records_up_to(1), one filler is added and then replaced. A record whose
    // position is already passed, as with out-of-order input, is appended instead and no longer
    // matches its index.
    if (static_cast<int>(list.size()) == n)
      list.back() = r;
    else
      list.push_back(r);
  }
  return list;
}

TEST(TerminalResolution, Cases) {
  const CompositeList alpha_right =
      list_with({record("拟组件2", "变阻器1◎α电阻3∨", "右"), record("拟组件5", "拟组件2∧|电灯1∧"),
                 record("拟组件7", "变阻器1◎η变阻器2◎"), record("拟组件9", "变阻器1●〓变阻器2○")});
  const CompositeList alpha_left = list_with({record("拟组件2", "变阻器1◎α电阻3∨", "左")});
  const CompositeList own = list_with({
      record("拟组件2", "电阻1∧&电阻2∧&"),
      record("拟组件3", "变阻器1○┿电阻2∧", "左"),
      record("拟组件4", "变阻器1○\\变阻器2○", "左"),
      record("拟组件5", "变阻器1○/变阻器2●", "左"),
      record("拟组件6", "变阻器1○/变阻器2●", "右"),
      record("拟组件7", "变阻器1○∴变阻器2○", "右"),
      record("拟组件8", "变阻器1○∴变阻器2○", "左"),
      record("拟组件9", "变阻器1○∵变阻器2○", "左"),
      record("拟组件10", "变阻器1◎!电阻2∧", "左"),
      record("拟组件11", "变阻器1◎!电阻2∧", "右"),
      record("拟组件12", "变阻器1○$电阻2∧", "左"),
      record("拟组件13", "变阻器1●~电阻2∧~电灯3∧", "右"),
      record("拟组件14", "拟组件3●γ电阻4∧", "右"),
      record("拟组件15", "变阻器1◎!电阻2∧", "上"),
      record("拟组件16", "变阻器1○≡变阻器2●", "≡"),
      record("拟组件17", "电阻1∧-电阻2∧-电阻3∧"),
      record("拟组件18", "拟组件16●η"),
  });
  // Each case gives the terminal, the list to resolve it in and the expected real terminal, where
  // empty means none. Traced: 拟组件5∧ in alpha_right resolves through 拟组件2∧ to 变阻器1◎, while 拟组件17∨
  // takes the ∨ end of the last piece, 电阻3∨.
  const struct {
    const char* terminal;
    const CompositeList* list;
    const char* expected;
  } cases[] = {
      {"电阻1∧", &own, "电阻1∧"},
      {"拟电源1∨", &own, "拟电源1∨"},
      {"", &own, ""},
      {"拟组件42∧", &own, ""},
      {"拟组件2∧", &own, "电阻1∧"},
      {"拟组件2∨", &own, ""},
      {"拟组件2∧", &alpha_right, "变阻器1◎"},
      {"拟组件2∨", &alpha_right, "变阻器1●"},
      {"拟组件2∨", &alpha_left, "变阻器1○"},
      {"拟组件5∨", &alpha_right, "电灯1∨"},
      {"拟组件5∧", &alpha_right, "变阻器1◎"},
      {"拟组件7∧", &alpha_right, "变阻器1◎"},
      {"拟组件7∨", &alpha_right, "变阻器2◎"},
      {"拟组件9○", &alpha_right, "变阻器1●"},
      {"拟组件9●", &alpha_right, "变阻器1○"},
      {"拟组件9◎", &alpha_right, "变阻器1◎"},
      {"拟组件9∧", &alpha_right, ""},
      {"拟组件3●", &own, "变阻器1●"},
      {"拟组件3◎", &own, "变阻器1◎"},
      {"拟组件3∨", &own, ""},
      {"拟组件3★", &own, ""},
      {"拟组件4∧", &own, "变阻器1○"},
      {"拟组件4∨", &own, "变阻器1●"},
      {"拟组件5∧", &own, "变阻器1◎"},
      {"拟组件5∨", &own, "变阻器1●"},
      {"拟组件6∨", &own, "变阻器1○"},
      {"拟组件7∧", &own, "变阻器1●"},
      {"拟组件8∧", &own, "变阻器1○"},
      {"拟组件9∧", &own, "变阻器1◎"},
      {"拟组件9∨", &own, ""},
      {"拟组件10∨", &own, "变阻器1●"},
      {"拟组件11∨", &own, "变阻器1○"},
      {"拟组件12∨", &own, "变阻器1●"},
      {"拟组件13∧", &own, "变阻器1●"},
      {"拟组件13∨", &own, ""},
      {"拟组件14∨", &own, "变阻器1◎"},
      {"拟组件15∨", &own, ""},
      {"拟组件16∧", &own, ""},
      {"拟组件17∨", &own, "电阻3∨"},
      {"拟组件18∨", &own, ""},
  };
  for (const auto& c : cases) {
    // Names the terminal in any failure, so the failing case can be told apart.
    SCOPED_TRACE(c.terminal);
    EXPECT_EQ(resolve_real_terminal(c.terminal, *c.list), c.expected);
  }
}

// With two records named 拟组件3, the result 电阻1∧ shows that lookup stops at the first.
TEST(TerminalResolution, FirstOfTwoRecordsWithOneNameDecides) {
  CompositeList list = testing::records_up_to(1);
  list.push_back(record("拟组件3", "电阻1∧&"));
  list.push_back(record("拟组件3", "电阻2∧&"));
  EXPECT_EQ(resolve_real_terminal("拟组件3∧", list), "电阻1∧");
}

TEST(TerminalResolution, TableReadsWholeAndNamesEveryLetter) {
  const TerminalEndTables& tables = terminal_end_tables();
  // The ternary guards front(), so the first error is printed only when the list is non-empty.
  EXPECT_TRUE(tables.errors.empty()) << (tables.errors.empty() ? "" : tables.errors.front());
  std::set<std::string> two, three;
  for (const EndRow& row : tables.two_ended) {
    ASSERT_EQ(row.ends.size(), 2u);
    // insert().second is false for a letter already seen, so a letter on two rows of one table
    // fails.
    for (const std::string& letter : row.letters) EXPECT_TRUE(two.insert(letter).second) << letter;
  }
  for (const EndRow& row : tables.three_ended) {
    ASSERT_EQ(row.ends.size(), 3u);
    for (const std::string& letter : row.letters) EXPECT_TRUE(three.insert(letter).second) << letter;
  }
  const char* set_a = "α γ ε β ζ ☆ △ ◇ ★ ▲ ◆ ≮ ∪ ∝ ≌ ≯ ∩ ∞ ∽";
  const char* set_b =
      "η ι θ κ μ ν λ ο π ξ τ σ ρ υ а б в г д е ё ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я "
      "ㄅ ㄉ ˇ ˋ ㄓ ˊ ˙ ㄚ ㄞ ㄢ ㄦ ㄆ ㄊ ㄍ ㄐ ㄔ ㄗ ㄧ ㄛ ㄣ ㄇ ㄋ ㄑ ㄕ ㄘ ㄨ ㄜ ㄠ ㄤ ㄈ ㄌ ㄏ ㄒ ㄖ ㄙ ㄩ ㄝ ㄡ "
      "ㄥ "
      "φ ψ ω └ ┌ ┕ ┍ ┖ ┎ ┗ ┏ ┘ ┐ ┙ ┑ ┛ ┓ ┤ ├ ┥ ┝ ┦ ┞ ┧ ┟ ┨ ┠ ┩ ┡ ┪ ┢ ┫ ┣ ┴ ┬ ┵ ┭ ┶ ┮ ┷ ┯ ┸ ┰ ┹ ┱ ┺ ┲ ┻ "
      "┳ ╄ ┼ ╅ ┽";
  const char* own = "& @ ^ ~ ∴ ∵ ! $ \\ /";
  std::size_t b_count = 0;
  for (const char* list : {set_a, set_b, own}) {
    for (const std::string& letter : core::split_pieces(list, " ")) {
      EXPECT_TRUE(two.contains(letter)) << letter;
      // Adds 1 per piece of set_b only. The pointer comparison works because the loop walks the
      // same three pointers.
      b_count += list == set_b;
    }
  }
  // Guards the long literal: its split must yield exactly 139 pieces.
  EXPECT_EQ(b_count, 139u);
  for (const char* letter : {"≡", "〓", "┿", "┾", "╆", "╀", "╁", "╉", "╂"}) EXPECT_TRUE(three.contains(letter));
  // 19 in set_a, 139 in set_b and 10 in own make up the whole two-ended table, so it names no
  // letter outside these lists.
  EXPECT_EQ(two.size(), 19u + 139u + 10u);
}

TEST(TerminalResolution, RowsThatDoNotReadAreNamed) {
  const TerminalEndTables t = parse_terminal_end_tables(
      "[two-ended]\nα | 1 | 2 partner\nβ | x | 1\nγ | 1\n[three-ended]\n≡ | 1 | 1 middle | 1 sideways\n");
  // Of the four rows only one two-ended row reads, and three errors are recorded.
  EXPECT_EQ(t.two_ended.size(), 1u);
  EXPECT_EQ(t.errors.size(), 3u);
}

TEST(FreeCircuits, ReversedCopyLeavesTheSource) {
  const std::vector<FreeSubcircuit> found = {{"A∧", 1.0f, 2.0f}, {"B∧", 1.5f, 1.0f}, {"C∨", 1.0f, 1.0f}};
  std::vector<FreeSubcircuit> numbered;
  reverse_copy_free_circuits(found, numbered);
  ASSERT_EQ(numbered.size(), 3u);
  // Order is reversed: the last source entry comes first, and the first comes last with its
  // layout_height of 2.
  EXPECT_EQ(numbered[0].name, "C∨");
  EXPECT_EQ(numbered[2].name, "A∧");
  EXPECT_FLOAT_EQ(numbered[2].layout_height, 2.0f);
  // Renaming the copy leaves found unchanged, so the copy holds its own strings.
  numbered[2].name = "Z∧";
  EXPECT_EQ(found[0].name, "A∧");
}

TEST(FreeCircuits, AnchorsKeepOnePlacePerCircuit) {
  const NodeList base = nodes_of({"电源1∧|开关1∨|", "双掷开关1∧|电阻2∨|", "开关1∧|电阻3∧|", "电阻4∨|电灯1∧|"});
  const CompositeList composites = list_with({record("拟组件2", "开关1∧-电阻9∧")});
  const std::vector<FreeSubcircuit> numbered = {
      {"拟组件2∧", 1, 1}, {"拟组件12∧", 1, 1}, {"电阻4∨", 1, 1}, {"电阻7∧", 1, 1}};
  NodeList anchors;
  find_free_circuit_anchor_nodes(numbered, base, composites, anchors);
  // One anchor per input, in order. 拟组件2∧ resolves through its record to 开关1∧ and takes that node,
  // and 电阻4∨ is found directly. 拟组件12∧, with no record, and 电阻7∧, in no node, give empty nodes.
  EXPECT_EQ(texts_of(anchors), (std::vector<std::string>{"开关1∧|电阻3∧|", "", "电阻4∨|电灯1∧|", ""}));
  NodeList none;
  find_free_circuit_anchor_nodes({}, base, composites, none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
}  // namespace brelvane::diagram
