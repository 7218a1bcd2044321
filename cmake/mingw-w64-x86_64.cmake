# The Windows build on Linux: mingw-w64 for x86_64 with posix threads (the win32 thread model has no
# std::thread), linked statically so that the executables import only KERNEL32, msvcrt and the system's own
# libraries and run from any folder without a DLL beside them.
#
#     cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# `make windows` configures it so; CMakeLists.txt then leaves Qt and the benchmarks out and builds GoogleTest
# from its sources for the tests, which run under Wine (cmake/WineEmulator.cmake).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MPMU_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MPMU_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MPMU_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${MPMU_MINGW_PREFIX}-windres)
set(CMAKE_AR ${MPMU_MINGW_PREFIX}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${MPMU_MINGW_PREFIX}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and packages come from the cross sysroot only, never from the host's /usr; the host's programs
# (gzip, python3, ...) are still found on the host.
set(CMAKE_FIND_ROOT_PATH /usr/${MPMU_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything static: libstdc++, libgcc and winpthreads go into each executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
