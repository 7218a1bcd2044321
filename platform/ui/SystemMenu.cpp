/*
 * Holds the items added to a system menu, in the order they were appended, and looks them up by id
 * or by text. Each change reaches the peer through the owning dialog, after the item list is
 * updated; without an owner or a peer the list changes silently.
 */
#include "platform/ui/SystemMenu.h"

#include <utility>

#include "platform/ui/Dialog.h"

namespace platform::ui {

void SystemMenu::AppendSeparator() {
    items_.push_back(SystemMenuItem{true, 0, {}});
    if (owner_ && owner_->Peer()) {
        owner_->Peer()->SystemMenuChanged(*owner_);
    }
}

void SystemMenu::AppendItem(uint32_t id, std::string text) {
    items_.push_back(SystemMenuItem{false, id, std::move(text)});
    if (owner_ && owner_->Peer()) {
        owner_->Peer()->SystemMenuChanged(*owner_);
    }
}

void SystemMenu::RemoveItem(uint32_t id) {
    const std::size_t before = items_.size();
    // Separators carry id 0, so the flag test keeps RemoveItem(0) from deleting them.
    std::erase_if(items_, [id](const SystemMenuItem& item) { return !item.separator && item.id == id; });
    if (items_.size() != before && owner_ && owner_->Peer()) {
        owner_->Peer()->SystemMenuChanged(*owner_);
    }
}

const SystemMenuItem* SystemMenu::FindByText(const std::string& text) const {
    for (const SystemMenuItem& item : items_) {
        if (!item.separator && (item.text == text || WithoutMnemonics(item.text) == text)) {
            // Points into the item vector, so a later append or removal can invalidate it.
            return &item;
        }
    }
    return nullptr;
}

const SystemMenuItem* SystemMenu::FindById(uint32_t id) const {
    for (const SystemMenuItem& item : items_) {
        if (!item.separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

std::string WithoutMnemonics(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone '&' at the end has nothing to mark and is kept: "A&&B&" gives "A&B&".
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;  // "&x" shows x underlined, "&&" shows one '&'
        }
        shown += text[i];
    }
    return shown;
}

}  // namespace platform::ui
