#pragma once

// The editor's resources: the mission editor dialog (template 102), the About box (template 100), the
// system-menu text (string 101) and the application icon (icon 128, one 32x32 and one 16x16 image).

#include <optional>
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Icon.h"

namespace app {

// Icon 128: the large image for the task switcher and the minimised window, the small one for the caption.
struct AppIconImages {
    platform::ui::Icon large;  // 32 x 32
    platform::ui::Icon small;  // 16 x 16
};

const AppIconImages& LoadAppIcon();

// Template 102. No push button is the default one; the "RP's" field is the first tab stop.
platform::ui::DialogTemplate MissionEditorTemplate();
// Template 100, with the image of icon 128 in its icon control.
platform::ui::DialogTemplate AboutBoxTemplate();

// A string resource by id; none for an id the editor does not have. 101 is "&About tarsoq...".
std::optional<std::string> LoadResourceString(int32_t id);

// The mission editor's caption while the mission is untitled.
inline constexpr const char* kUntitledCaption = "Multiplayer Mission Utility";

}  // namespace app
