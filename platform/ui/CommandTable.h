#pragma once

// CommandTable: what a dialog does with its controls' notifications. Each entry routes one notification from
// a control id, or from any id of a range, to a handler that receives the id. A notification with no entry
// does nothing; when several entries match, the first one added runs.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/Ids.h"

namespace platform::ui {

struct CommandEntry {
    int32_t firstId = 0;
    int32_t lastId = 0;  // inclusive; equal to firstId for a single control
    Notification notification = Notification::Clicked;
    std::function<void(int32_t id)> handler;
};

class CommandTable {
  public:
    // Routes `notification` from control `id`.
    CommandTable& On(int32_t id, Notification notification, std::function<void(int32_t id)> handler);
    // Routes `notification` from every control id in firstId..lastId (inclusive).
    CommandTable& OnRange(int32_t firstId, int32_t lastId, Notification notification,
                          std::function<void(int32_t id)> handler);

    // The handler for (id, notification), or null.
    const CommandEntry* Find(int32_t id, Notification notification) const;
    const std::vector<CommandEntry>& Entries() const { return entries_; }

  private:
    std::vector<CommandEntry> entries_;
};

}  // namespace platform::ui
