#include "platform/ui/Buttons.h"

#include "platform/ui/Dialog.h"

namespace platform::ui {

bool PushButton::UserClick() {
    if (!AcceptsUserInput()) {
        return false;
    }
    Owner().Notify(Id(), Notification::Clicked);
    return true;
}

void CheckBox::SetCheck(bool checked) {
    if (checked_ == checked) {
        return;
    }
    checked_ = checked;
    if (DialogPeer* peer = Owner().Peer()) {
        peer->CheckChanged(*this);
    }
}

bool CheckBox::UserClick() {
    if (!AcceptsUserInput()) {
        return false;
    }
    SetCheck(!checked_);
    Owner().Notify(Id(), Notification::Clicked);
    return true;
}

void RadioButton::SetCheck(bool checked) {
    if (checked_ == checked) {
        return;
    }
    checked_ = checked;
    if (DialogPeer* peer = Owner().Peer()) {
        peer->CheckChanged(*this);
    }
}

bool RadioButton::UserClick() {
    if (!AcceptsUserInput()) {
        return false;
    }
    for (RadioButton* member : Owner().RadioGroupOf(*this)) {
        member->SetCheck(member == this);
    }
    Owner().Notify(Id(), Notification::Clicked);
    return true;
}

}  // namespace platform::ui
