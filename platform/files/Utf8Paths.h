#pragma once

// Paths kept in files that are read again later, maybe under another ANSI code page or on another system
// (settings, lists of recent files, manifests): they are kept in UTF-8, which every system reads alike. On
// POSIX a path is bytes and passes through unchanged both ways.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

// `path` in UTF-8 (its bytes on POSIX).
std::string Utf8PathString(const std::filesystem::path& path);

// The path that `text`, UTF-8, names; nothing when `text` is no UTF-8 the system can read as a path (on
// Windows: a broken sequence). On POSIX the bytes of `text`, whatever they are.
std::optional<std::filesystem::path> PathOfUtf8(std::string_view text);

}  // namespace platform::files
