/*
 * Filters what the user enters and passes accepted edits on to the program's own setter. Typing
 * and backspace each build a whole new text for UserSetText, so one check covers every edit, and
 * both sides store and notify through SetWindowText.
 */
#include "platform/ui/TextField.h"

#include <string>

#include "platform/ui/Dialog.h"

namespace platform::ui {

TextField::TextField(Dialog& owner, const ControlTemplate& source) : Control(owner, source) {}

void TextField::SetWindowText(std::string_view text) {
    // The copy is made first because UserBackspace passes a view into the very text being
    // replaced.
    StoreText(std::string(text));
    Owner().Notify(Id(), Notification::TextChanged);
}

bool TextField::AcceptsCharacter(char c) const {
    if (HasStyle(ControlStyle::DigitsOnly) && (c < '0' || c > '9')) {
        return false;
    }
    return refused_.find(c) == std::string::npos;
}

std::size_t TextField::CountRefused(std::string_view text) const {
    std::size_t refused = 0;
    for (char c : text) {
        refused += AcceptsCharacter(c) ? 0 : 1;
    }
    return refused;
}

bool TextField::Accepts(std::string_view candidate) const {
    // Measured against the present text, which may be the program's and is not filtered: an edit that only
    // removes what breaks the rules must stay possible.
    bool lengthOk = limit_ == NoLimit || candidate.size() <= limit_ || candidate.size() <= Text().size();
    // In a digits-only field holding "12a", "1a" passes with one refused character against one,
    // while "12ab" fails with two.
    return lengthOk && CountRefused(candidate) <= CountRefused(Text());
}

bool TextField::UserSetText(std::string_view text) {
    if (!AcceptsUserInput() || HasStyle(ControlStyle::ReadOnly) || !Accepts(text)) {
        return false;
    }
    SetWindowText(text);
    return true;
}

bool TextField::UserTypeCharacter(char c) {
    return UserSetText(Text() + c);
}

bool TextField::UserBackspace() {
    if (Text().empty()) {
        return false;
    }
    return UserSetText(std::string_view(Text()).substr(0, Text().size() - 1));
}

}  // namespace platform::ui
