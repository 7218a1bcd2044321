/*
 * Adds a document to the desktop's bookmark list by editing the XML as text, without parsing it.
 * AddRecentDocument reads the whole list, WithRecentDocument splices one bookmark in before the
 * closing tag, and ReplaceWith writes the result through a replacement file. Two failures to read
 * are kept apart on the way: a missing list is started afresh, while one that exists but cannot be
 * read ends the update.
 */
#include "platform/ui/qt/RecentDocuments.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/FileServices.h"
#include "platform/files/ReplacementFile.h"

namespace platform::ui::qt {
namespace {

// A bookmark file of more is no list a desktop keeps; it is left alone.
constexpr std::size_t kLargestFile = 16u << 20;

// The root declares the bookmark and mime prefixes because the inserted element uses both. It must
// also contain the opening and closing xbel tags that WithRecentDocument searches for.
constexpr const char* kEmptyFile =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<xbel version=\"1.0\"\n"
    "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
    "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n"
    ">\n"
    "</xbel>\n";

// Text as an XML attribute value.
std::string Escaped(const std::string& text) {
    // Each input character is handled once, so the ampersand of an inserted entity is not escaped
    // again. Apostrophes can stay, since the attributes here are written in double quotes.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::optional<std::string> ReadWhole(const std::string& path, bool& missing) {
    platform::files::FileServices& files = platform::files::Files();
    const platform::files::FileHandle handle = files.CreateFile(
        path, platform::files::FileAccess::Read, platform::files::FileDisposition::OpenExisting);
    // Error 2 is "file not found", the one failure after which the caller may create a list. It is
    // asked for at once, before another file call can change it.
    missing = handle == platform::files::InvalidFileHandle && files.GetLastError() == 2;
    if (handle == platform::files::InvalidFileHandle) {
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    uint32_t got = 0;
    bool read = true;
    // At the end of the file a read succeeds with 0 bytes, which leaves `read` true. A failed read
    // or a list over the limit leaves it false, so the caller gets the whole text or none, and a
    // partial list is never written back.
    while ((read = files.ReadFile(handle, buffer, sizeof buffer, &got)) && got > 0) {
        content.append(buffer, got);
        if (content.size() > kLargestFile) {
            read = false;
            break;
        }
    }
    (void)files.CloseHandle(handle);  // read only: nothing is lost if closing fails
    return read ? std::optional<std::string>(std::move(content)) : std::nullopt;
}

bool ReplaceWith(const std::string& path, const std::string& content) {
    platform::files::ReplacementFile replacement;
    if (replacement.Open(path) != 0) {
        return false;
    }
    uint32_t written = 0;
    // A short write counts as a failure too, because committing it would put a truncated list in
    // place of the full one.
    if (!platform::files::Files().WriteFile(replacement.Handle(), content.data(),
                                            static_cast<uint32_t>(content.size()), &written) ||
        written != content.size()) {
        return false;  // the replacement discards the new file; the old list stays
    }
    return replacement.Commit([](const std::string&) { return 0u; }) == 0;
}

}  // namespace

std::optional<std::string> RecentDocumentsFile() {
    // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::string(data) + "/recently-used.xbel";
    }
    if (const char* home = std::getenv("HOME"); home && *home != '\0') {
        return std::string(home) + "/.local/share/recently-used.xbel";
    }
    return std::nullopt;
}

std::optional<std::string> WithRecentDocument(const std::string& xbel, const std::string& href,
                                              const std::string& mimeType, const std::string& application,
                                              const std::string& exec, const std::string& now) {
    const std::string base = xbel.empty() ? std::string(kEmptyFile) : xbel;
    // The last closing tag is taken as the root's, so the new bookmark becomes the final entry.
    const std::size_t end = base.rfind("</xbel>");
    if (base.find("<xbel") == std::string::npos || end == std::string::npos) {
        return std::nullopt;
    }
    if (base.find("href=\"" + Escaped(href) + "\"") != std::string::npos) {
        return std::nullopt;
    }
    const std::string bookmark = "  <bookmark href=\"" + Escaped(href) + "\" added=\"" + now +
                                 "\" modified=\"" + now + "\" visited=\"" + now +
                                 "\">\n"
                                 "    <info>\n"
                                 "      <metadata owner=\"http://freedesktop.org\">\n"
                                 "        <mime:mime-type type=\"" +
                                 Escaped(mimeType) +
                                 "\"/>\n"
                                 "        <bookmark:applications>\n"
                                 "          <bookmark:application name=\"" +
                                 Escaped(application) + "\" exec=\"" + Escaped(exec) + "\" modified=\"" +
                                 now +
                                 "\" count=\"1\"/>\n"
                                 "        </bookmark:applications>\n"
                                 "      </metadata>\n"
                                 "    </info>\n"
                                 "  </bookmark>\n";
    // Everything before and after the insertion point is carried over byte for byte, including
    // what other programs stored there.
    return base.substr(0, end) + bookmark + base.substr(end);
}

bool AddRecentDocument(const std::string& file, const std::string& path, const std::string& mimeType) {
    bool missing = false;
    std::optional<std::string> xbel = ReadWhole(file, missing);
    if (!xbel && !missing) {
        return false;  // there, but not readable: not ours to replace
    }
    const std::string href = QUrl::fromLocalFile(QFile::decodeName(path.c_str())).toEncoded().toStdString();
    const std::string application = QCoreApplication::applicationName().toStdString();
    const std::string now = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    // A missing list and one of zero bytes both arrive as empty text, which starts from
    // kEmptyFile. The exec value keeps its single quotes: an application named app gives 'app %u',
    // where %u stands for the document's URL.
    std::optional<std::string> added =
        WithRecentDocument(xbel.value_or(""), href, mimeType, application, "'" + application + " %u'", now);
    if (!added) {
        return true;  // listed already, or no bookmark file: nothing to do
    }
    std::error_code error;
    // This must come before the write, as the data directory may not exist yet. A directory that
    // is already there is no error.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    return !error && ReplaceWith(file, *added);
}

}  // namespace platform::ui::qt
