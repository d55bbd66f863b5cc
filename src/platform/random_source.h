#pragma once
// The program's source of random numbers; tests seed it.
#include <cstdint>
#include <random>

namespace brelvane::platform {

class RandomSource {
 public:
  RandomSource() : engine_(std::random_device{}()) {}
  explicit RandomSource(std::uint32_t seed) : engine_(seed) {}
  void seed(std::uint32_t seed) { engine_.seed(seed); }
  // A whole number from low to high, both included.
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }

 private:
  std::mt19937 engine_;
};

}  // namespace brelvane::platform
