#pragma once

// The editor's own small files (the settings, the recent missions): read whole, and replaced in one step
// through the safe writer, so that a crash or a full disk never leaves half a file.

#include <optional>
#include <string>

namespace app {

// The whole content of a small file through the file services (at most 64 KiB and a read's worth more), or
// none when it cannot be opened.
std::optional<std::string> ReadSmallFile(const std::string& path);

// Puts a file holding `content` in place of `path` through the safe writer, once it reads back as written.
// Returns false, and leaves the old file as it was, when that fails.
bool ReplaceSmallFile(const std::string& path, const std::string& content);

}  // namespace app
