// The dialog templates and the string table of the editor.

#include <string>

#include "app/Resource.h"
#include "app/tarsoqResources.h"

namespace app {
namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
namespace style = platform::ui::ControlStyle;

ControlTemplate Make(int32_t id, ControlKind kind, std::string caption, int32_t x, int32_t y, int32_t width,
                     int32_t height, uint32_t flags = style::None) {
    ControlTemplate control;
    control.id = id;
    control.kind = kind;
    control.caption = std::move(caption);
    control.x = x;
    control.y = y;
    control.width = width;
    control.height = height;
    control.style = flags;
    return control;
}

// A label whose mnemonic focuses `buddy`.
ControlTemplate MakeLabel(std::string caption, int32_t buddy, int32_t x, int32_t y, int32_t width,
                          int32_t height) {
    ControlTemplate label =
        Make(platform::ui::IdStatic, ControlKind::Label, std::move(caption), x, y, width, height);
    label.buddy = buddy;
    return label;
}
// The height the status line adds below the push buttons.
constexpr int32_t kStatusLineRow = 10;

// The closed height of a drop-down list at the dialog font, and the height of its open list.
constexpr int32_t kListHeight = 12;
constexpr int32_t kUnitListDropDown = 80;
constexpr int32_t kPilotListDropDown = 78;

ControlTemplate MakeList(int32_t id, int32_t x, int32_t y, int32_t dropDown) {
    ControlTemplate list = Make(id, ControlKind::DropDownList, "", x, y, 90, kListHeight,
                                style::VerticalScroll | style::TabStop);
    list.dropDownHeight = dropDown;
    return list;
}

// Row and left edge of slot s: rows pair up two slots, even slots on the left, odd slots on the right.
int32_t SlotRow(int32_t slot) {
    static constexpr int32_t kRows[6] = {85, 101, 135, 151, 183, 199};
    return kRows[slot / 2];
}
int32_t SlotLeft(int32_t slot) {
    return slot % 2 == 0 ? 12 : 261;
}

}  // namespace

platform::ui::DialogTemplate MissionEditorTemplate() {
    platform::ui::DialogTemplate dialog;
    dialog.id = resource::MissionEditorDialog;
    dialog.caption = kUntitledCaption;
    dialog.fontName = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.width = 512;
    // The status line adds a row below the push buttons.
    dialog.height = 258 + kStatusLineRow;
    dialog.style = platform::ui::WindowStyle::Popup | platform::ui::WindowStyle::Caption |
                   platform::ui::WindowStyle::SystemMenu | platform::ui::WindowStyle::ModalFrame |
                   platform::ui::WindowStyle::AppWindow;
    // A mission file dropped on the window opens as Open does.
    dialog.style |= platform::ui::WindowStyle::AcceptFiles;
    std::vector<ControlTemplate>& c = dialog.controls;

    // The frames come first, so that they lie beneath the controls they enclose. From the "RP's" field on,
    // the order is the keyboard order; each label stands right before the field its mnemonic focuses.
    c.push_back(Make(id::GroupBox(1), ControlKind::GroupBox, "Force Group 1 ", 7, 74, 498, 45));
    c.push_back(Make(id::GroupBox(2), ControlKind::GroupBox, " Force Group 2 ", 7, 124, 498, 45));
    c.push_back(Make(id::GroupBox(3), ControlKind::GroupBox, " Force Group 3  ", 7, 172, 498, 45));
    c.push_back(Make(platform::ui::IdStatic, ControlKind::GroupBox, "", 100, 225, 311, 26));

    c.push_back(MakeLabel("&RP's", id::ResourcePointsField, 456, 7, 16, 8));
    c.push_back(Make(id::ResourcePointsField, ControlKind::TextField, "", 455, 17, 49, 14,
                     style::DigitsOnly | style::CentreText | style::TabStop));
    c.push_back(Make(id::SideAButton, ControlKind::RadioButton, "Side A", 191, 49, 64, 14,
                     style::StartsGroup | style::TabStop));
    c.push_back(Make(id::SideBButton, ControlKind::RadioButton, "Side B", 255, 49, 64, 14, style::TabStop));
    static constexpr const char* kTypeCaptions[4] = {"A", "W", "J", "V"};
    static constexpr int32_t kTypeOffsets[4] = {92, 106, 120, 134};
    for (int32_t slot = 0; slot < 12; ++slot) {
        int32_t x = SlotLeft(slot);
        int32_t y = SlotRow(slot);
        c.push_back(MakeList(id::UnitList(slot), x, y, kUnitListDropDown));
        for (uint32_t type = 0; type < 4; ++type) {
            // The four buttons are one tab stop: Tab lands on the one pressed, the arrow keys choose.
            uint32_t flags = type == 0 ? style::StartsGroup | style::TabStop : style::None;
            c.push_back(Make(id::TypeButton(slot, type), ControlKind::RadioButton, kTypeCaptions[type],
                             x + kTypeOffsets[type], y, 14, 12, flags));
        }
        c.push_back(MakeList(id::PilotList(slot), x + 150, y, kPilotListDropDown));
    }
    c.push_back(Make(id::NewButton, ControlKind::PushButton, "New", 105, 234, 50, 14, style::TabStop));
    c.push_back(Make(id::OpenButton, ControlKind::PushButton, "Open...", 155, 234, 50, 14, style::TabStop));
    c.push_back(Make(id::SaveButton, ControlKind::PushButton, "Save", 205, 234, 50, 14, style::TabStop));
    c.push_back(
        Make(id::SaveAsButton, ControlKind::PushButton, "Save As...", 255, 234, 50, 14, style::TabStop));
    c.push_back(Make(id::AboutButton, ControlKind::PushButton, "About...", 305, 234, 50, 14, style::TabStop));
    c.push_back(Make(id::ExitButton, ControlKind::PushButton, "Exit", 355, 234, 50, 14, style::TabStop));
    c.push_back(Make(id::DropCheatBox, ControlKind::CheckBox, "Drop Cheat", 7, 49, 52, 10, style::TabStop));
    // The four text fields of the top row close the keyboard order, which then wraps round to "RP's" beside
    // them.
    c.push_back(MakeLabel("&Mission File", id::MissionFileField, 7, 7, 37, 8));
    c.push_back(Make(id::MissionFileField, ControlKind::TextField, "", 7, 17, 104, 14,
                     style::CentreText | style::TabStop));
    c.push_back(MakeLabel("M&ap File", id::MapFileField, 119, 7, 28, 8));
    c.push_back(Make(id::MapFileField, ControlKind::TextField, "", 119, 17, 104, 14,
                     style::CentreText | style::TabStop));
    c.push_back(MakeLabel("&Purchase File", id::PurchaseFileField, 231, 7, 44, 8));
    c.push_back(Make(id::PurchaseFileField, ControlKind::TextField, "", 231, 17, 104, 14,
                     style::CentreText | style::TabStop));
    c.push_back(MakeLabel("Mission &Name", id::MissionNameField, 343, 7, 45, 8));
    c.push_back(Make(id::MissionNameField, ControlKind::TextField, "", 343, 17, 104, 14,
                     style::CentreText | style::TabStop));
    // Last, so that the controls above keep their places in the template: the game folder and the
    // catalogues, or how to choose a folder.
    c.push_back(Make(id::StatusLine, ControlKind::Label, "", 7, 256, 498, 9));
    return dialog;
}

platform::ui::DialogTemplate AboutBoxTemplate() {
    platform::ui::DialogTemplate dialog;
    dialog.id = resource::AboutDialog;
    dialog.caption = "About";
    dialog.fontName = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.width = 217;
    dialog.height = 138;
    dialog.style = platform::ui::WindowStyle::Popup | platform::ui::WindowStyle::Caption |
                   platform::ui::WindowStyle::SystemMenu | platform::ui::WindowStyle::ModalFrame;
    // An icon control sizes itself to its image; 21 x 20 dialog units is about 32 x 32 pixels.
    ControlTemplate icon = Make(platform::ui::IdStatic, ControlKind::Icon, "", 98, 7, 21, 20);
    icon.iconResource = resource::AppIcon;
    icon.icon = LoadAppIcon().large;
    dialog.controls.push_back(std::move(icon));
    dialog.controls.push_back(Make(platform::ui::IdStatic, ControlKind::Label,
                                   "Velkora Multiplayer Mission Utility", 40, 37, 136, 8));
    dialog.controls.push_back(Make(platform::ui::IdStatic, ControlKind::Label, "Version 1.0", 90, 53, 36, 8));
    dialog.controls.push_back(Make(platform::ui::IdStatic, ControlKind::Label, "FOR KEL INTERNAL USE ONLY!",
                                   40, 89, 137, 10, style::CentreText));
    dialog.controls.push_back(Make(platform::ui::IdOk, ControlKind::PushButton, "OK", 79, 117, 60, 14,
                                   style::DefaultButton | style::TabStop));
    return dialog;
}

std::optional<std::string> LoadResourceString(int32_t id) {
    if (id == resource::AboutMenuText) {
        return std::string("&About tarsoq...");
    }
    return std::nullopt;
}

}  // namespace app
