#pragma once

// The system menu as a popup. The window manager's own window menu cannot be extended from here, so a dialog
// window shows its own: the platform's "Close" first, then the items the program appended to the dialog's
// system menu, separators included. Each action carries the system command it stands for.

#include <cstdint>
#include <optional>

#include <QMenu>

namespace platform::ui {
class SystemMenu;
}

namespace platform::ui::qt {

// Fills `menu` (emptied first) with "&Close" and the items of `added`, which may be null.
void FillSystemMenu(QMenu& menu, const ui::SystemMenu* added);

// The system command an action of such a menu stands for; nullopt for a separator or a foreign action.
std::optional<uint32_t> SystemCommandOf(const QAction* action);

}  // namespace platform::ui::qt
