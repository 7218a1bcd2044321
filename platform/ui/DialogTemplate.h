#pragma once

// DialogTemplate and ControlTemplate: the description of a dialog from which a Dialog creates its controls
// and a backend its window. Positions and sizes are in dialog units; a backend turns them into pixels from
// the dialog font (x * average character width / 4, y * character height / 8).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Icon.h"

namespace platform::ui {

enum class ControlKind {
    Label,         // static text
    TextField,     // single-line text field
    CheckBox,      // two-state check box
    RadioButton,   // push-like radio button: looks like a push button that stays down while checked
    PushButton,    // push button
    GroupBox,      // frame with a caption
    DropDownList,  // sorted drop-down list without an edit part
    Icon,          // static icon image
};

// Style flags of a control; combine with |.
namespace ControlStyle {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t StartsGroup = 1u
                                        << 0;  // starts a group; a radio group runs to the next such control
inline constexpr uint32_t TabStop = 1u << 1;   // reached with the Tab key; may take the focus at start
inline constexpr uint32_t DigitsOnly = 1u << 2;  // text field: the user may enter digits only
inline constexpr uint32_t CentreText = 1u << 3;  // text field or label: the text is centred
inline constexpr uint32_t DefaultButton = 1u
                                          << 4;  // push button: Enter clicks it when no push button has focus
inline constexpr uint32_t VerticalScroll = 1u
                                           << 5;  // drop-down list: its open list has a vertical scroll bar
inline constexpr uint32_t Disabled = 1u << 6;     // created disabled
inline constexpr uint32_t Hidden = 1u << 7;       // created hidden
// text field: several lines; Enter breaks the line there instead of pressing a button
inline constexpr uint32_t MultiLine = 1u << 8;
inline constexpr uint32_t ReadOnly = 1u << 9;  // text field: shown and selectable, never changed by the user
}  // namespace ControlStyle

// Style flags of the dialog window; combine with |.
namespace WindowStyle {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Popup = 1u << 0;        // a top-level window
inline constexpr uint32_t Caption = 1u << 1;      // has a caption bar
inline constexpr uint32_t SystemMenu = 1u << 2;   // has a system menu and a close box
inline constexpr uint32_t ModalFrame = 1u << 3;   // dialog frame, not resizable
inline constexpr uint32_t MinimizeBox = 1u << 4;  // has a minimise box
inline constexpr uint32_t MaximizeBox = 1u << 5;  // has a maximise box
inline constexpr uint32_t AppWindow = 1u << 6;    // shown in the task bar
inline constexpr uint32_t AcceptFiles = 1u << 7;  // takes files dropped on it (Dialog::OnDropFiles)
}  // namespace WindowStyle

struct ControlTemplate {
    int32_t id = -1;  // -1 for static controls the program never addresses
    ControlKind kind = ControlKind::Label;
    std::string caption;  // label text, button text, group box caption; a text field's initial text
    int32_t x = 0;        // position and size in dialog units
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t style = ControlStyle::None;
    int32_t dropDownHeight = 0;  // drop-down list: height of the open list in dialog units
    int32_t iconResource = 0;    // icon control: the icon's resource id (for the record)
    Icon icon;                   // icon control: the image shown
    // Label: the control its mnemonic ("&Map File": Alt+M) puts the focus on; -1 for none. Template order
    // keeps a label right before its control as well, where a platform finds the buddy by that order.
    int32_t buddy = -1;

    bool Has(uint32_t flag) const { return (style & flag) == flag; }
};

struct DialogTemplate {
    int32_t id = 0;  // resource id of the template
    std::string caption;
    std::string fontName;  // the font named by the template; backends may substitute the system's sans serif
    int32_t pointSize = 8;
    int32_t width = 0;  // client size in dialog units
    int32_t height = 0;
    uint32_t style = WindowStyle::None;
    std::vector<ControlTemplate> controls;  // in keyboard (tab) order, which is also the order of creation

    bool Has(uint32_t flag) const { return (style & flag) == flag; }
};

}  // namespace platform::ui
