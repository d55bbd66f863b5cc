#include <gtest/gtest.h>

#include <random>

#include "analysis/node_texts.h"

namespace brelvane::analysis {
namespace {

using Texts = std::vector<std::string>;

model::WireRecord wire(std::string a, std::string b) { return {std::move(a), std::move(b), {}, 0}; }

TEST(NodeTexts, WiresMergeIntoNodes) {
  NodeList nodes;
  merge_wires_into_nodes({wire("A", "B"), wire("C", "D"), wire("B", "C")}, nodes);
  EXPECT_EQ(node_texts(nodes), (Texts{"A|B|C|D|"}));

  nodes.clear();
  merge_wires_into_nodes({wire("A", "A")}, nodes);
  EXPECT_EQ(node_texts(nodes), (Texts{"A|"}));

  // Already joined: nothing changes; joining two nodes keeps the lower position.
  nodes = parse_node_texts({"X|Y|", "A|B|", "C|D|"});
  merge_wires_into_nodes({wire("B", "A"), wire("D", "X")}, nodes);
  EXPECT_EQ(node_texts(nodes), (Texts{"X|Y|C|D|", "A|B|"}));

  // A seed of a closed switch takes the wire's other end.
  nodes = parse_node_texts({"开关1∧|开关1∨|"});
  merge_wires_into_nodes({wire("电源1∧", "开关1∧")}, nodes);
  EXPECT_EQ(node_texts(nodes), (Texts{"开关1∧|开关1∨|电源1∧|"}));
}

// The indexed merge must give what merging one wire at a time gives.
TEST(NodeTexts, IndexedMergeAgreesWithStepwiseMerge) {
  std::mt19937 random(5);
  for (int round = 0; round < 300; ++round) {
    std::vector<model::WireRecord> wires;
    const int ids = 3 + static_cast<int>(random() % 12);
    for (int w = 0; w < 2 + static_cast<int>(random() % 15); ++w) {
      auto id = [&] { return random() % 15 == 0 ? std::string() : "t" + std::to_string(random() % ids); };
      wires.push_back(wire(id(), id()));
    }
    NodeList seeds;
    if (round % 2) seeds = parse_node_texts({"s1|s2|", "t0|t1|", "s3|"});
    if (round % 7 == 0) seeds.push_back({"t2", "t2"});  // an id twice: the stepwise merge is used
    NodeList indexed = seeds, stepwise = seeds;
    merge_wires_into_nodes(wires, indexed);
    for (const model::WireRecord& w : wires) merge_join_into_nodes(w.start_terminal, w.end_terminal, stepwise);
    EXPECT_EQ(node_texts(indexed), node_texts(stepwise)) << round;
  }
}

TEST(NodeTexts, ReplaceAndRemoveTerminals) {
  EXPECT_EQ(replace_terminals_in_node_text("A|B|C|", "B", ""), "A|C|");
  EXPECT_EQ(replace_terminals_in_node_text("A|B|C|", "A", "X", "C", ""), "X|B|");
  // Only the first matching id counts; an empty id matches nothing.
  EXPECT_EQ(replace_terminals_in_node_text("A|B|", "A", "B", "B", "A"), "B|A|");
  EXPECT_EQ(replace_terminals_in_node_text("A||B|", "", "X"), "A|B|");
  EXPECT_EQ(replace_terminals_in_node_text("A|", "A", ""), "");
}

TEST(NodeTexts, PartnersChainEndsAndParts) {
  EXPECT_EQ(partner_terminal_name("变阻器1左∧"), "变阻器1左∨");
  EXPECT_EQ(partner_terminal_name("电源1∨"), "电源1∧");
  EXPECT_EQ(partner_terminal_name("变阻器1○"), "※§※");
  EXPECT_EQ(first_chain_terminal("电阻1∧-电阻2∨-电阻3∧"), "电阻1∧");
  EXPECT_EQ(last_chain_terminal("电阻1∧-电阻2∨-电阻3∧"), "电阻3∧");

  std::vector<std::string> parts{"stale"};
  list_parts_in_nodes(parse_node_texts({"电源1∧|开关1∨|", "开关1∧|变阻器1左∧|", ""}), parts);
  EXPECT_EQ(parts, (Texts{"电源1", "开关1", "变阻器1左"}));
}

TEST(NodeTexts, TextFormRoundTrips) {
  for (const char* text : {"", "a|", "a|b|", "a||b|"}) EXPECT_EQ(node_text(parse_node_text(text)), text);
  EXPECT_EQ(parse_node_text("a||b|").size(), 3u);  // an empty item counts
}

}  // namespace
}  // namespace brelvane::analysis
