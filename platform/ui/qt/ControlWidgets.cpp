#include "platform/ui/qt/ControlWidgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QStringListModel>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Buttons.h"
#include "platform/ui/Control.h"
#include "platform/ui/DropDownList.h"
#include "platform/ui/Ids.h"
#include "platform/ui/TextField.h"
#include "platform/ui/qt/DropDownCombo.h"
#include "platform/ui/qt/FieldValidator.h"
#include "platform/ui/qt/GroupBoxFrame.h"
#include "platform/ui/qt/IconImages.h"
#include "platform/ui/qt/QtText.h"

namespace platform::ui::qt {
namespace {

Qt::FocusPolicy FocusPolicyOf(const ui::Control& control) {
    switch (control.Kind()) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            return Qt::NoFocus;
        default:
            // Controls that are no tab stop are still reached with the mouse.
            return control.HasStyle(ControlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

QWidget* CreateLabel(const ui::Control& control, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    // Static text starts at the top of its rectangle, as the template's layout expects.
    Qt::Alignment horizontal = control.HasStyle(ControlStyle::CentreText) ? Qt::AlignHCenter : Qt::AlignLeft;
    label->setAlignment(horizontal | Qt::AlignTop);
    return label;
}

// A field of several lines. Tab moves on as in any field; the text the user makes goes through the field's
// rules (TextField::Accepts) as a whole, and an edit it refuses is taken back.
QWidget* CreateMultiLineField(ui::TextField& field, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setTabChangesFocus(true);
    edit->setReadOnly(field.HasStyle(ControlStyle::ReadOnly));
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [&field, edit] {
        const std::string text = ControlBytes(edit->toPlainText());
        if (text != field.Text() && !field.UserSetText(text)) {
            MirrorText(field, edit);
        }
    });
    return edit;
}

QWidget* CreateTextField(ui::TextField& field, QWidget* parent) {
    if (field.HasStyle(ControlStyle::MultiLine)) {
        return CreateMultiLineField(field, parent);
    }
    auto* edit = new QLineEdit(parent);
    if (field.HasStyle(ControlStyle::CentreText)) {
        edit->setAlignment(Qt::AlignCenter);
    }
    edit->setValidator(new FieldValidator(field, edit));
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&field, edit](const QString& text) {
        // The validator let only accepted text through; the field may still refuse (disabled, ended).
        field.UserSetText(ControlBytes(text));
        MirrorText(field, edit);
    });
    return edit;
}

QWidget* CreateCheckBox(ui::CheckBox& box, QWidget* parent) {
    auto* check = new QCheckBox(parent);
    QObject::connect(check, &QCheckBox::clicked, check, [&box, check] {
        // The widget toggled itself; the object toggles on the user's click and its state is what shows.
        box.UserClick();
        MirrorCheck(box, check);
    });
    return check;
}

QWidget* CreateRadioButton(ui::RadioButton& radio, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setCheckable(true);
    button->setAutoExclusive(false);  // the control objects keep the groups
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [&radio, button] {
        // A click on a button that is down already leaves it down and still notifies.
        radio.UserClick();
        MirrorCheck(radio, button);
    });
    return button;
}

QWidget* CreatePushButton(ui::PushButton& push, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setAutoDefault(false);
    button->setDefault(push.HasStyle(ControlStyle::DefaultButton));
    QObject::connect(button, &QPushButton::clicked, button, [&push] { push.UserClick(); });
    return button;
}

QWidget* CreateGroupBox(QWidget* parent) {
    // A sibling of the controls it frames; the window stacks it below them so it never takes their input.
    return CreateGroupBoxWidget(parent);
}

// Keeps the mouse wheel from choosing an entry in a list that does not have the focus: scrolling over the
// window would otherwise pick units and pilots by accident, and every such pick is a user choice that
// marks the mission unsaved. A focused list still takes the wheel.
class WheelNeedsFocus : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && !widget->hasFocus()) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QWidget* CreateDropDownList(ui::DropDownList& list, QWidget* parent, const DialogUnits& units) {
    auto* combo = new DropDownCombo(
        list.HasStyle(ControlStyle::VerticalScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff, parent);
    combo->setEditable(false);
    combo->setModel(new QStringListModel(combo));
    // The open list takes the template's drop-down height below the field.
    const int fieldHeight = combo->sizeHint().height();
    const int itemHeight = std::max(1, combo->fontMetrics().height());
    const int dropDownPixels = units.Y(list.Template().dropDownHeight) - fieldHeight;
    combo->setMaxVisibleItems(std::max(1, dropDownPixels / itemHeight));
    combo->installEventFilter(new WheelNeedsFocus(combo));
    QObject::connect(combo, &QComboBox::activated, combo, [&list, combo](int index) {
        list.UserSelect(index);
        MirrorSelection(list, combo);
    });
    return combo;
}

QWidget* CreateIcon(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QWidget* CreateWidgetOfKind(ui::Control& control, QWidget* parent, const DialogUnits& units) {
    switch (control.Kind()) {
        case ControlKind::TextField:
            return CreateTextField(static_cast<ui::TextField&>(control), parent);
        case ControlKind::CheckBox:
            return CreateCheckBox(static_cast<ui::CheckBox&>(control), parent);
        case ControlKind::RadioButton:
            return CreateRadioButton(static_cast<ui::RadioButton&>(control), parent);
        case ControlKind::PushButton:
            return CreatePushButton(static_cast<ui::PushButton&>(control), parent);
        case ControlKind::GroupBox:
            return CreateGroupBox(parent);
        case ControlKind::DropDownList:
            return CreateDropDownList(static_cast<ui::DropDownList&>(control), parent, units);
        case ControlKind::Icon:
            return CreateIcon(parent);
        case ControlKind::Label:
            break;
    }
    return CreateLabel(control, parent);
}

// The pixel rectangle of a control. A drop-down list's closed field is no taller than the widget needs
// (its open list is sized apart, from the drop-down height); an icon control takes the size of its image;
// a label or a check box is at least as wide as its text, which the font's whole-pixel base units may leave
// a few pixels short of its template width.
QRect PlacementOf(const ui::Control& control, QWidget* widget, const DialogUnits& units) {
    const ControlTemplate& t = control.Template();
    QRect rect = units.Rect(t.x, t.y, t.width, t.height);
    if (control.Kind() == ControlKind::Label || control.Kind() == ControlKind::CheckBox) {
        // A check box too: its box keeps its size when a small screen makes the font smaller.
        rect.setWidth(std::max(rect.width(), widget->sizeHint().width()));
    } else if (control.Kind() == ControlKind::DropDownList) {
        rect.setHeight(std::min(rect.height(), widget->sizeHint().height()));
    } else if (control.Kind() == ControlKind::Icon) {
        const auto& image = static_cast<const ui::IconControl&>(control).Image();
        if (image.IsValid()) {
            rect.setSize(QSize(image.width, image.height));
        }
    }
    return rect;
}

// A push-like radio button that is down takes the selection colours, so that the side and type chosen are
// plain to see at a glance in any style that paints buttons from the palette, at any scale; one that is up
// goes back to the window's palette.
void ShowPressed(QAbstractButton* button) {
    if (!button->isChecked()) {
        button->setPalette(QPalette());
        return;
    }
    QPalette pressed = QApplication::palette(button);
    pressed.setColor(QPalette::Button, pressed.color(QPalette::Highlight));
    pressed.setColor(QPalette::ButtonText, pressed.color(QPalette::HighlightedText));
    button->setPalette(pressed);
}

QStringListModel* ListModelOf(QComboBox* combo) {
    return qobject_cast<QStringListModel*>(combo->model());
}

}  // namespace

QWidget* CreateControlWidget(ui::Control& control, QWidget* parent, const DialogUnits& units) {
    QWidget* widget = CreateWidgetOfKind(control, parent, units);
    widget->setProperty(kControlIdProperty, control.Id());
    widget->setObjectName(QStringLiteral("control%1").arg(control.Id()));
    widget->setFocusPolicy(FocusPolicyOf(control));
    MirrorContents(control, widget);
    // Placed before it is shown: a widget shown before it has a size is first sized to its hint, which
    // measures its text only for the template's size to replace it. Polished first, as showing it would,
    // so that its hint is the one it had.
    widget->ensurePolished();
    widget->setGeometry(PlacementOf(control, widget, units));
    MirrorState(control, widget);
    MirrorAccessibility(control, widget);
    return widget;
}

void MirrorContents(const ui::Control& control, QWidget* widget) {
    MirrorText(control, widget);
    MirrorCheck(control, widget);
    if (control.Kind() == ControlKind::DropDownList) {
        MirrorListContents(static_cast<const ui::DropDownList&>(control), widget);
    }
}

void MirrorText(const ui::Control& control, QWidget* widget) {
    const QSignalBlocker blocker(widget);
    const QString text = ControlText(control.WindowText());
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        if (edit->text() != text) {
            edit->setText(text);
        }
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(widget)) {
        if (lines->toPlainText() != text) {
            lines->setPlainText(text);
        }
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && control.Kind() == ControlKind::Label) {
        // Static text is the program's own message (a status line naming a folder), never a file's value:
        // it is shown as a caption is.
        label->setText(DisplayText(control.WindowText()));
    }
}

void MirrorCheck(const ui::Control& control, QWidget* widget) {
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (!button) {
        return;
    }
    const QSignalBlocker blocker(button);
    if (const auto* radio = dynamic_cast<const ui::RadioButton*>(&control)) {
        button->setChecked(radio->IsChecked());
        ShowPressed(button);
    } else if (const auto* box = dynamic_cast<const ui::CheckBox*>(&control)) {
        button->setChecked(box->IsChecked());
    }
}

namespace {

QString ListText(const std::string& text, ui::TextEncoding encoding) {
    return encoding == ui::TextEncoding::Utf8
               ? QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
               : ControlText(text);
}

QStringList ConvertedTexts(const std::vector<std::string>& texts, ui::TextEncoding encoding) {
    QStringList converted;
    converted.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        converted.append(ListText(text, encoding));
    }
    return converted;
}

// The Qt texts of the few shared text lists in use (a catalogue's names fill twelve lists at a time): each
// is converted once, and every list showing it shares the one QStringList. An entry lives while its texts
// do; a text list that is gone is never mistaken for a new one at the same address.
const QStringList& SharedConvertedTexts(const std::shared_ptr<const std::vector<std::string>>& texts,
                                        ui::TextEncoding encoding) {
    struct Entry {
        std::weak_ptr<const std::vector<std::string>> texts;
        ui::TextEncoding encoding;
        QStringList converted;
    };
    constexpr std::size_t Kept = 4;
    static std::vector<Entry> entries;
    const auto same = [&texts, encoding](const Entry& entry) {
        return !entry.texts.owner_before(texts) && !texts.owner_before(entry.texts) &&
               !entry.texts.expired() && entry.encoding == encoding;
    };
    auto found = std::find_if(entries.begin(), entries.end(), same);
    if (found == entries.end()) {
        std::erase_if(entries, [](const Entry& entry) { return entry.texts.expired(); });
        if (entries.size() == Kept) {
            entries.erase(entries.begin());
        }
        entries.push_back({texts, encoding, ConvertedTexts(*texts, encoding)});
        found = entries.end() - 1;
    }
    return found->converted;
}

}  // namespace

void MirrorListContents(const ui::DropDownList& list, QWidget* widget) {
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo) {
        return;
    }
    const std::shared_ptr<const std::vector<std::string>>& shared = list.SharedContents();
    QStringListModel* model = ListModelOf(combo);
    if (shared != nullptr) {
        const QStringList& texts = SharedConvertedTexts(shared, list.Encoding());
        // A list given the names it shows already (a side shown again, the same catalogue in a slot) keeps
        // them: the model still holds the very texts of that list (an insert would have made it a copy of
        // its own), and resetting it would only make the widget and its open list start over.
        const QStringList shown = model->stringList();
        if (shown.constData() != texts.constData() || shown.size() != texts.size()) {
            const QSignalBlocker blocker(combo);
            model->setStringList(texts);
        }
    } else {
        const QSignalBlocker blocker(combo);
        model->setStringList(ConvertedTexts(list.Texts(), list.Encoding()));
    }
    MirrorSelection(list, widget);
}

void MirrorListInsert(const ui::DropDownList& list, QWidget* widget, int32_t position) {
    auto* combo = qobject_cast<QComboBox*>(widget);
    QStringListModel* model = combo ? ListModelOf(combo) : nullptr;
    if (!model || position < 0 || position > model->rowCount()) {
        MirrorListContents(list, widget);  // out of step: show the whole list again
        return;
    }
    {
        const QSignalBlocker blocker(combo);
        model->insertRows(position, 1);
        model->setData(model->index(position), ListText(list.Text(position), list.Encoding()));
    }
    MirrorSelection(list, widget);
}

void MirrorSelection(const ui::DropDownList& list, QWidget* widget) {
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo) {
        return;
    }
    const QSignalBlocker blocker(combo);
    const int32_t selection = list.GetCurSel();
    combo->setCurrentIndex(selection == ui::ListError ? -1 : selection);
    if (auto* dropDown = dynamic_cast<DropDownCombo*>(combo)) {
        dropDown->UpdateCutNameTip();
    }
}

void MirrorAccessibility(const ui::Control& control, QWidget* widget) {
    // Without a name of its own a control is announced by its caption, as Qt does by default.
    widget->setAccessibleName(DisplayText(control.AccessibleName()));
    widget->setAccessibleDescription(DisplayText(control.AccessibleDescription()));
}

void MirrorState(const ui::Control& control, QWidget* widget) {
    widget->setEnabled(control.IsEnabled());
    widget->setHidden(!control.IsVisible());
    if (control.Kind() == ControlKind::Icon) {
        auto* label = qobject_cast<QLabel*>(widget);
        const QImage image = ToImage(static_cast<const ui::IconControl&>(control).Image());
        if (label && image.isNull()) {
            label->setPixmap(QPixmap());
        } else if (label) {
            label->setPixmap(QPixmap::fromImage(image));
            label->resize(image.size());  // an icon control takes the size of its image
        }
    }
}

int32_t ControlIdOf(const QWidget* widget) {
    const QVariant id = widget ? widget->property(kControlIdProperty) : QVariant();
    return id.isValid() ? id.toInt() : ui::IdStatic;
}

}  // namespace platform::ui::qt
