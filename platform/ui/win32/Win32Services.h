#pragma once

// Win32Services: the dialog library's services on the native Windows controls. Questions are message boxes
// or task dialogs (MessageBoxes.h), file dialogs the common file dialogs, the folder dialog the shell's
// folder browser, and RunModal runs a DialogWindow built from the dialog's template.
// Every box and dialog opens over the dialog window that runs at that moment, so a nested dialog (the About
// box) is modal to the main one. Construct once per process, before any window: it enables the current
// common controls.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Services.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

class DialogWindow;

class Win32Services : public ui::Services {
  public:
    Win32Services();

    int32_t MessageBox(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request) override;
    std::optional<std::string> RunFolderDialog(const ui::FolderDialogRequest& request) override;
    int32_t RunModal(ui::Dialog& dialog) override;
    // The shell's recent documents (the jump list of the program, Explorer's Recent).
    void AddRecentDocument(const std::string& path, const std::string& mimeType) override;

    // The window of the innermost modal run, or null between runs.
    DialogWindow* ActiveWindow() const { return running_.empty() ? nullptr : running_.back(); }

  private:
    HWND OwnerWindow() const;

    std::vector<DialogWindow*> running_;
};

}  // namespace platform::ui::win32
