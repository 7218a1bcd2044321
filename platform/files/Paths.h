#pragma once

// Path translation between the file layer's paths (a backslash or a slash between directories, letter case
// as the caller remembers it) and the host's paths.

#include <string>
#include <string_view>

namespace platform::files {

// `path` with every backslash turned into a slash; nothing else changes and the file system is not asked.
std::string NativePath(std::string_view path);

// The host path of the existing entry that `path` names. When `path` itself names an entry (a backslash
// then belongs to a name) or the native path exists as written, that is returned unchanged; otherwise each
// component that does not exist as written is replaced by an entry of its directory with the same name
// without regard to ASCII letter case (the first in name order when several match). From the first component
// that has no match on, the rest is kept as written, so the result then names nothing and opening it fails as
// the missing path would.
std::string ResolveExistingPath(std::string_view path);

// The host path of the file that `path` finally names: ResolveExistingPath, then symbolic links followed
// (relative link texts count from the link's directory) until the result is no link, for at most 40 links.
std::string FollowSymbolicLinks(std::string_view path);

// The directory part of a host path ("." for a bare name, "/" for an entry of the root) and its last
// component.
std::string DirectoryOfPath(const std::string& path);
std::string FileNameOfPath(const std::string& path);

}  // namespace platform::files
