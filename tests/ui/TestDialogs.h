#pragma once

// Small dialogs for the dialog library's tests: a template with one control of each kind the editor uses, and
// the recording dialog on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/headless/HeadlessServices.h"
#include "tests/support/DialogTemplates.h"
#include "tests/support/RecordingDialog.h"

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
    DialogTemplate t = MakeDialogTemplate(102, "Test Dialog", 300, 200);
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

// The recording dialog (tests/support/RecordingDialog.h) on the editor-like template by default; Exit (id 2)
// is left unrouted so that its click reaches the cancel hook.
class RecordingDialog : public test_support::RecordingDialog {
  public:
    explicit RecordingDialog(DialogTemplate source = EditorLikeTemplate())
        : test_support::RecordingDialog(std::move(source)) {}
};

// Services whose failures fail the running test.
inline headless::HeadlessServices::FailureHandler FailTest() {
    return [](const std::string& message) { ADD_FAILURE() << message; };
}

}  // namespace ui_tests
