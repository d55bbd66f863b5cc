/*
 * Both rules work by adding a composite and then renaming terminal ids in every node. The
 * composite's positive id takes the place of the first absorbed end, and the other absorbed ids
 * are renamed to empty. add_composite names each composite from the shared counter and returns the
 * name the renames need. reduce_shorted_element handles every shorted part found in one call.
 * reduce_dangling_bundle makes one bundle at a time and rescans after each.
 */
#include "diagram/shorted_and_bundles.h"

#include <string>

#include "diagram/node_utilities.h"
#include "diagram/virtual_source.h"
#include "model/component_types.h"

namespace brelvane::diagram {

namespace {

using analysis::part_name_of;
using analysis::partner_terminal_name;

// Appends a composite named after the incremented counter; returns its name.
std::string add_composite(CompositeList& composites, int& counter, std::string structure, double width,
                          double height, std::string_view kind) {
  // The counter is raised before use: a counter of 4 names the new composite with prefix plus "5".
  // Its equivalent resistance is set to 0.
  ++counter;
  analysis::VirtualComponent v;
  v.name = std::string(analysis::VIRTUAL_PREFIX) + std::to_string(counter);
  v.structure = std::move(structure);
  v.equivalent_resistance = 0.0;
  v.layout_width = static_cast<float>(width);
  v.layout_height = static_cast<float>(height);
  v.kind = std::string(kind);
  composites.push_back(v);
  return v.name;
}

// Renames a to to_a and b to to_b in every node, in one pass over the list.
void rename_everywhere(NodeList& nodes, std::string_view a, std::string_view to_a, std::string_view b,
                       std::string_view to_b) {
  for (Node& node : nodes) analysis::replace_terminals_in_place(node, a, to_a, b, to_b);
}

}  // namespace

// The part list is taken once, before any rename. A part is shorted when some single node holds
// both its positive and negative ids.
int reduce_shorted_element(NodeList& nodes, CompositeList& composites, int& counter) {
  int result = 0;
  std::vector<std::string> parts;
  analysis::list_parts_in_nodes(nodes, parts);
  for (const std::string& x : parts) {
    if (x.empty() || x == VIRTUAL_SOURCE) continue;
    const std::string plus = x + std::string(model::MARK_POSITIVE);
    const std::string minus = x + std::string(model::MARK_NEGATIVE);
    bool shorted = false;
    for (const Node& node : nodes)
      if (node_holds_id(node, plus) && node_holds_id(node, minus)) {
        shorted = true;
        break;
      }
    if (!shorted) continue;
    // The "@" composite is a quarter unit wider and an eighth taller than the part's own layout.
    const double width = static_cast<double>(analysis::virtual_part_layout_width(x, composites)) + 0.25;
    const double height = static_cast<double>(analysis::virtual_part_layout_height(x, composites)) + 0.125;
    const std::string name = add_composite(composites, counter, plus + "@", width, height, "@");
    // The composite takes the part's positive place in the nodes, and the negative id is renamed
    // to empty.
    rename_everywhere(nodes, plus, name + std::string(model::MARK_POSITIVE), minus, "");
    result = 1;
  }
  return result;
}

namespace {

// The ids of a node that may join a bundle there: plain two-terminal ends,
// not the virtual source's, whose other end leads nowhere.
std::vector<std::string> bundle_members(const NodeList& nodes, const Node& node) {
  // Ids carrying a three-terminal end mark are excluded by their text. Only ids for which
  // classify_terminal_far_end gives 1 are kept.
  std::vector<std::string> members;
  for (const std::string& id : node) {
    if (id.empty() || text_holds(id, FIRST_END) || text_holds(id, SECOND_END) || text_holds(id, MIDDLE_END))
      continue;
    if (part_name_of(id) == VIRTUAL_SOURCE) continue;
    if (classify_terminal_far_end(nodes, id) == 1) members.push_back(id);
  }
  return members;
}

}  // namespace

int reduce_dangling_bundle(NodeList& nodes, CompositeList& composites, int& counter) {
  int result = 0;
  bool made = true;
  // After each bundle the scan starts again from the first node, because the renames change the
  // nodes. It stops after a full pass that makes no bundle.
  while (made) {
    made = false;
    for (std::size_t n = 0; n < nodes.size() && !made; ++n) {
      // A node with two or fewer ids is skipped.
      if (nodes[n].size() <= 2) continue;
      const std::vector<std::string> members = bundle_members(nodes, nodes[n]);
      if (members.size() < 2) continue;
      std::string structure;
      float width = 0.0f;
      float height = 0.0f;
      // Width is the widest member plus 0.25; height is the sum of the members' heights. For
      // example, widths 1 and 1.5 with heights 1 and 1 give 1.75 by 2.
      for (const std::string& member : members) {
        structure += member + "&";
        const std::string part = part_name_of(member);
        const float w = analysis::virtual_part_layout_width(part, composites);
        if (w > width) width = w;
        height += analysis::virtual_part_layout_height(part, composites);
      }
      const std::string name =
          add_composite(composites, counter, std::move(structure), static_cast<double>(width) + 0.25,
                        static_cast<double>(height), "&");
      // Only the first member's id becomes the bundle's positive end. The other members' ids, and
      // every member's partner, are renamed to empty.
      for (std::size_t k = 0; k < members.size(); ++k) {
        const std::string& member = members[k];
        rename_everywhere(nodes, member, k == 0 ? name + std::string(model::MARK_POSITIVE) : std::string(),
                          partner_terminal_name(member), "");
      }
      made = true;
      result = 1;
    }
  }
  return result;
}

}  // namespace brelvane::diagram
