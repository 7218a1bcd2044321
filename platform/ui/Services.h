#pragma once

// Services: the modal interactions a program asks of the platform: the question box, the open and save file
// dialogs, and the modal run of a dialog. The Qt backend shows real ones; the headless backend answers from
// queues a test filled.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class Dialog;

enum class MessageButtons { Ok, YesNoCancel };
enum class MessageIcon { None, Question, Warning };

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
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

class Services {
  public:
    virtual ~Services() = default;

    // Shows a question or message and returns the button chosen: IdYes, IdNo or IdCancel for YesNoCancel
    // (closing the box answers IdCancel), IdOk for Ok.
    virtual int32_t MessageBox(const MessageBoxRequest& request) = 0;
    // Shows a file dialog and returns the chosen path, or nullopt when the user cancelled or the dialog
    // failed.
    virtual std::optional<std::string> RunFileDialog(const FileDialogRequest& request) = 0;
    // Runs `dialog` modally: creates its window, calls Start, and returns the result given to EndDialog.
    virtual int32_t RunModal(Dialog& dialog) = 0;
};

}  // namespace ui
