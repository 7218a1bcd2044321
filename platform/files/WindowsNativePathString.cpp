// On Windows a path's own form is UTF-16; the file services take it in the ANSI code page.

#include "platform/files/NativePathString.h"

#include "platform/windows/WindowsApi.h"

namespace platform::files {

std::string NativePathString(const std::filesystem::path& path) {
    const std::wstring& wide = path.native();
    if (wide.empty()) {
        return {};
    }
    // No best fit: a best fit turns a character the code page lacks into a look-alike ("ł" into "l"), and the
    // path would then name another file that may well exist. '?' can be in no file name.
    const int size = static_cast<int>(wide.size());
    const DWORD flags = WC_NO_BEST_FIT_CHARS;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, "?", nullptr);
    if (length <= 0) {
        return std::string(wide.size(), '?');
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, text.data(), length, "?", nullptr);
    return text;
}

}  // namespace platform::files
