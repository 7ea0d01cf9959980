#pragma once
// Where the running program is, for finding what was installed beside it.
#include <string>

namespace engine {

// The folder of the running executable ("" when it cannot be told).
std::string ExecutableFolder();

}  // namespace engine
