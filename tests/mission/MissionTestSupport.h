#pragma once

// Helpers of the mission tests: a fresh working directory per test, whole-file reads and writes, and
// containers built byte by byte from the container layout, independently of the file layer.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mission::testing {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text);

// The lines, each ended with CR LF.
std::string CrLfLines(std::initializer_list<std::string_view> lines);

Bytes ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);

// A file under tests/data/mission.
Bytes ReadTestData(const std::string& name);

struct Packet {
    Bytes bytes;
    uint32_t type = 0;
};

// A finished container: check word (the byte sum from offset 4 on), data start, one table entry per packet
// (type in the top three bits, offset below), then the packets' bytes.
Bytes BuildContainer(const std::vector<Packet>& packets);

// The two-packet container that Save writes for packet 0 and the description bytes (zero byte included).
Bytes BuildMissionContainer(const Bytes& packet0, const Bytes& packet1);

// The names in a directory, sorted.
std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory);

// A test that works in a fresh temporary directory, which is the current directory while the test runs;
// the previous current directory is restored and the temporary one removed afterwards.
class TempDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    const std::filesystem::path& Directory() const { return directory_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path directory_;
};

}  // namespace mission::testing
