#pragma once

// DialogWindow: the Qt window of one ui::Dialog. It builds a widget for every control of the dialog's
// template (in template order, which is also the keyboard order), mirrors the dialog through the DialogPeer
// interface and hands the user's input to the dialog:
// - Enter goes to Dialog::PressEnter (the focused push button is clicked, else the default button, else the
//   accept hook), Escape to Dialog::PressEscape and the close box to Dialog::CloseBox; QDialog's own accept
//   and reject never end the window, only EndDialog does;
// - the system menu (the platform's "Close" and the items the program appended) opens with Alt+Space and
//   with a right click on the window's free area, and choosing an item sends OnSysCommand(id, 0);
// - the dialog's accelerators are window shortcuts (Dialog::PressAccelerator); local files dropped on a
//   window that accepts files go to Dialog::DropFiles;
// - Tab and Shift+Tab go to Dialog::PressTab, the arrow keys on a radio button to Dialog::PressArrow, so
//   that the keyboard order and the radio groups of one tab stop are the dialog's own; a label's mnemonic
//   focuses its buddy;
// - focus changes are reported to the dialog, and the program's focus changes are shown, with a FocusRing
//   around the focused control;
// - a window that would not fit the screen's available area is laid out with a smaller font until it does
//   (FittingPointSize), and one that does not fit even at the smallest font scrolls (WindowScroller), the
//   focused control always brought into view;
// - the minimised state and client size are reported, and OnPaint paints through a Painter on the window.
// The window refers to the dialog, which must outlive it; the peer is detached when the window goes.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QDialog>

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogPeer.h"
#include "platform/ui/FontFitting.h"
#include "platform/ui/qt/DialogUnits.h"
#include "platform/ui/qt/WindowBackdrop.h"

class QMenu;

namespace platform::ui::qt {
class FocusRing;
class WindowScroller;
}  // namespace platform::ui::qt

namespace platform::ui::qt {

class DialogWindow : public QDialog, public WindowBackdrop, private ui::DialogPeer {
  public:
    explicit DialogWindow(ui::Dialog& dialog, QWidget* parent = nullptr);
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Runs the dialog's init hook once (Dialog::Start) and shows the focus it chose. Call before showing.
    void Begin();
    // Begin, then the modal loop until EndDialog; returns EndDialog's result (IdCancel if the loop ended
    // without one). A dialog that ends inside its init hook is never shown.
    int32_t RunModal();

    ui::Dialog& TheDialog() const { return dialog_; }
    const DialogUnits& Units() const { return units_; }
    // The widget of the first control with `id`, or of `control`; null when there is none.
    QWidget* WidgetOf(int32_t id) const;
    QWidget* WidgetOf(const ui::Control& control) const;

    // Opens the system menu at `globalPosition` and sends the command chosen, if any.
    void ShowSystemMenu(const QPoint& globalPosition);

    // The window's background, OnPaint's drawing and the group boxes' frames (WindowBackdrop).
    void PaintBackdrop(QPainter& painter, const QRegion& area) const override;

    // Whatever would reject the window (QDialog's own Escape handling among it) runs the cancel hook.
    void reject() override;

    // The ring around the focused control.
    const FocusRing& Ring() const { return *ring_; }
    // The scroll bars of a window too large for its screen, or null.
    const WindowScroller* Scroller() const { return scroller_.get(); }

    // The largest point size, from `preferred` down, at which a window of the template's size in dialog
    // units fits within `available` (with `frame` more for the window manager's frame); never below
    // kSmallestPointSize (the steps of ui::FittingPointSize, as on every backend).
    static int FittingPointSize(const ui::DialogTemplate& source, int preferred, const QSize& available,
                                const QSize& frame);
    static constexpr int kSmallestPointSize = ui::kSmallestPointSize;
    // The room a window manager's frame and title bar take around a window's client area, as a guess made
    // before the window is shown (the frame is known only then).
    static QSize FrameAllowance() { return QSize(16, 48); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    // OnPaint's drawing and the group boxes' frames over `area`.
    void PaintOwnDrawing(QPainter& painter, const QRegion& area) const;
    void ApplyWindowStyle();
    void ShowFocus(ui::Control* control);
    void TrackFocus(QWidget* now);
    bool IsOnFreeArea(const QPoint& position) const;

    // ---- DialogPeer ----
    void TextChanged(ui::Control& control) override;
    void CheckChanged(ui::Control& control) override;
    void ListReset(ui::DropDownList& list) override;
    void ListInserted(ui::DropDownList& list, int32_t position) override;
    void SelectionChanged(ui::DropDownList& list) override;
    void StateChanged(ui::Control& control) override;
    void AccessibilityChanged(ui::Control& control) override;
    void WindowTextChanged(ui::Dialog& dialog) override;
    void IconChanged(ui::Dialog& dialog, ui::IconSize size) override;
    void FocusChanged(ui::Dialog& dialog, ui::Control* control) override;
    void DialogEnded(ui::Dialog& dialog, int32_t result) override;

    ui::Dialog& dialog_;
    DialogUnits units_;
    std::unordered_map<const ui::Control*, QWidget*> widgets_;
    std::unordered_map<const QWidget*, ui::Control*> controls_;
    std::vector<QWidget*> frames_;  // the group boxes' widgets
    QMetaObject::Connection focusTracking_;
    bool showingFocus_ = false;
    FocusRing* ring_ = nullptr;
    // Only for a window that does not fit the screen even at the smallest font.
    std::unique_ptr<WindowScroller> scroller_;
};

}  // namespace platform::ui::qt
