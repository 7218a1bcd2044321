#pragma once

// The group box of the dialog's native form: a frame beside the controls it encloses (not their parent),
// with its caption on the frame's top line.
//
// The widget, a QGroupBox whose title() is the caption, covers only the strip of the caption's height along
// its top (its mask); the window draws the frame's lines below that strip as part of its own background
// (PaintGroupBoxFrames). A new caption then repaints that strip alone: QGroupBox::setTitle repaints the whole
// widget, and over a widget the size of the frame the window would repaint every control inside it. In a
// window that lets it (WindowBackdrop.h) the strip is repainted alone, over the window's backdrop, which
// holds the frame's top line.

#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <vector>

namespace platform::ui::qt {

// A new group box widget, a child of `parent` (the window it lies on).
QWidget* CreateGroupBoxWidget(QWidget* parent);

// Draws the frames of the visible group boxes among `frames` (widgets made by CreateGroupBoxWidget, children
// of the window `painter` paints on) where they meet `area`, in window coordinates.
void PaintGroupBoxFrames(QPainter& painter, const std::vector<QWidget*>& frames, const QRegion& area);

}  // namespace platform::ui::qt
