/*
 * Stands in for the user whenever the program asks something modally. Each question, file or
 * folder request is recorded and then takes the front entry of its own queue; an empty queue leads
 * to Fail and a cancelled request. Requests are answered at once, so a test must queue its answers
 * before the action that asks. RunModal drives a whole dialog through a Scenario and passes to
 * RunNested when one is already live.
 */
#include "platform/ui/headless/HeadlessServices.h"

#include <utility>

#include "platform/ui/Dialog.h"
#include "platform/ui/Ids.h"
#include "platform/ui/headless/Scenario.h"

namespace platform::ui::headless {
namespace {

std::vector<std::string> ControlTexts(const Dialog& dialog) {
    std::vector<std::string> texts;
    for (const auto& control : dialog.Controls()) {
        texts.push_back(control->WindowText());
    }
    return texts;
}

}  // namespace

HeadlessServices::HeadlessServices(FailureHandler onFailure) : onFailure_(std::move(onFailure)) {}

void HeadlessServices::QueueAnswer(int32_t answer) {
    answers_.push_back(answer);
}

void HeadlessServices::QueueFileChoice(std::optional<std::string> path) {
    // A queued nullopt is a planned cancellation and reports nothing, while an empty queue cancels
    // and reports a failure.
    fileChoices_.push_back(std::move(path));
}

void HeadlessServices::QueueFolderChoice(std::optional<std::string> folder) {
    folderChoices_.push_back(std::move(folder));
}

void HeadlessServices::QueueDialogScript(DialogScript script) {
    dialogScripts_.push_back(std::move(script));
}

void HeadlessServices::SetMainScript(DialogScript script) {
    mainScript_ = std::move(script);
}

void HeadlessServices::Fail(const std::string& message) {
    // With a handler set, failures_ stays empty.
    if (onFailure_) {
        onFailure_(message);
    } else {
        failures_.push_back(message);
    }
}

int32_t HeadlessServices::MessageBox(const MessageBoxRequest& request) {
    questions_.push_back(request);
    if (answers_.empty()) {
        Fail("unexpected question \"" + request.text + "\" (caption \"" + request.caption + "\")");
        return IdCancel;
    }
    int32_t answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<std::string> HeadlessServices::RunFileDialog(const FileDialogRequest& request) {
    fileDialogs_.push_back(request);
    if (fileChoices_.empty()) {
        Fail("unexpected file dialog \"" + request.title + "\"");
        return std::nullopt;
    }
    std::optional<std::string> choice = std::move(fileChoices_.front());
    fileChoices_.pop_front();
    // A path longer than the room the program gave fails the dialog, as a real one does.
    if (choice && request.maxPathLength != 0 && choice->size() > request.maxPathLength) {
        // A path of exactly maxPathLength bytes still passes: with a limit of 10, ten bytes are
        // returned and eleven cancel. The choice is used up either way, and a limit of 0 switches
        // the check off.
        return std::nullopt;
    }
    return choice;
}

std::optional<std::string> HeadlessServices::RunFolderDialog(const FolderDialogRequest& request) {
    folderDialogs_.push_back(request);
    if (folderChoices_.empty()) {
        Fail("unexpected folder dialog \"" + request.title + "\"");
        return std::nullopt;
    }
    std::optional<std::string> choice = std::move(folderChoices_.front());
    folderChoices_.pop_front();
    return choice;
}

int32_t HeadlessServices::RunModal(Dialog& dialog) {
    if (live_ != nullptr) {
        return RunNested(dialog);
    }
    // Set before Start, so that a dialog opened from the init hook already counts as nested.
    live_ = &dialog;
    Scenario scenario(*this, dialog);
    scenario.Start();
    if (mainScript_) {
        // Moved out and cleared before the call, so a later main run does not repeat it; a
        // moved-from std::function is not guaranteed to be empty.
        DialogScript script = std::move(mainScript_);
        mainScript_ = nullptr;
        script(scenario);
    }
    live_ = nullptr;
    return dialog.Result().value_or(-1);
}

int32_t HeadlessServices::RunNested(Dialog& dialog) {
    Dialog* outer = live_;
    live_ = &dialog;
    Scenario scenario(*this, dialog);
    scenario.Start();
    if (!dialogScripts_.empty()) {
        DialogScript script = std::move(dialogScripts_.front());
        dialogScripts_.pop_front();
        script(scenario);
    } else if (!dialog.HasEnded()) {
        dialog.PressEnter();
    }
    // The result is dereferenced below, so a dialog still open after its script or Enter is ended
    // here.
    if (!dialog.HasEnded()) {
        dialog.EndDialog(IdCancel);
    }
    live_ = outer;
    int32_t result = *dialog.Result();
    // Recorded when the run is over, so if this dialog opened another, the inner run comes first
    // in ModalRuns().
    modalRuns_.push_back(ModalRun{dialog.TemplateId(), dialog.WindowText(), ControlTexts(dialog), result});
    return result;
}

void HeadlessServices::AddRecentDocument(const std::string& path, const std::string& mimeType) {
    recentDocuments_.push_back(path + " " + mimeType);
}

}  // namespace platform::ui::headless
