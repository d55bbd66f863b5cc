#pragma once
// A seeded soak split into blocks of seeds, one test case each, so that CTest
// runs the blocks side by side and a failure names its block. The range comes
// from the environment when it is set (a hand run of more seeds), else from
// the defaults; the blocks then split whatever range was asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace brelvane::testing {

struct SeedBlock {
  std::uint32_t first = 1;
  std::uint32_t count = 0;
};

inline void PrintTo(const SeedBlock& block, std::ostream* out) {
  *out << "seeds " << block.first << " to " << block.first + block.count - 1;
}

inline std::uint32_t env_number(const char* name, std::uint32_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : fallback;
}

// The range [first, first + count) of the environment's `seed_variable` and
// `count_variable` (or the defaults) in `blocks` nearly equal blocks.
inline std::vector<SeedBlock> seed_blocks(const char* seed_variable, std::uint32_t first, const char* count_variable,
                                          std::uint32_t count, std::uint32_t blocks) {
  first = env_number(seed_variable, first);
  count = env_number(count_variable, count);
  blocks = std::max<std::uint32_t>(1, std::min(blocks, count));
  std::vector<SeedBlock> out;
  for (std::uint32_t b = 0, at = first; b < blocks; ++b) {
    const std::uint32_t size = count / blocks + (b < count % blocks ? 1 : 0);
    out.push_back({at, size});
    at += size;
  }
  return out;
}

inline std::string seed_block_name(const ::testing::TestParamInfo<SeedBlock>& info) {
  return "seeds_" + std::to_string(info.param.first) + "_to_" +
         std::to_string(info.param.first + info.param.count - 1);
}

}  // namespace brelvane::testing
