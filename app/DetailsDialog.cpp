/*
 * Lays out the Details dialog as a template of labels, two text fields and two buttons, and moves
 * the texts in and out of the fields. The constructor hands the template to the base class and
 * keeps the starting texts, OnInitDialog sets each field's rules and fills it, and the two getters
 * read the fields back. The field ids tie these steps together: the template, the label buddies
 * and the lookups must use the same ones.
 */
#include "app/DetailsDialog.h"

#include <utility>

#include "app/Resource.h"
#include "mission/MissionSchema.h"

namespace app {
namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
namespace style = platform::ui::ControlStyle;

ControlTemplate Control(int32_t id, ControlKind kind, std::string caption, int32_t x, int32_t y,
                        int32_t width, int32_t height, uint32_t flags) {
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

// Labels share the id IdStatic, so a label is tied to its field through `buddy`, the id of the
// field it names.
ControlTemplate Label(std::string caption, int32_t buddy, int32_t x, int32_t y, int32_t width) {
    ControlTemplate label =
        Control(platform::ui::IdStatic, ControlKind::Label, std::move(caption), x, y, width, 8, style::None);
    label.buddy = buddy;
    return label;
}

}  // namespace

// The layout keeps a margin of 7 units: the fields end at 7 + 246 = 253 of 260 across, as Cancel
// does at 203 + 50, and the buttons end at 129 + 14 = 143 of 150 down.
platform::ui::DialogTemplate DetailsTemplate() {
    platform::ui::DialogTemplate dialog;
    dialog.id = resource::DetailsDialog;
    dialog.caption = "Details";
    dialog.fontName = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.width = 260;
    dialog.height = 150;
    dialog.style = platform::ui::WindowStyle::Popup | platform::ui::WindowStyle::Caption |
                   platform::ui::WindowStyle::SystemMenu | platform::ui::WindowStyle::ModalFrame;
    // A reference, so that the controls pushed below land in the template that is returned.
    std::vector<ControlTemplate>& c = dialog.controls;
    c.push_back(Label("&Long Map Name", DetailsDialog::kLongMapNameField, 7, 7, 120));
    c.push_back(Control(DetailsDialog::kLongMapNameField, ControlKind::TextField, "", 7, 17, 246, 14,
                        style::TabStop));
    c.push_back(Label("&Description", DetailsDialog::kDescriptionField, 7, 37, 120));
    c.push_back(Control(DetailsDialog::kDescriptionField, ControlKind::TextField, "", 7, 47, 246, 76,
                        style::MultiLine | style::VerticalScroll | style::TabStop));
    c.push_back(Control(platform::ui::IdOk, ControlKind::PushButton, "OK", 149, 129, 50, 14,
                        style::DefaultButton | style::TabStop));
    c.push_back(
        Control(platform::ui::IdCancel, ControlKind::PushButton, "Cancel", 203, 129, 50, 14, style::TabStop));
    return dialog;
}

DetailsDialog::DetailsDialog(std::string longMapName, std::string description)
    : platform::ui::Dialog(DetailsTemplate()),
      longMapName_(std::move(longMapName)),
      description_(std::move(description)) {}

bool DetailsDialog::OnInitDialog() {
    platform::ui::TextField* mapName = Item<platform::ui::TextField>(kLongMapNameField);
    platform::ui::TextField* description = Item<platform::ui::TextField>(kDescriptionField);
    mapName->SetRefusedCharacters("\"\r\n");
    mapName->SetLimit(mission::ValueRoom(mission::kKeyLongMapName));
    mapName->SetWindowText(longMapName_);
    mapName->SetAccessibleDescription("The map's name as the game shows it (Alt+L)");
    // The explicit length 1 makes the set hold the zero byte; built from the literal alone, the
    // view would be empty. Line breaks and quotes stay allowed here, unlike in the map name.
    description->SetRefusedCharacters(std::string_view("\0", 1));
    description->SetLimit(kDescriptionRoom);
    description->SetWindowText(description_);
    description->SetAccessibleDescription("The mission's description, several lines (Alt+D)");
    return true;
}

// Reads the field rather than longMapName_, which keeps the text the dialog was opened with, so
// the field must exist when this is called.
std::string DetailsDialog::LongMapName() const {
    return Item<platform::ui::TextField>(kLongMapNameField)->Text();
}

std::string DetailsDialog::Description() const {
    return Item<platform::ui::TextField>(kDescriptionField)->Text();
}

}  // namespace app
