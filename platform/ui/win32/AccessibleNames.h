#pragma once

// The accessible name and description of a native control, as a screen reader asks for them: annotated on
// the window through the system's property services (oleacc), so that the control's own accessible object
// answers them in place of the text it would derive from its caption or the label before it.

#include <string>
#include <string_view>

#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// Annotates `window` with `name` and `description` (UTF-8); an empty text takes its annotation away, so the
// control's own derived text is heard again. Returns whether the system took both.
bool AnnotateAccessibleTexts(HWND window, std::string_view name, std::string_view description);

// What a screen reader hears as the name and description of `window`'s client object, read through the
// system's accessibility interface (AccessibleObjectFromWindow); empty where it answers none.
struct AccessibleTexts {
    std::string name;
    std::string description;
};
AccessibleTexts ReadAccessibleTexts(HWND window);

}  // namespace platform::ui::win32
