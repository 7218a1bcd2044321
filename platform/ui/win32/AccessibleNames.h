#pragma once

// The accessible name and description of a native control, as a screen reader asks for them. The control's
// window answers them itself: a subclass of the window answers the system's question for the accessible
// object of its client area (WM_GETOBJECT) with an object that gives the program's words as the name and
// the description and passes every other question on to the system's standard object of the control. The
// same words are also annotated on the window through the system's property services (oleacc), for the
// clients that read a standard control's annotations without asking the window.

#include <string>
#include <string_view>

#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// Gives `window` `name` and `description` (UTF-8); an empty text leaves that one to the control's own
// derived text again. The window must belong to the calling thread; its subclass is installed on the
// first call and goes when the window is destroyed. It sits in the system's chain of subclasses, on top of
// a window procedure set with SetWindowLongPtr before it (a text field's input filter, FieldFilter): such a
// procedure must be taken away only when the window is destroyed, as FieldFilter's is, or it would cut
// the chain off. Returns whether the window answers the texts.
bool AnnotateAccessibleTexts(HWND window, std::string_view name, std::string_view description);

// What a screen reader hears as the name and description of `window`'s client object, read through the
// system's accessibility interface (AccessibleObjectFromWindow); empty where it answers none.
struct AccessibleTexts {
    std::string name;
    std::string description;
};
AccessibleTexts ReadAccessibleTexts(HWND window);

}  // namespace platform::ui::win32
