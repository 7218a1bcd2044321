#pragma once

// The codes the file services pass through where the two systems answer one question differently, so that
// one test states the behaviour for both.

#include "platform/files/FileErrors.h"

#include <cstdint>

namespace test_support {

// Creating a file in a folder that does not exist: POSIX's ENOENT says the file is missing (2), Windows
// says the path is (ERROR_PATH_NOT_FOUND, 3).
#ifdef _WIN32
inline constexpr uint32_t kCreateInMissingFolderError = platform::files::ErrorPathNotFound;
#else
inline constexpr uint32_t kCreateInMissingFolderError = platform::files::ErrorFileNotFound;
#endif

}  // namespace test_support
