# The tests of the Windows build: GoogleTest compiled with the cross compiler from Debian's sources, and
# every test program run under Wine through scripts/wine-run, in the build's own prefix
# (scripts/wine-session makes it and starts the persistent wineserver; `make test-windows` does both).

set(MPMU_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the Windows tests")
if(NOT EXISTS ${MPMU_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "${MPMU_GOOGLETEST_SOURCE} is missing: scripts/install-deps windows installs it")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
# GoogleTest's own code is not ours to hold to -Werror.
add_subdirectory(${MPMU_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
# (It names its targets GTest::gtest and GTest::gtest_main itself, as the installed package does.)

set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR})
# Test programs are asked for their tests when CTest runs, under Wine, not while they are built.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
