#pragma once

// Shared pieces of the file layer's tests: a fixture with a fresh directory and a few byte helpers.

#include "fileio/DataFile.h"
#include "tests/files/TempDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace fileio_testing {

using testing_files::Bytes;
using testing_files::BytesOf;
using testing_files::ReadBytes;
using testing_files::WriteBytes;

// Appends `value` least significant byte first.
inline void AppendDword(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

inline Bytes Dwords(std::initializer_list<uint32_t> values) {
    Bytes bytes;
    for (uint32_t value : values) {
        AppendDword(bytes, value);
    }
    return bytes;
}

inline std::string ReadText(const std::string& path) {
    const Bytes bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

inline Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class FileTest : public testing::Test {
  protected:
    // Writes `bytes` to the file `name` in the test's directory and returns its path.
    std::string Fixture(const std::string& name, const Bytes& bytes) {
        const std::string path = dir.File(name);
        WriteBytes(path, bytes);
        return path;
    }

    testing_files::TempDirectory dir;
};

}  // namespace fileio_testing
