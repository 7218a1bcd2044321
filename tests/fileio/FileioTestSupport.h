#pragma once

// The fixture of the file layer's tests: a fresh directory per test, with the support library's
// byte helpers.

#include "fileio/DataFile.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/SystemCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace fileio_tests {

using namespace fileio;

using namespace test_support;

class FileTest : public testing::Test {
  protected:
    // Writes `bytes` to the file `name` in the test's directory and returns its path.
    std::string Fixture(const std::string& name, const Bytes& bytes) {
        const std::string path = dir.File(name);
        WriteFileBytes(path, bytes);
        return path;
    }

    test_support::ScratchDirectory dir;
};

}  // namespace fileio_tests
