#pragma once

// The file services of the system this is built for, as one name: the default services (Files()) and the
// contract tests, which run unchanged against each platform's services.

#ifdef _WIN32
#include "platform/files/WindowsFileServices.h"
#else
#include "platform/files/PosixFileServices.h"
#endif

namespace platform::files {

#ifdef _WIN32
using NativeFileServices = WindowsFileServices;
#else
using NativeFileServices = PosixFileServices;
#endif

}  // namespace platform::files
