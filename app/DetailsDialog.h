#pragma once

// The Details dialog (template 103): the mission's long map name and its description, the two values every
// mission file holds that the main window has no room for. OK ends it with IdOk and leaves the texts in its
// fields for the editor to take; Cancel and Escape end it with IdCancel.
//
// The fields take what Save can write back and Open read whole: the long map name as the other text
// fields (no double quote or line break, at most the room its key line leaves), the description any text
// without a zero byte (packet 1 ends its text at the first one), of at most kDescriptionRoom characters.

#include <cstddef>
#include <string>

#include "platform/ui/Dialog.h"

namespace app {

class DetailsDialog : public platform::ui::Dialog {
  public:
    static constexpr int32_t kLongMapNameField = 1401;
    static constexpr int32_t kDescriptionField = 1402;
    // A description of more is no mission briefing; the container would hold far more (half a gigabyte).
    static constexpr std::size_t kDescriptionRoom = 65535;

    DetailsDialog(std::string longMapName, std::string description);

    std::string LongMapName() const;
    std::string Description() const;

    bool OnInitDialog() override;

  private:
    std::string longMapName_;
    std::string description_;
};

platform::ui::DialogTemplate DetailsTemplate();

}  // namespace app
