#pragma once
// What the pattern rules' tests share: the records a run has made up to its
// counter, and the checks of one worked arrangement and of node lists that no
// case takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/node_texts.h"
#include "diagram/diagram_types.h"

namespace brelvane::diagram::patterns::testing {

// The run's records up to the counter: the source, then filler composites.
inline CompositeList composites_up_to(int counter) {
  CompositeList list;
  for (int k = 1; k <= counter; ++k) {
    analysis::VirtualComponent v;
    v.name = k == 1 ? "拟电源1" : "拟组件" + std::to_string(k);
    v.layout_width = 1.0f;
    v.layout_height = 1.0f;
    list.push_back(v);
  }
  return list;
}

// A node list that one case reduces, and the composite and nodes it leaves.
struct Worked {
  int counter;
  std::vector<std::string> nodes;
  int fired;
  std::string structure;
  float width;
  float height;
  std::string kind;
  std::vector<std::string> after;
};

// `reduce(nodes, composites, counter, fired)` must fire exactly the worked case
// once and make exactly the worked composite.
template <typename Reduce>
void expect_worked(const Worked& example, Reduce reduce) {
  SCOPED_TRACE("case " + std::to_string(example.fired));
  NodeList nodes = analysis::parse_node_texts(example.nodes);
  CompositeList composites = composites_up_to(example.counter);
  int counter = example.counter;
  std::vector<int> fired;
  EXPECT_EQ(reduce(nodes, composites, counter, &fired), 1);
  EXPECT_EQ(fired, std::vector<int>{example.fired});
  ASSERT_EQ(counter, example.counter + 1);
  ASSERT_EQ(composites.size(), static_cast<std::size_t>(counter));
  const analysis::VirtualComponent& made = composites.back();
  EXPECT_EQ(made.name, "拟组件" + std::to_string(counter));
  EXPECT_EQ(made.structure, example.structure);
  EXPECT_EQ(made.layout_width, example.width);
  EXPECT_EQ(made.layout_height, example.height);
  EXPECT_EQ(made.kind, example.kind);
  EXPECT_EQ(made.equivalent_resistance, 0.0);
  EXPECT_EQ(analysis::node_texts(nodes), example.after);
}

// `reduce(nodes, composites, counter)` takes nothing and changes nothing.
template <typename Reduce>
void expect_untouched(const std::vector<std::string>& texts, Reduce reduce) {
  NodeList nodes = analysis::parse_node_texts(texts);
  CompositeList composites = composites_up_to(1);
  int counter = 1;
  EXPECT_EQ(reduce(nodes, composites, counter), 0);
  EXPECT_EQ(analysis::node_texts(nodes), texts);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(composites.size(), 1u);
}

}  // namespace brelvane::diagram::patterns::testing
