#include "tests/support/DialogTemplates.h"

#include <utility>

namespace test_support {

platform::ui::ControlTemplate MakeControl(int32_t id, platform::ui::ControlKind kind, std::string caption,
                                          int32_t x, int32_t y, int32_t w, int32_t h, uint32_t style) {
    platform::ui::ControlTemplate control;
    control.id = id;
    control.kind = kind;
    control.caption = std::move(caption);
    control.x = x;
    control.y = y;
    control.width = w;
    control.height = h;
    control.style = style;
    return control;
}

void PrintTo(const Event& event, std::ostream* os) {
    static const char* const kNames[] = {"Clicked", "SelectionChanged", "TextChanged"};
    *os << "{" << event.id << ", " << kNames[static_cast<int>(event.notification)] << "}";
}

}  // namespace test_support
