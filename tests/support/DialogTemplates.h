#pragma once

// Pieces of the dialog tests' own dialogs: a dialog template and a control in one call each, and the record
// of one notification that a recording dialog (tests/support/RecordingDialog.h) keeps.

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Ids.h"

namespace test_support {

// A modal dialog's template with no controls yet: `caption`, the size w x h in dialog units, the font
// "Sans" at 8 points, and a popup window with a caption, a system menu and a modal frame (plus
// `extraStyle`).
platform::ui::DialogTemplate MakeDialogTemplate(int32_t id, std::string caption, int32_t w, int32_t h,
                                                uint32_t extraStyle = 0);

// A control of `kind` at (x, y) with the size w x h in dialog units.
platform::ui::ControlTemplate MakeControl(int32_t id, platform::ui::ControlKind kind, std::string caption,
                                          int32_t x, int32_t y, int32_t w, int32_t h,
                                          uint32_t style = platform::ui::ControlStyle::None);

// One notification that reached a dialog's command table.
struct Event {
    int32_t id;
    platform::ui::Notification notification;
    friend bool operator==(const Event&, const Event&) = default;
};

// "{1008, TextChanged}" in GoogleTest's messages.
void PrintTo(const Event& event, std::ostream* os);

}  // namespace test_support
