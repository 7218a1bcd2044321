/*
 * Builds the packet files and scratch directories that mission tests work on. BuildContainer
 * assembles a whole container in memory, so expected bytes come from here and not from the writer
 * under test. The file helpers move raw bytes in binary mode, and the fixture makes a fresh
 * directory current for each test, so relative names land there.
 */
#include "MissionTestSupport.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace mission::testing {

namespace {

void PutLittleEndian(Bytes& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

}  // namespace

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line).append("\r\n");
    }
    return text;
}

// A missing file is recorded as a test failure, but the call still returns, with no bytes, because
// a fatal assertion cannot be used in a function that returns a value.
Bytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

Bytes ReadTestData(const std::string& name) {
    return ReadFileBytes(std::filesystem::path(MISSION_TEST_DATA_DIR) / name);
}

// Two packets give a data start of 8 + 4 * 2 = 16: checksum, data start and one word per packet.
Bytes BuildContainer(const std::vector<Packet>& packets) {
    const uint32_t dataStart = 8 + 4 * static_cast<uint32_t>(packets.size());
    Bytes body;
    PutLittleEndian(body, dataStart);
    uint32_t offset = dataStart;
    for (const Packet& packet : packets) {
        // The type sits in the top three bits and the offset in the low 29, so offsets must stay
        // below 2^29.
        PutLittleEndian(body, (packet.type << 29) | offset);
        offset += static_cast<uint32_t>(packet.bytes.size());
    }
    for (const Packet& packet : packets) {
        body.insert(body.end(), packet.bytes.begin(), packet.bytes.end());
    }
    // The sum covers the data start, the packet words and the packet bytes, but not the checksum
    // word itself.
    uint32_t checksum = 0;
    for (uint8_t byte : body) {
        checksum += byte;
    }
    Bytes file;
    file.reserve(4 + body.size());
    PutLittleEndian(file, checksum);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes BuildMissionContainer(const Bytes& packet0, const Bytes& packet1) {
    return BuildContainer({Packet{packet0, 0}, Packet{packet1, 0}});
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no set order; sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

void TempDirectoryTest::SetUp() {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "mission_test_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    std::filesystem::current_path(directory_);
}

void TempDirectoryTest::TearDown() {
    // Leave the directory before it is removed, so the process is not left in a deleted one.
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

}  // namespace mission::testing
