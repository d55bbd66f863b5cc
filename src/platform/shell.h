#pragma once
#include <string>

namespace brelvane::platform {

// Opens a file with the desktop's default program; false when that failed.
bool open_with_default_program(const std::string& path);

}  // namespace brelvane::platform
