/*
 * Reads the /proc/self/exe link through the non-throwing overload, so a failure becomes an empty
 * string.
 */
#include "platform/app/AppPaths.h"

#include <filesystem>

namespace engine {

std::string ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace engine
