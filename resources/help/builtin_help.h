#pragma once
// The help file compiled into the program, and its digest.
#include <string_view>

namespace brelvane::resources {

// The Qt resource that holds the help file's bytes.
inline constexpr char BUILTIN_HELP_RESOURCE[] = ":/help/help.chm";

// MD5 of the built-in help file as 32 lower-case hexadecimal digits.
std::string_view builtin_help_digest();

}  // namespace brelvane::resources
