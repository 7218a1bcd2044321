/*
 * Converts paths to and from UTF-8 text by copying the bytes between char and char8_t strings.
 */
#include "platform/files/Utf8Paths.h"

#include <exception>

namespace platform::files {

std::string Utf8PathString(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::optional<std::filesystem::path> PathOfUtf8(std::string_view text) {
    try {
        // Given plain char text, the path constructor would read it in the ANSI code page on
        // Windows.
        return std::filesystem::path(std::u8string(text.begin(), text.end()));
    } catch (const std::exception&) {
        return std::nullopt;  // a sequence the UTF-16 form cannot take
    }
}

}  // namespace platform::files
