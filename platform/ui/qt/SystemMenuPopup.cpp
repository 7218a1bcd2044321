/*
 * Builds a popup from Close and the program's own items, storing each command id in a dynamic
 * property of its action, from which SystemCommandOf reads it back.
 */
#include "platform/ui/qt/SystemMenuPopup.h"

#include <QAction>
#include <QVariant>

#include "platform/ui/Ids.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/qt/QtText.h"

namespace platform::ui::qt {
namespace {

constexpr char kCommandProperty[] = "systemCommand";

void AddCommand(QMenu& menu, const QString& text, uint32_t command) {
    QAction* action = menu.addAction(text);
    action->setProperty(kCommandProperty, QVariant::fromValue(command));
}

}  // namespace

void FillSystemMenu(QMenu& menu, const ui::SystemMenu* added) {
    // Clearing deletes the actions the menu owns, so refilling it leaves no duplicates, and action
    // pointers from an earlier fill must not be kept.
    menu.clear();
    AddCommand(menu, QStringLiteral("&Close"), ui::SysCommandClose);
    if (!added) {
        return;
    }
    for (const ui::SystemMenuItem& item : added->Items()) {
        if (item.separator) {
            menu.addSeparator();
        } else {
            // Menus here mark the mnemonic with '&' as the item texts do.
            AddCommand(menu, DisplayText(item.text), item.id);
        }
    }
}

std::optional<uint32_t> SystemCommandOf(const QAction* action) {
    if (!action || action->isSeparator()) {
        return std::nullopt;
    }
    const QVariant command = action->property(kCommandProperty);
    // An action without the property gives an invalid QVariant, which tells a foreign action from
    // a command whose id is 0.
    if (!command.isValid()) {
        return std::nullopt;
    }
    return command.value<uint32_t>();
}

}  // namespace platform::ui::qt
