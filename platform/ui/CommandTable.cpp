#include "platform/ui/CommandTable.h"

#include <utility>

namespace platform::ui {

CommandTable& CommandTable::On(int32_t id, Notification notification,
                               std::function<void(int32_t id)> handler) {
    return OnRange(id, id, notification, std::move(handler));
}

CommandTable& CommandTable::OnRange(int32_t firstId, int32_t lastId, Notification notification,
                                    std::function<void(int32_t id)> handler) {
    entries_.push_back(CommandEntry{firstId, lastId, notification, std::move(handler)});
    return *this;
}

const CommandEntry* CommandTable::Find(int32_t id, Notification notification) const {
    for (const CommandEntry& entry : entries_) {
        if (entry.notification == notification && id >= entry.firstId && id <= entry.lastId) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace platform::ui
