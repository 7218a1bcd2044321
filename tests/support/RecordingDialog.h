#pragma once

// A dialog for the dialog library's tests, on either backend: it records every notification that the
// controls of a range of ids send, and counts the hooks (initialisation, OK, cancel, system commands), each
// hook then doing what the library's own does.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Dialog.h"
#include "tests/support/DialogTemplates.h"

namespace test_support {

class RecordingDialog : public platform::ui::Dialog {
  public:
    // Routes the notifications of the controls with ids from `firstId` to `lastId` to `events`; ids outside
    // (the OK and cancel ids, 1 and 2, by default) keep the library's own handling.
    explicit RecordingDialog(platform::ui::DialogTemplate source, int32_t firstId = 3,
                             int32_t lastId = 99999);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnSysCommand(uint32_t command, int32_t param) override;

    // The commands of `sysCommands` without their parameters.
    std::vector<uint32_t> SysCommandIds() const;

    std::vector<Event> events;
    std::function<void(Event)> alsoDo;  // runs after each recorded notification
    std::vector<std::pair<uint32_t, int32_t>> sysCommands;
    int initCalls = 0;
    int okCalls = 0;
    int cancelCalls = 0;
};

}  // namespace test_support
