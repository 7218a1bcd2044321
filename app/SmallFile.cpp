/*
 * Reads a small file whole through the file services, and replaces one by writing a new file that
 * must read back unchanged before it is committed.
 */
#include "app/SmallFile.h"

#include "platform/files/FileServices.h"
#include "platform/files/ReplacementFile.h"

namespace app {

std::optional<std::string> ReadSmallFile(const std::string& path) {
    platform::files::FileServices& files = platform::files::Files();
    const platform::files::FileHandle handle = files.CreateFile(
        path, platform::files::FileAccess::Read, platform::files::FileDisposition::OpenExisting);
    if (handle == platform::files::InvalidFileHandle) {
        return std::nullopt;
    }
    std::string content;
    char buffer[4096];
    uint32_t got = 0;
    // The size is tested after the read, so with full reads of 4096 bytes the sixteenth reaches
    // 65536 and the seventeenth is dropped. A failed read ends the loop as the end of the file
    // does.
    while (files.ReadFile(handle, buffer, sizeof buffer, &got) && got > 0 && content.size() < (1u << 16)) {
        content.append(buffer, got);
    }
    (void)files.CloseHandle(handle);  // read only: nothing is lost if closing fails
    return content;
}

bool ReplaceSmallFile(const std::string& path, const std::string& content) {
    platform::files::ReplacementFile replacement;
    if (replacement.Open(path) != 0) {
        return false;
    }
    uint32_t written = 0;
    if (!platform::files::Files().WriteFile(replacement.Handle(), content.data(),
                                            static_cast<uint32_t>(content.size()), &written) ||
        written != content.size()) {
        return false;  // the replacement discards the new file; the old one stays
    }
    return replacement.Commit([&content](const std::string& newFile) {
        // A new file that cannot be opened gives no value, which equals no string, not even an
        // empty one. Content longer than ReadSmallFile returns cannot match either.
        return ReadSmallFile(newFile) == content ? 0u : platform::files::ErrorIoDevice;
    }) == 0;
}

}  // namespace app
