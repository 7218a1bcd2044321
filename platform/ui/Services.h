#pragma once

// Services: the modal interactions a program asks of the platform: the question box, the open and save file
// dialogs, the folder dialog, and the modal run of a dialog. The Qt backend shows real ones; the headless
// backend answers from queues a test filled.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::ui {

class Dialog;

// Ok: one "OK" button; YesNoCancel: Yes, No and Cancel; Choices: the buttons the request's choices name.
enum class MessageButtons { Ok, YesNoCancel, Choices };
enum class MessageIcon { None, Question, Warning };

struct MessageBoxRequest {
    MessageBoxRequest() = default;
    // The plain box: a text, a caption, its buttons and icon (the form most callers write in braces).
    MessageBoxRequest(std::string boxText, std::string boxCaption,
                      MessageButtons boxButtons = MessageButtons::Ok, MessageIcon boxIcon = MessageIcon::None)
        : text(std::move(boxText)), caption(std::move(boxCaption)), buttons(boxButtons), icon(boxIcon) {}

    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    // What a curious reader may look at and the plain text leaves out (a status code, its name, a full
    // path): shown apart from the text, behind a "Show Details" button or on lines of their own. Empty: none.
    std::string details;
    // For MessageButtons::Choices: the buttons' texts in their order ("Choose Game Folder…", "Save Anyway",
    // "Cancel"); the answer is the index of the button chosen. Enter chooses defaultChoice; Escape and
    // closing the box choose escapeChoice.
    std::vector<std::string> choices;
    std::size_t defaultChoice = 0;
    std::size_t escapeChoice = 0;
};

enum class FileDialogMode { Open, Save };

// Option flags of a file dialog; combine with |.
namespace FileDialogOption {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t FileMustExist = 1u << 0;    // open: only an existing file can be chosen
inline constexpr uint32_t OverwritePrompt = 1u << 1;  // save: ask before an existing file is replaced
inline constexpr uint32_t HideReadOnly = 1u << 2;     // no "open read-only" check box
inline constexpr uint32_t NoChangeDir = 1u << 3;      // the process's current directory stays as it was
}  // namespace FileDialogOption

struct FileFilter {
    std::string description;  // "Velkora Multiplayer Data Files (*.mpk)"
    std::string pattern;      // "*.mpk"; several patterns are separated by ';'
};

struct FileDialogRequest {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;
    std::vector<FileFilter> filters;
    std::size_t selectedFilter = 0;  // index into filters
    std::string fileName;            // initial file name; usually empty
    // Initial directory, relative to the current directory or absolute; a backslash separates directories
    // as well as a slash (".\data\savegame").
    std::string initialDirectory;
    std::string defaultExtension;  // without the dot, appended when the chosen name has no extension
    uint32_t options = FileDialogOption::None;
    // Room for the chosen path in characters; a longer path makes the dialog fail (no path). 0: no limit.
    std::size_t maxPathLength = 0;
};

// The folder dialog: the user picks an existing folder.
struct FolderDialogRequest {
    std::string title;
    // Where the dialog starts, absolute or relative to the current directory; empty: the current directory.
    std::string initialDirectory;
};

class Services {
  public:
    virtual ~Services() = default;

    // Shows a question or message and returns the button chosen: IdYes, IdNo or IdCancel for YesNoCancel
    // (closing the box answers IdCancel), IdOk for Ok, the index of the choice for Choices.
    virtual int32_t MessageBox(const MessageBoxRequest& request) = 0;
    // Shows a file dialog and returns the chosen path, or nullopt when the user cancelled or the dialog
    // failed.
    virtual std::optional<std::string> RunFileDialog(const FileDialogRequest& request) = 0;
    // Shows the platform's folder dialog and returns the chosen folder's absolute path, or nullopt when the
    // user cancelled or the dialog failed.
    virtual std::optional<std::string> RunFolderDialog(const FolderDialogRequest& request) = 0;
    // Runs `dialog` modally: creates its window, calls Start, and returns the result given to EndDialog.
    virtual int32_t RunModal(Dialog& dialog) = 0;
    // Puts the document at `path` (absolute, of the MIME type `mimeType`) on the desktop's list of recently
    // used files, where the platform keeps one (the freedesktop.org bookmark file on Linux, the shell's
    // recent documents on Windows). Best effort: a list that cannot be written is left as it was. By
    // default nothing.
    virtual void AddRecentDocument(const std::string& path, const std::string& mimeType) {
        (void)path;  // the platform keeps no list
        (void)mimeType;
    }
};

}  // namespace platform::ui
