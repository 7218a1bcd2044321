/*
 * Converts between the library's 8-bit strings and Qt's text, as Latin-1 for controls and as UTF-8
 * for captions and messages.
 */
#include "platform/ui/qt/QtText.h"

#include <QByteArray>
#include <QStringDecoder>

namespace platform::ui::qt {

QString ControlText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ControlBytes(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool IsControlCharacterSet(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() > 0xFF) {
            return false;
        }
    }
    return true;
}

QString DisplayText(std::string_view text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    // One bad byte sends the whole text through Latin-1: the bytes C3 A9 decode to a single
    // character, but with an FF after them they show as three.
    if (decoder.hasError()) {
        return ControlText(text);
    }
    return decoded;
}

}  // namespace platform::ui::qt
