#pragma once

// Pieces of the dialog tests' own dialogs: a control of a template in one call, and the record of one
// notification that a recording dialog keeps.

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Ids.h"

namespace test_support {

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
