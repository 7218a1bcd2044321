#include "platform/ui/qt/DropDownCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QListView>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QtMath>
#include <algorithm>

#include "platform/ui/qt/WindowBackdrop.h"

namespace platform::ui::qt {

DropDownCombo::DropDownCombo(Qt::ScrollBarPolicy scrollBar, QWidget* parent)
    : QComboBox(parent), scrollBar_(scrollBar) {}

QSize DropDownCombo::sizeHint() const {
    if (!sizeHint_.isValid()) {
        sizeHint_ = FieldSizeHint();
    }
    return sizeHint_;
}

QSize DropDownCombo::minimumSizeHint() const {
    return sizeHint();
}

// The content size QComboBox takes for a minimum contents length of one character with an icon, grown by
// the style's frame and arrow.
QSize DropDownCombo::FieldSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    const int textHeight = std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2;
    const QSize contents(metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
                         std::max(textHeight, icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

void DropDownCombo::SetUpOpenList() {
    if (auto* list = qobject_cast<QListView*>(view())) {
        list->setUniformItemSizes(true);  // a catalogue's rows are measured once, not one by one
    }
    view()->setVerticalScrollBarPolicy(scrollBar_);
    openListSetUp_ = true;
}

void DropDownCombo::showPopup() {
    if (!openListSetUp_) {
        SetUpOpenList();
    }
    // Measured when the list opens, not at every refill: a refill of a large catalogue stays cheap.
    const QFontMetrics metrics(view()->font());
    int widest = 0;
    for (int row = 0; row < count(); ++row) {
        widest = std::max(widest, metrics.horizontalAdvance(itemText(row)));
    }
    const int margins = 2 * view()->frameWidth() + 2 * metrics.averageCharWidth() +
                        view()->verticalScrollBar()->sizeHint().width();
    view()->setMinimumWidth(std::max(width(), widest + margins));
    QComboBox::showPopup();
}

void DropDownCombo::UpdateCutNameTip() {
    const QString shown = currentIndex() < 0 ? QString() : currentText();
    const bool cut = !shown.isEmpty() && NameWidth(shown) > FieldWidth();
    const QString tip = cut ? shown : QString();
    if (tip != toolTip()) {
        setToolTip(tip);  // sends a change event even when the tip stays the same
    }
}

void DropDownCombo::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    UpdateCutNameTip();
}

void DropDownCombo::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        sizeHint_ = QSize();
        // The same name may now fit, or not.
        nameWidths_.clear();
        fieldSize_ = QSize();
        UpdateCutNameTip();
    }
}

void DropDownCombo::paintEvent(QPaintEvent* event) {
    if (!testAttribute(Qt::WA_OpaquePaintEvent)) {
        QComboBox::paintEvent(event);
        return;
    }
    // QComboBox's own drawing, on the one painter that has drawn the window's backdrop (a painter per
    // repaint costs as much as the backdrop).
    QStylePainter painter(this);
    PaintBackdropBeneath(*this, painter, event->region());
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

int DropDownCombo::NameWidth(const QString& name) {
    auto found = nameWidths_.constFind(name);
    if (found == nameWidths_.constEnd()) {
        found = nameWidths_.insert(name, fontMetrics().horizontalAdvance(name));
    }
    return *found;
}

// The width of the closed field's text area, for the widget's present size.
int DropDownCombo::FieldWidth() {
    if (fieldSize_ != size()) {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        fieldWidth_ =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
        fieldSize_ = size();
    }
    return fieldWidth_;
}

}  // namespace platform::ui::qt
