#pragma once

// QtServices: the dialog library's services on Qt Widgets. Questions are QMessageBoxes, file and folder
// dialogs Qt's file dialogs, and RunModal runs a DialogWindow built from the dialog's template. Every box and
// dialog opens over the dialog window that runs at that moment (or else the application's active window), so
// a nested dialog (the About box) is modal to the main one. A QApplication must exist while the services are
// used.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Services.h"

class QWidget;

namespace platform::ui::qt {

class DialogWindow;

class QtServices : public ui::Services {
  public:
    int32_t MessageBox(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> RunFileDialog(const ui::FileDialogRequest& request) override;
    std::optional<std::string> RunFolderDialog(const ui::FolderDialogRequest& request) override;
    int32_t RunModal(ui::Dialog& dialog) override;
    // Adds the document to the desktop's recently used files (RecentDocuments.h).
    void AddRecentDocument(const std::string& path, const std::string& mimeType) override;

    // The window of the innermost modal run, or null between runs.
    DialogWindow* ActiveWindow() const { return running_.empty() ? nullptr : running_.back(); }

  private:
    QWidget* ParentWidget() const;

    std::vector<DialogWindow*> running_;
};

}  // namespace platform::ui::qt
