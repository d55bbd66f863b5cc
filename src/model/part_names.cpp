/*
 * Makes and reads the names the program gives its parts: the type's name word without the ideal
 * prefix, followed by a decimal number. A meter may also carry the ideal prefix in front.
 * name_number accepts only that exact form and returns 0 for anything else.
 */
#include "model/part_names.h"

#include "core/numbers.h"
#include "model/component_types.h"

namespace brelvane::model {

std::string_view name_word(std::string_view type_key) {
  const ComponentType* type = find_component_type(type_key);
  if (!type) return {};
  std::string_view word = type->name_word;
  // Stripping the prefix lets the ideal and plain meters share one word.
  if (word.starts_with(IDEAL_PREFIX)) word.remove_prefix(IDEAL_PREFIX.size());
  return word;
}

std::int32_t name_number(std::string_view name, std::string_view type_key) {
  // The prefix is stripped only on meters. On any other type it stays, and the word match fails.
  if (is_meter_type(type_key) && name.starts_with(IDEAL_PREFIX)) name.remove_prefix(IDEAL_PREFIX.size());
  const std::string_view word = name_word(type_key);
  if (word.empty() || !name.starts_with(word)) return 0;
  const std::string_view digits = name.substr(word.size());
  // No more digits than COUNTER_LIMIT has, and no leading zero.
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return 0;
  std::int64_t number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number <= COUNTER_LIMIT ? static_cast<std::int32_t>(number) : 0;
}

std::string form_name(const ComponentRecord& part, std::int32_t number) {
  // A meter whose resistance is exactly 0.0 gets the prefix; every other part is named without it.
  const bool ideal = is_meter_type(part.type_key) && part.resistance == 0.0;
  return (ideal ? std::string(IDEAL_PREFIX) : std::string()) + std::string(name_word(part.type_key)) +
         core::format_int(number);
}

}  // namespace brelvane::model
