#pragma once
// The one form of the names the program gives its parts. The rules that read
// names (terminal ids and their marks, the analysis's pruning and composites,
// the name counters, the diagram's symbols) rely on it, so names that come from
// outside are brought to it where they enter.
#include <cstdint>
#include <string>
#include <string_view>

#include "model/records.h"

namespace brelvane::model {

// Numbers in names, and the name counters read from a file, stay at or below
// this, so that numbering goes on.
inline constexpr std::int32_t COUNTER_LIMIT = 1000000000;

// The word a part's name is made of: the type's name word without "理想" (开关,
// 双掷开关, 电灯, 电阻, 电阻箱, 变阻器, 电动机, 电流计, 电流表, 电压表; 电源 and
// 多用表 for the two parts that exist once). Empty for an unknown type.
std::string_view name_word(std::string_view type_key);

// The number of a name in the program's form for the type: the type's word
// followed by a whole number from 1 to COUNTER_LIMIT, with no sign, blank or
// leading zero, after a leading "理想" on a meter. 0 when the name has another
// form. The source and the multimeter have their fixed names instead.
std::int32_t name_number(std::string_view name, std::string_view type_key);

// The name of that form for the part with the number: "理想" in front exactly
// on a meter of no internal resistance.
std::string form_name(const ComponentRecord& part, std::int32_t number);

}  // namespace brelvane::model
