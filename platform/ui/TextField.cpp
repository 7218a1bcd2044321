#include "platform/ui/TextField.h"

#include <string>

#include "platform/ui/Dialog.h"

namespace ui {

TextField::TextField(Dialog& owner, const ControlTemplate& source) : Control(owner, source) {}

void TextField::SetWindowText(std::string_view text) {
    StoreText(std::string(text));
    Owner().Notify(Id(), Notification::TextChanged);
}

bool TextField::AcceptsCharacter(char c) const {
    if (HasStyle(ControlStyle::DigitsOnly) && (c < '0' || c > '9')) {
        return false;
    }
    return refused_.find(c) == std::string::npos;
}

bool TextField::Accepts(std::string_view candidate) const {
    if (limit_ != NoLimit && candidate.size() > limit_) {
        return false;
    }
    for (char c : candidate) {
        if (!AcceptsCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool TextField::UserSetText(std::string_view text) {
    if (!AcceptsUserInput() || !Accepts(text)) {
        return false;
    }
    SetWindowText(text);
    return true;
}

bool TextField::UserTypeCharacter(char c) {
    // Only the new character and the new length need checking: the present text may be the program's, which
    // is not filtered, and typing must not be refused for what the user did not enter.
    if (!AcceptsUserInput() || !AcceptsCharacter(c) || (limit_ != NoLimit && Text().size() + 1 > limit_)) {
        return false;
    }
    SetWindowText(Text() + c);
    return true;
}

bool TextField::UserBackspace() {
    if (!AcceptsUserInput() || Text().empty()) {
        return false;
    }
    SetWindowText(std::string_view(Text()).substr(0, Text().size() - 1));
    return true;
}

}  // namespace ui
