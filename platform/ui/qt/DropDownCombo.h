#pragma once

// The widget of a sorted drop-down list: a non-editable QComboBox over a QStringListModel.
// - Its open list is at least as wide as its longest name, and a closed field whose name is cut off shows
//   the whole name as its tooltip.
// - Its size hint is that of a field for one character and an icon, whatever the list holds: the window
//   places the widget from the template, and measuring thousands of names for a hint would only cost. (Qt
//   gives that hint under the AdjustToMinimumContentsLengthWithIcon policy, but setting the policy builds
//   the open list's view, its scroll bars and a timer in every list while the window is built.)
// - The open list's view is set up when it first opens, for the same reason.
// - In a window that lets it (WindowBackdrop.h) it is repainted alone, over the window's backdrop.

#include <QComboBox>
#include <QHash>
#include <QSize>
#include <QString>

namespace platform::ui::qt {

class DropDownCombo : public QComboBox {
  public:
    // `scrollBar` is the open list's vertical scroll bar policy.
    DropDownCombo(Qt::ScrollBarPolicy scrollBar, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

    // Sets or clears the tooltip after the shown name or the widget's size may have changed.
    void UpdateCutNameTip();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QSize FieldSizeHint() const;
    void SetUpOpenList();
    int NameWidth(const QString& name);
    int FieldWidth();

    Qt::ScrollBarPolicy scrollBar_;
    bool openListSetUp_ = false;
    mutable QSize sizeHint_;  // for the present font and style
    // A name's width in the widget's font, measured once: showing a side again selects the same names,
    // and measuring shapes the text.
    QHash<QString, int> nameWidths_;
    QSize fieldSize_;  // the widget size fieldWidth_ was taken at
    int fieldWidth_ = 0;
};

}  // namespace platform::ui::qt
