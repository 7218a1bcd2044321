// A screen reader's first question, asked from outside the editor's process: the accessible name and
// description of controls of a running window, read through the system's accessibility interface, so
// that the object a control hands out crosses from its process into this one as a reader's would.
//
// Usage: accessible_texts_reader CAPTION_START ACTION...
//   ID        prints "ID<tab>name<tab>description" of the control ID of the first top-level window whose
//             caption starts with CAPTION_START
//   click=ID  clicks the button ID (its own BM_CLICK, handled in the window's process) before going on
// Exits 1 when no such window or control is there, 2 on a wrong command line.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/ui/win32/AccessibleNames.h"
#include "platform/ui/win32/Win32Text.h"

namespace {

struct Search {
    std::wstring captionStart;
    HWND found = nullptr;
};

BOOL CALLBACK Look(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    wchar_t caption[512] = {};
    GetWindowTextW(window, caption, 512);
    if (IsWindowVisible(window) && std::wstring(caption).rfind(search->captionStart, 0) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: accessible_texts_reader CAPTION_START ID|click=ID...\n");
        return 2;
    }
    Search search{platform::ui::win32::DisplayText(argv[1])};
    EnumWindows(&Look, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        std::fprintf(stderr, "accessible_texts_reader: no window \"%s...\"\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const std::string action = argv[i];
        const bool click = action.rfind("click=", 0) == 0;
        const int id = std::atoi(action.c_str() + (click ? 6 : 0));
        HWND control = GetDlgItem(search.found, id);
        if (control == nullptr) {
            std::fprintf(stderr, "accessible_texts_reader: no control %d\n", id);
            return 1;
        }
        if (click) {
            SendMessageW(control, BM_CLICK, 0, 0);
            continue;
        }
        const platform::ui::win32::AccessibleTexts texts = platform::ui::win32::ReadAccessibleTexts(control);
        std::printf("%d\t%s\t%s\n", id, texts.name.c_str(), texts.description.c_str());
    }
    return 0;
}
