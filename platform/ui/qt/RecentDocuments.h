#pragma once

// The desktop's list of recently used files on Linux: the freedesktop.org bookmark file
// $XDG_DATA_HOME/recently-used.xbel (else ~/.local/share/recently-used.xbel) that file managers, file
// dialogs and desktop shells read and write. A document is added as one <bookmark> element; the file is
// replaced in one step through the safe writer, so a crash never leaves half of it. The file belongs to
// every program of the desktop, so it is changed as little as possible: a document that is listed already
// is left as it is, and a file that does not look like a bookmark file is not touched.

#include <optional>
#include <string>

namespace platform::ui::qt {

// The bookmark file, or none without XDG_DATA_HOME and HOME.
std::optional<std::string> RecentDocumentsFile();

// `xbel` (the file's text, empty for a file that is not there yet) with a bookmark for the file at `href`
// (a file:// URL) added; none when it is listed already or the text is no bookmark file. `now` is the time
// in ISO 8601 form ("2027-01-05T00:30:00Z").
std::optional<std::string> WithRecentDocument(const std::string& xbel, const std::string& href,
                                              const std::string& mimeType, const std::string& application,
                                              const std::string& exec, const std::string& now);

// Adds the document at `path` to the bookmark file `file`; false when it could not be read or written.
bool AddRecentDocument(const std::string& file, const std::string& path, const std::string& mimeType);

}  // namespace platform::ui::qt
