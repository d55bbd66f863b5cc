#include "analysis/virtual_components.h"

#include <charconv>

namespace brelvane::analysis {

const VirtualComponent* find_virtual_component(const VirtualComponentList& list, std::string_view name) {
  // Every rule names its record by its position (拟组件N is record N), so that
  // record is the one; the search below serves any other name.
  if (name.starts_with(VIRTUAL_PREFIX)) {
    long n = 0;
    const std::string_view rest = name.substr(VIRTUAL_PREFIX.size());
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (error == std::errc{} && end == rest.data() + rest.size() && n >= 1 &&
        static_cast<std::size_t>(n) <= list.size()) {
      const VirtualComponent& v = list[static_cast<std::size_t>(n - 1)];
      if (v.name == name) return &v;
    }
  }
  // Every record's name begins with one of the two prefixes.
  if (!name.starts_with(VIRTUAL_PREFIX) && !name.starts_with(VIRTUAL_SOURCE_PREFIX)) return nullptr;
  for (const VirtualComponent& v : list)
    if (v.name == name) return &v;
  return nullptr;
}

namespace {

// The record that 拟组件N or 拟电源N names by its number, nullptr for other names.
const VirtualComponent* numbered_record(std::string_view part_name, const VirtualComponentList& list) {
  std::string_view rest;
  if (part_name.starts_with(VIRTUAL_PREFIX))
    rest = part_name.substr(VIRTUAL_PREFIX.size());
  else if (part_name.starts_with(VIRTUAL_SOURCE_PREFIX))
    rest = part_name.substr(VIRTUAL_SOURCE_PREFIX.size());
  else
    return nullptr;
  long n = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  (void)end;
  // A number outside the list names no record; its size counts as none.
  if (error != std::errc{} || n < 1 || static_cast<std::size_t>(n) > list.size()) return nullptr;
  return &list[static_cast<std::size_t>(n - 1)];
}

}  // namespace

float virtual_part_layout_width(std::string_view part_name, const VirtualComponentList& list) {
  const bool numbered = part_name.starts_with(VIRTUAL_PREFIX) || part_name.starts_with(VIRTUAL_SOURCE_PREFIX);
  if (!numbered) return 1.0f;
  const VirtualComponent* v = numbered_record(part_name, list);
  return v ? v->layout_width : 0.0f;
}

float virtual_part_layout_height(std::string_view part_name, const VirtualComponentList& list) {
  const bool numbered = part_name.starts_with(VIRTUAL_PREFIX) || part_name.starts_with(VIRTUAL_SOURCE_PREFIX);
  if (!numbered) return 1.0f;
  const VirtualComponent* v = numbered_record(part_name, list);
  return v ? v->layout_height : 0.0f;
}

float max_float(float x, float y) {
  if (x > y) return x;
  if (x < y) return y;
  return x;
}

}  // namespace brelvane::analysis
