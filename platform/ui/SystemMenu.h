#pragma once

// SystemMenu: the program's additions to a dialog's system menu (the window menu with Move, Close and the
// like, which the backend provides itself). Choosing an added item sends the dialog OnSysCommand(id, 0).

#include <cstdint>
#include <string>
#include <vector>

namespace platform::ui {

class Dialog;

struct SystemMenuItem {
    bool separator = false;
    uint32_t id = 0;   // command id sent to OnSysCommand; 0 for a separator
    std::string text;  // may hold an '&' before the mnemonic letter, as in "&About tarsoq..."
    friend bool operator==(const SystemMenuItem&, const SystemMenuItem&) = default;
};

class SystemMenu {
  public:
    void AppendSeparator();
    void AppendItem(uint32_t id, std::string text);
    // Removes the items with `id` (and nothing when there is none). Removing every item of a stretch between
    // two separators leaves both separators.
    void RemoveItem(uint32_t id);
    const std::vector<SystemMenuItem>& Items() const { return items_; }

    // The item whose text equals `text`, either as stored or with its '&' mnemonic markers removed; null if
    // none.
    const SystemMenuItem* FindByText(const std::string& text) const;
    const SystemMenuItem* FindById(uint32_t id) const;

  private:
    friend class Dialog;
    std::vector<SystemMenuItem> items_;
    Dialog* owner_ = nullptr;  // told of each change so the peer can mirror the menu
};

// The text of a menu item as shown: "&About tarsoq..." -> "About tarsoq...", "&&" -> "&".
std::string WithoutMnemonics(const std::string& text);

}  // namespace platform::ui
