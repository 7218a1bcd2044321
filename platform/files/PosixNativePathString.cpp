// On POSIX a path is bytes, and std::filesystem::path keeps them as they are.

#include "platform/files/NativePathString.h"

namespace platform::files {

std::string NativePathString(const std::filesystem::path& path) {
    return path.string();
}

}  // namespace platform::files
