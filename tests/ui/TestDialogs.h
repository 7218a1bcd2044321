#pragma once

// Small dialogs for the dialog library's tests: a template with one control of each kind the editor uses, and
// a dialog that records the notifications and hooks that reach it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "tests/support/DialogTemplates.h"

namespace ui_tests {

using namespace platform::ui;
using namespace test_support;

inline constexpr int32_t FieldId = 1008;
inline constexpr int32_t DigitsId = 1011;
inline constexpr int32_t CheckId = 1200;
inline constexpr int32_t SideAId = 1124;
inline constexpr int32_t SideBId = 1125;
inline constexpr int32_t ListId = 1052;
inline constexpr int32_t TypeAId = 1076;  // 1076..1079: one radio group
inline constexpr int32_t NewId = 1000;
inline constexpr int32_t GroupId = 1136;
inline constexpr int32_t ExitId = IdCancel;
inline constexpr int32_t OkId = IdOk;

// Keyboard order: digits field (first tab stop), the side buttons, the list, four type buttons, a push
// button, Exit (id 2), a check box; a text field and a group box that are no tab stops.
inline DialogTemplate EditorLikeTemplate() {
    using namespace ControlStyle;
    DialogTemplate t;
    t.id = 102;
    t.caption = "Test Dialog";
    t.fontName = "Sans";
    t.width = 300;
    t.height = 200;
    t.style = WindowStyle::Popup | WindowStyle::Caption | WindowStyle::SystemMenu | WindowStyle::ModalFrame;
    t.controls = {
        MakeControl(IdStatic, ControlKind::Label, "Mission File", 0, 0, 50, 14, None),
        MakeControl(FieldId, ControlKind::TextField, "", 0, 0, 50, 14, None),
        MakeControl(DigitsId, ControlKind::TextField, "", 0, 0, 50, 14, TabStop | DigitsOnly | CentreText),
        MakeControl(SideAId, ControlKind::RadioButton, "Side A", 0, 0, 50, 14, StartsGroup | TabStop),
        MakeControl(SideBId, ControlKind::RadioButton, "Side B", 0, 0, 50, 14, None),
        MakeControl(ListId, ControlKind::DropDownList, "", 0, 0, 50, 14,
                    StartsGroup | TabStop | VerticalScroll),
        MakeControl(TypeAId, ControlKind::RadioButton, "A", 0, 0, 50, 14, StartsGroup | TabStop),
        MakeControl(TypeAId + 1, ControlKind::RadioButton, "W", 0, 0, 50, 14, None),
        MakeControl(TypeAId + 2, ControlKind::RadioButton, "J", 0, 0, 50, 14, None),
        MakeControl(TypeAId + 3, ControlKind::RadioButton, "V", 0, 0, 50, 14, None),
        MakeControl(GroupId, ControlKind::GroupBox, "Force Group 1 ", 0, 0, 50, 14, None),
        MakeControl(NewId, ControlKind::PushButton, "New", 0, 0, 50, 14, StartsGroup | TabStop),
        MakeControl(ExitId, ControlKind::PushButton, "Exit", 0, 0, 50, 14, TabStop),
        MakeControl(CheckId, ControlKind::CheckBox, "Drop Cheat", 0, 0, 50, 14, StartsGroup | TabStop),
    };
    return t;
}

// Routes every notification of every control to one log, and counts the hooks.
class RecordingDialog : public Dialog {
  public:
    explicit RecordingDialog(DialogTemplate source = EditorLikeTemplate()) : Dialog(std::move(source)) {
        for (Notification n :
             {Notification::Clicked, Notification::SelectionChanged, Notification::TextChanged}) {
            // Exit (id 2) is left unrouted so that its click reaches the cancel hook.
            Commands().OnRange(3, 99999, n, [this, n](int32_t id) { events.push_back(Event{id, n}); });
        }
    }
    void OnOK() override {
        ++okCalls;
        Dialog::OnOK();
    }
    void OnCancel() override {
        ++cancelCalls;
        Dialog::OnCancel();
    }
    void OnSysCommand(uint32_t command, int32_t param) override {
        sysCommands.push_back(command);
        Dialog::OnSysCommand(command, param);
    }

    std::vector<Event> events;
    std::vector<uint32_t> sysCommands;
    int okCalls = 0;
    int cancelCalls = 0;
};

// Services whose failures fail the running test.
inline headless::HeadlessServices::FailureHandler FailTest() {
    return [](const std::string& message) { ADD_FAILURE() << message; };
}

}  // namespace ui_tests
