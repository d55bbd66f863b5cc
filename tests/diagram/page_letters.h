#pragma once
// Which pattern letters a planned page draws, and which of them it draws as an
// operand directly inside another: what a soak counts to know that its random
// circuits reach the arrangements it is for.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/virtual_components.h"
#include "diagram/circuit_diagram.h"
#include "diagram/composite_letters.h"
#include "diagram/patterns/pattern_data.h"

namespace brelvane::testing {

// The pattern set of a letter: "A" (around one element), "B" (two), "〓" (the
// fold of two that stays a three-terminal element); empty for the renderer's
// other letters.
inline std::string letter_set(std::string_view letter) {
  static const std::map<std::string, std::string, std::less<>> sets = [] {
    std::map<std::string, std::string, std::less<>> out;
    for (const diagram::patterns::Letter& l : diagram::patterns::pattern_tables().letters.letters)
      out[l.letter] = l.elements.size() == 1 ? "A" : "B";
    out["〓"] = "〓";
    return out;
  }();
  const auto found = sets.find(letter);
  return found == sets.end() ? std::string() : found->second;
}

// The composites that a structure names.
inline std::vector<std::string> composites_named_in(std::string_view structure) {
  std::vector<std::string> names;
  for (std::size_t at = structure.find(analysis::VIRTUAL_PREFIX); at != std::string_view::npos;
       at = structure.find(analysis::VIRTUAL_PREFIX, at + 1)) {
    std::size_t end = at + analysis::VIRTUAL_PREFIX.size();
    while (end < structure.size() && structure[end] >= '0' && structure[end] <= '9') ++end;
    names.emplace_back(structure.substr(at, end - at));
  }
  return names;
}

// Each pattern letter the page draws, each pattern letter drawn directly inside
// another as "inner in outer", and as "inner in set A" or "inner in set B" when
// some letter of that set holds it.
inline std::set<std::string> page_letters(const diagram::DiagramPage& page) {
  std::set<std::string> keys;
  for (const analysis::VirtualComponent& c : page.composites) {
    const std::string letter(diagram::composite_letter(c.structure));
    if (letter_set(letter).empty()) continue;
    keys.insert(letter);
    for (const std::string& name : composites_named_in(c.structure)) {
      const analysis::VirtualComponent* inner = analysis::find_virtual_component(page.composites, name);
      if (name == c.name || inner == nullptr) continue;
      const std::string inner_letter(diagram::composite_letter(inner->structure));
      if (letter_set(inner_letter).empty()) continue;
      keys.insert(inner_letter + " in " + letter);
      keys.insert(inner_letter + " in set " + (letter_set(letter) == "A" ? "A" : "B"));
    }
  }
  return keys;
}

// Whether the keys hold a letter of set `inner` inside a letter of set `outer`.
inline bool holds_nesting(const std::set<std::string>& keys, std::string_view inner, std::string_view outer) {
  for (const std::string& key : keys) {
    const std::size_t in = key.find(" in ");
    if (in != std::string::npos && letter_set(key.substr(0, in)) == inner && letter_set(key.substr(in + 4)) == outer)
      return true;
  }
  return false;
}

}  // namespace brelvane::testing
