/*
 * Describes a caption, an intro label, a read-only text field and an OK button as a dialog
 * template, then fills the field when the dialog is initialised. The constructor passes caption
 * and intro into the template and keeps the text in the object until OnInitDialog puts it in the
 * field.
 */
#include "app/TextDialog.h"

#include <utility>

#include "app/Resource.h"

namespace app {
namespace {

using platform::ui::ControlKind;
using platform::ui::ControlTemplate;
namespace style = platform::ui::ControlStyle;

platform::ui::DialogTemplate TextTemplate(std::string caption, std::string intro) {
    platform::ui::DialogTemplate dialog;
    dialog.id = resource::TextDialog;
    dialog.caption = std::move(caption);
    dialog.fontName = "MS Sans Serif";
    dialog.pointSize = 8;
    dialog.width = 320;
    dialog.height = 200;
    dialog.style = platform::ui::WindowStyle::Popup | platform::ui::WindowStyle::Caption |
                   platform::ui::WindowStyle::SystemMenu | platform::ui::WindowStyle::ModalFrame;
    ControlTemplate label;
    label.id = TextDialog::kIntroLabel;
    label.kind = ControlKind::Label;
    label.caption = std::move(intro);
    label.x = 7;
    label.y = 7;
    // 7 + 306 = 313 leaves a margin of 7 on the right of the 320 wide dialog, as on the left; the
    // text field and the button end at 313 too.
    label.width = 306;
    label.height = 8;
    label.buddy = TextDialog::kTextField;
    ControlTemplate text;
    text.id = TextDialog::kTextField;
    text.kind = ControlKind::TextField;
    text.x = 7;
    text.y = 18;
    text.width = 306;
    text.height = 156;
    // The tab stop lets the keyboard reach the field although nothing can be typed in it.
    text.style = style::MultiLine | style::ReadOnly | style::VerticalScroll | style::TabStop;
    ControlTemplate ok;
    ok.id = platform::ui::IdOk;
    ok.kind = ControlKind::PushButton;
    ok.caption = "OK";
    ok.x = 263;
    ok.y = 180;
    ok.width = 50;
    ok.height = 14;
    ok.style = style::DefaultButton | style::TabStop;
    dialog.controls = {label, text, ok};
    return dialog;
}

}  // namespace

TextDialog::TextDialog(std::string caption, std::string intro, std::string text)
    : platform::ui::Dialog(TextTemplate(std::move(caption), std::move(intro))), text_(std::move(text)) {}

bool TextDialog::OnInitDialog() {
    platform::ui::TextField* field = Item<platform::ui::TextField>(kTextField);
    field->SetWindowText(text_);
    // The field has no caption of its own, so it takes its accessible name from the window's
    // caption and its description from the intro label.
    field->SetAccessibleName(WindowText());
    field->SetAccessibleDescription(GetDlgItem(kIntroLabel)->WindowText());
    return true;
}

}  // namespace app
