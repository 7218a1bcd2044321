/*
 * Fills in dialog and control templates from plain arguments and prints recorded notifications
 * readably. Captions are taken by value and moved into the template.
 */
#include "tests/support/DialogTemplates.h"

#include <iterator>
#include <utility>

namespace test_support {

platform::ui::DialogTemplate MakeDialogTemplate(int32_t id, std::string caption, int32_t w, int32_t h,
                                                uint32_t extraStyle) {
    using namespace platform::ui;
    DialogTemplate t;
    t.id = id;
    t.caption = std::move(caption);
    t.fontName = "Sans";
    t.pointSize = 8;
    t.width = w;
    t.height = h;
    // `extraStyle` is joined by a bitwise or, so it can add style bits but not take away the four
    // set here.
    t.style = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::ModalFrame |
              extraStyle;
    return t;
}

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

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event.
void PrintTo(const Event& event, std::ostream* os) {
    // The notification's value is the index, so the names must stand in the order of the
    // enumeration; the assertion below checks only how many there are.
    static const char* const kNames[] = {"Clicked", "SelectionChanged", "TextChanged"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(platform::ui::Notification::TextChanged) + 1,
                  "a name for every notification; TextChanged is the last");
    *os << "{" << event.id << ", " << kNames[static_cast<int>(event.notification)] << "}";
}

}  // namespace test_support
