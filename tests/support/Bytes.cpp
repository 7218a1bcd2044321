/*
 * Converts between byte vectors and strings, builds little-endian words and CR LF texts, and reads
 * and writes whole files for the tests. Files are opened in binary mode, so no platform translates
 * line ends. The byte versions go through the text versions, which report failures as non-fatal
 * GoogleTest expectations: the calling test runs on, after a failed open with an empty result.
 */
#include "tests/support/Bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace test_support {

Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string ToText(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void AppendDword(Bytes& bytes, uint32_t value) {
    // The cast keeps the low eight bits of each shifted value, so 0x12345678 is appended as 78 56
    // 34 12 whatever the byte order of the host.
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

Bytes Dwords(std::initializer_list<uint32_t> values) {
    Bytes bytes;
    for (uint32_t value : values) {
        AppendDword(bytes, value);
    }
    return bytes;
}

std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line).append("\r\n");
    }
    return text;
}

std::string CrLf(std::string_view text) {
    std::string result;
    for (char c : text) {
        // The carriage return goes in without a look at the character before, so `text` must have
        // bare line feeds: "a\r\n" would become "a\r\r\n".
        if (c == '\n') {
            result += '\r';
        }
        result += c;
    }
    return result;
}

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFileTextOrEmpty(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes ReadFileBytes(const std::filesystem::path& path) {
    return ToBytes(ReadFileText(path));
}

void WriteFileText(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << path;
}

void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    // The size is passed along with the pointer, so zero bytes are written like any others.
    WriteFileText(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw for a missing directory but compares equal to
    // the end, and the loop runs zero times.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order; sorting lets tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace test_support
