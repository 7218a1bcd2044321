#pragma once

// FieldValidator: lets a line edit take only what its text field object accepts, so the user cannot type or
// paste a character the field refuses (a double quote, a line break, a non-digit in a digits-only field) nor
// bring the text past the field's limit. The field object is asked on every edit, so limits and refused
// characters the program sets after the window was built apply at once.

#include <QValidator>

namespace platform::ui {
class TextField;
}

namespace platform::ui::qt {

class FieldValidator : public QValidator {
  public:
    FieldValidator(const ui::TextField& field, QObject* parent);

    // Acceptable when the edited text is one the field accepts; Invalid otherwise, which makes the line
    // edit drop the keystroke or paste.
    State validate(QString& input, int& position) const override;

  private:
    const ui::TextField& field_;
};

}  // namespace platform::ui::qt
