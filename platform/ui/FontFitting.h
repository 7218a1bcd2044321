#pragma once

// FontFitting: the choice of a dialog's point size on a screen too small for it, the same on every backend.
// A backend measures the window it would make from the template at a point size (with its own fonts and
// frames, against the room of the screen it opens on); the steps down from the template's size are these.

#include <functional>

namespace platform::ui {

// The smallest point size a dialog is laid out at: below it the texts are no longer legible, so a window
// that does not fit even at this size keeps it and scrolls.
inline constexpr int kSmallestPointSize = 5;

// The largest point size from `preferred` down to kSmallestPointSize at which `fits` holds, tried one
// point at a time from the largest; kSmallestPointSize when none larger fits (whether that one fits is the
// caller's to ask), and `preferred` itself when it is no larger than that.
int FittingPointSize(int preferred, const std::function<bool(int pointSize)>& fits);

}  // namespace platform::ui
