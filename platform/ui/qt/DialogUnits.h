#pragma once

// Dialog units to pixels. A template gives positions and sizes in dialog units: a quarter of the dialog
// font's average character width horizontally and an eighth of its character height vertically, so a layout
// keeps its proportions with whatever font the machine has.

#include <QFont>
#include <QRect>

namespace ui::qt {

class DialogUnits {
  public:
    // The base units of `font`: the average width of the 52 letters, rounded, and the line height.
    explicit DialogUnits(const QFont& font);
    // Given base units directly (tests and callers that measured them already); both must be positive.
    DialogUnits(int baseX, int baseY);

    int BaseX() const { return baseX_; }
    int BaseY() const { return baseY_; }

    // Pixels of a horizontal and a vertical dialog-unit coordinate, rounded to the nearest pixel.
    int X(int units) const;
    int Y(int units) const;

    // The pixel rectangle of a control at (x, y) with size (width, height) in dialog units. The edges are
    // converted one by one, so controls that touch in dialog units touch in pixels too.
    QRect Rect(int x, int y, int width, int height) const;

  private:
    int baseX_;
    int baseY_;
};

// The dialog font: the system's sans serif at the template's point size (8 when the template gives none).
// The template's font name is a preference only; the machine's sans serif always stands in for it.
QFont DialogFont(int pointSize);

// The point size a dialog's font takes on this desktop: the template's point size stands for a share of
// 8 points, and 8 points for the desktop's default font size, so the dialogs grow with the user's font
// setting. Without a desktop font size (no application yet) the template's size stands, 8 when it gives
// none.
int DialogPointSize(int templatePointSize);

}  // namespace ui::qt
