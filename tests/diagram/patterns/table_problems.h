#pragma once
// The problems a table's load or check reports, one a line, so that a failing
// comparison with "" shows them all.
#include <string>
#include <vector>

namespace brelvane::diagram::patterns::testing {

inline std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

}  // namespace brelvane::diagram::patterns::testing
