#include "tests/scenarios/MissionFileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

namespace scenario_test {
namespace {

constexpr std::size_t kHeaderBytes = 8;  // check word, data start
constexpr uint32_t kOffsetMask = 0x1FFFFFFF;
constexpr int kTypeShift = 29;

void PutWord(std::string& bytes, std::size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

uint32_t GetWord(std::string_view bytes, std::size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    }
    return value;
}

uint32_t ByteSumFrom4(std::string_view bytes) {
    uint32_t sum = 0;
    for (std::size_t i = 4; i < bytes.size(); ++i) {
        sum += static_cast<uint8_t>(bytes[i]);
    }
    return sum;
}

}  // namespace

std::string CrLf(std::string_view text) {
    std::string result;
    for (char c : text) {
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

std::string ScenarioData(const std::string& name) {
    return ReadFileBytes(std::filesystem::path(SCENARIO_DATA_DIR) / name);
}

std::string ScenarioMissionText(const std::string& name) {
    return CrLf(ScenarioData(name));
}

std::string ReplaceAfter(std::string text, std::string_view anchor, std::string_view from,
                         std::string_view to) {
    const std::size_t anchorAt = text.find(anchor);
    const std::size_t at = anchorAt == std::string::npos ? std::string::npos : text.find(from, anchorAt);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no \"" << from << "\" after \"" << anchor << "\"";
        return text;
    }
    return text.replace(at, from.size(), to);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string BuildContainer(const std::vector<std::string>& packets) {
    const uint32_t dataStart = static_cast<uint32_t>(kHeaderBytes + 4 * packets.size());
    std::string bytes(dataStart, '\0');
    PutWord(bytes, 4, dataStart);
    for (std::size_t i = 0; i < packets.size(); ++i) {
        PutWord(bytes, kHeaderBytes + 4 * i, static_cast<uint32_t>(bytes.size()));
        bytes += packets[i];
    }
    PutWord(bytes, 0, ByteSumFrom4(bytes));
    return bytes;
}

std::optional<std::vector<std::string>> ContainerPackets(std::string_view file) {
    if (file.size() < kHeaderBytes || GetWord(file, 0) != ByteSumFrom4(file)) {
        return std::nullopt;
    }
    const uint32_t dataStart = GetWord(file, 4);
    if (dataStart < kHeaderBytes || dataStart > file.size() || (dataStart - kHeaderBytes) % 4 != 0) {
        return std::nullopt;
    }
    const std::size_t count = (dataStart - kHeaderBytes) / 4;
    std::vector<std::string> packets;
    for (std::size_t i = 0; i < count; ++i) {
        const uint32_t entry = GetWord(file, kHeaderBytes + 4 * i);
        const uint32_t begin = entry & kOffsetMask;
        const uint32_t end =
            i + 1 < count ? GetWord(file, kHeaderBytes + 4 * (i + 1)) & kOffsetMask : file.size();
        if ((entry >> kTypeShift) != 0 || begin < dataStart || begin > end || end > file.size()) {
            return std::nullopt;
        }
        packets.emplace_back(file.substr(begin, end - begin));
    }
    return packets;
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string WholeTextPattern(std::string_view text) {
    std::string pattern = "^";
    for (char c : text) {
        if (std::string_view(".[]()*+?{}|^$\\").find(c) != std::string_view::npos) {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "$";
}

}  // namespace scenario_test
