#include "platform/ui/qt/FieldValidator.h"

#include "platform/ui/TextField.h"
#include "platform/ui/qt/QtText.h"

namespace platform::ui::qt {

FieldValidator::FieldValidator(const ui::TextField& field, QObject* parent)
    : QValidator(parent), field_(field) {}

QValidator::State FieldValidator::validate(QString& input, int& /*position*/) const {
    if (!IsControlCharacterSet(input)) {
        return Invalid;  // the field holds bytes; a character without one cannot be stored
    }
    return field_.Accepts(ControlBytes(input)) ? Acceptable : Invalid;
}

}  // namespace platform::ui::qt
