/*
 * Registers one handler per notification kind over the id range, and overrides the hooks so that
 * each records its call before passing it to Dialog.
 */
#include "tests/support/RecordingDialog.h"

namespace test_support {

RecordingDialog::RecordingDialog(platform::ui::DialogTemplate source, int32_t firstId, int32_t lastId)
    : Dialog(std::move(source)) {
    using platform::ui::Notification;
    for (Notification n :
         {Notification::Clicked, Notification::SelectionChanged, Notification::TextChanged}) {
        // `n` is captured by value because the handler outlives the loop; it is how the handler
        // knows which kind it was registered for.
        Commands().OnRange(firstId, lastId, n, [this, n](int32_t id) {
            events.push_back(Event{id, n});
            // The event is already in `events` here, so the callback can look at it. Calling an
            // empty std::function would throw.
            if (alsoDo) {
                alsoDo(Event{id, n});
            }
        });
    }
}

bool RecordingDialog::OnInitDialog() {
    ++initCalls;
    return Dialog::OnInitDialog();
}

void RecordingDialog::OnOK() {
    ++okCalls;
    Dialog::OnOK();
}

void RecordingDialog::OnCancel() {
    ++cancelCalls;
    Dialog::OnCancel();
}

void RecordingDialog::OnSysCommand(uint32_t command, int32_t param) {
    sysCommands.push_back({command, param});
    Dialog::OnSysCommand(command, param);
}

std::vector<uint32_t> RecordingDialog::SysCommandIds() const {
    std::vector<uint32_t> ids;
    for (const auto& [command, param] : sysCommands) {
        ids.push_back(command);
    }
    return ids;
}

}  // namespace test_support
