#pragma once

// Bytes for tests: whole files read and written, texts with the CR LF line ends of mission texts, and
// little-endian words put together as the file formats store them.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToText(const Bytes& bytes);

// `a` followed by `b`.
Bytes Concat(Bytes a, const Bytes& b);

// Appends `value` least significant byte first; Dwords puts several together.
void AppendDword(Bytes& bytes, uint32_t value);
Bytes Dwords(std::initializer_list<uint32_t> values);

// The lines, each ended with CR LF.
std::string CrLfLines(std::initializer_list<std::string_view> lines);
// `text` with every line end "\n" turned into CR LF (data files keep LF).
std::string CrLf(std::string_view text);

// The whole file at `path`; a file that cannot be read fails the test and gives nothing.
Bytes ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);
// The whole file at `path`, or "" when there is none: for outputs a run may not have written.
std::string ReadFileTextOrEmpty(const std::filesystem::path& path);
// Writes the file at `path` anew; a file that cannot be written fails the test.
void WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes);
void WriteFileText(const std::filesystem::path& path, std::string_view bytes);

// The names in a directory, sorted; none when it does not exist.
std::vector<std::string> DirectoryEntries(const std::filesystem::path& directory);

}  // namespace test_support
