#pragma once

// FocusRing: a frame drawn around the control that has the keyboard focus, over its neighbours, so that
// the focus is plain to see in every state: on a pressed type button (which takes the selection colour), on
// a list, a field or a push button, at any scale and in any style. The style's own focus hint (a dotted
// line or a faint glow inside the widget) is easy to lose among 48 small buttons.
//
// The ring is a child of the window, above every control, and takes no input: clicks pass through it.

#include <QPointer>
#include <QWidget>

namespace platform::ui::qt {

class FocusRing : public QWidget {
  public:
    explicit FocusRing(QWidget* window);

    // Surrounds `target` (a child of the same window), or hides when it is null.
    void Follow(QWidget* target);
    QWidget* Target() const { return target_; }

    // How far the ring reaches outside its control, in pixels.
    static constexpr int kReach = 3;
    // The colour of the ring's outer stroke.
    static QColor RingColour(const QPalette& palette);

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Place();

    QPointer<QWidget> target_;
};

}  // namespace platform::ui::qt
