#pragma once

// HeadlessServices: the services of the test backend. Questions, file dialogs and folder dialogs are answered
// from queues the test fills beforehand; each request is recorded so the test can check its text, caption,
// title, filter, directory, extension and options. A question or file dialog with no answer queued is a
// failure: the failure handler hears of it (a GoogleTest test passes one that calls ADD_FAILURE; without one
// the message is kept in Failures()), the question is answered IdCancel and the file dialog is cancelled.
//
// Modal runs: the first RunModal while no dialog is live is the main run: the dialog becomes live, Start runs
// its init hook, the main script (if one was set) acts on it through a Scenario, and the run returns the
// dialog's result, or -1 if the dialog has not ended. A RunModal while a dialog is live (the program runs a
// dialog from inside a command) is a nested run: it is recorded, the dialog is started, the next queued
// dialog script acts on it or else Enter is pressed, and the run returns the result (IdCancel if it never
// ended). A Scenario may also make a dialog live itself (Scenario::Start) and act on it step by step.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Services.h"

namespace platform::ui {
class Dialog;
}

namespace platform::ui::headless {

class Scenario;

// One dialog run modally while another was live.
struct ModalRun {
    int32_t templateId = 0;
    std::string caption;
    std::vector<std::string>
        controlTexts;  // the window texts of its controls in template order, when it ended
    int32_t result = 0;
};

class HeadlessServices : public Services {
  public:
    using FailureHandler = std::function<void(const std::string& message)>;
    using DialogScript = std::function<void(Scenario&)>;

    explicit HeadlessServices(FailureHandler onFailure = {});

    // ---- answers the test gives beforehand ----
    void QueueAnswer(int32_t answer);                           // IdYes, IdNo, IdCancel or IdOk
    void QueueFileChoice(std::optional<std::string> path);      // nullopt: the user cancels
    void QueueFolderChoice(std::optional<std::string> folder);  // nullopt: the user cancels
    void QueueDialogScript(DialogScript script);                // acts on the next nested dialog
    void SetMainScript(DialogScript script);                    // acts on the main run's dialog

    std::size_t PendingAnswers() const { return answers_.size(); }
    std::size_t PendingFileChoices() const { return fileChoices_.size(); }
    std::size_t PendingFolderChoices() const { return folderChoices_.size(); }
    std::size_t PendingDialogScripts() const { return dialogScripts_.size(); }

    // ---- what the program asked ----
    const std::vector<MessageBoxRequest>& Questions() const { return questions_; }
    const std::vector<FileDialogRequest>& FileDialogs() const { return fileDialogs_; }
    const std::vector<FolderDialogRequest>& FolderDialogs() const { return folderDialogs_; }
    const std::vector<ModalRun>& ModalRuns() const { return modalRuns_; }
    // The documents the program put on the desktop's recently used list, in order.
    const std::vector<std::string>& RecentDocuments() const { return recentDocuments_; }
    const std::vector<std::string>& Failures() const { return failures_; }

    // ---- Services ----
    int32_t MessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> RunFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> RunFolderDialog(const FolderDialogRequest& request) override;
    int32_t RunModal(Dialog& dialog) override;
    void AddRecentDocument(const std::string& path, const std::string& mimeType) override;

    // The dialog the scenario acts on, or null. Scenario::Start sets it.
    Dialog* LiveDialog() const { return live_; }
    void SetLiveDialog(Dialog* dialog) { live_ = dialog; }

    // Reports a failure of the test's script (an unexpected request, a control that is not there).
    void Fail(const std::string& message);

  private:
    int32_t RunNested(Dialog& dialog);

    FailureHandler onFailure_;
    std::deque<int32_t> answers_;
    std::deque<std::optional<std::string>> fileChoices_;
    std::deque<std::optional<std::string>> folderChoices_;
    std::deque<DialogScript> dialogScripts_;
    DialogScript mainScript_;
    std::vector<MessageBoxRequest> questions_;
    std::vector<FileDialogRequest> fileDialogs_;
    std::vector<FolderDialogRequest> folderDialogs_;
    std::vector<ModalRun> modalRuns_;
    std::vector<std::string> recentDocuments_;
    std::vector<std::string> failures_;
    Dialog* live_ = nullptr;
};

}  // namespace platform::ui::headless
