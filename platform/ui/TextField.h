#pragma once

// TextField: a single-line text field. Every change of its text, by the program (SetWindowText) or by the
// user (UserSetText, UserTypeCharacter, UserBackspace), sends TextChanged to the dialog at once, inside the
// call, after the new text is in place; a change to the same text notifies too.
//
// A ReadOnly field takes no user text at all. What the user may enter is limited: a field refuses characters
// of its refused set, a field with the DigitsOnly style anything but 0-9, and a text longer than its limit.
// User input that would break these is refused as a whole: the text stays, nothing is notified, the call
// returns false. The program's SetWindowText is not filtered; where the program's text already breaks the
// rules, the user may still shorten it or remove the offending characters, but never add to what breaks them.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ui/Control.h"

namespace platform::ui {

class TextField : public Control {
  public:
    // No limit on the length of a user's text.
    static constexpr std::size_t NoLimit = static_cast<std::size_t>(-1);

    TextField(Dialog& owner, const ControlTemplate& source);

    // Program side: sets the text (unfiltered), tells the peer, sends TextChanged.
    void SetWindowText(std::string_view text) override;
    const std::string& Text() const { return WindowText(); }

    // The most characters the user may bring the text to (NoLimit by default). Does not cut the present text.
    void SetLimit(std::size_t maxLength) { limit_ = maxLength; }
    std::size_t Limit() const { return limit_; }
    // Characters the user may not enter, e.g. "\"\r\n". Replaces the previous set.
    void SetRefusedCharacters(std::string_view characters) { refused_ = characters; }
    const std::string& RefusedCharacters() const { return refused_; }

    // Whether the user may change the present text into `candidate`: it is within the limit or no longer than
    // the present text, and it holds no more refused characters than the present text (none, when the program
    // did not put any there). Backends use it to validate an edit before they apply it.
    bool Accepts(std::string_view candidate) const;
    bool AcceptsCharacter(char c) const;

    // User side: replaces the whole text (an edit, a paste, a deletion) if Accepts(text).
    bool UserSetText(std::string_view text);
    // User side: types one character at the end of the text.
    bool UserTypeCharacter(char c);
    // User side: deletes the last character; false when the text is empty.
    bool UserBackspace();

  private:
    std::size_t CountRefused(std::string_view text) const;

    std::size_t limit_ = NoLimit;
    std::string refused_;
};

}  // namespace platform::ui
