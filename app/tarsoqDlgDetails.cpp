// The Details command (Ctrl+D, the system menu): the long map name and the description in a dialog of
// their own (app/DetailsDialog.h). OK applies what changed as one edit, which Undo takes back; Cancel, or
// OK with nothing changed, changes nothing.

#include <string>
#include <vector>

#include "app/DetailsDialog.h"
#include "app/tarsoqDlg.h"

namespace app {
namespace {

// The description as a text: its bytes up to the first zero, which Save writes.
std::string DescriptionText(const std::optional<std::vector<uint8_t>>& description) {
    if (!description) {
        return "";
    }
    std::string text(description->begin(), description->end());
    return text.substr(0, text.find('\0'));
}

// Line breaks as the field shows them: one "\n" each. A file made on another system may break its lines
// with "\r\n"; ShownLines and StoredLines go there and back.
std::string ShownLines(const std::string& text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        shown += text[i];
    }
    return shown;
}

std::string StoredLines(const std::string& shown, bool crLf) {
    if (!crLf) {
        return shown;
    }
    std::string stored;
    for (char c : shown) {
        if (c == '\n') {
            stored += '\r';
        }
        stored += c;
    }
    return stored;
}

}  // namespace

void MissionUtilityDialog::OnDetails() {
    const std::string oldDescription = DescriptionText(description);
    const bool crLf = oldDescription.find("\r\n") != std::string::npos;
    const std::string shownDescription = ShownLines(oldDescription);
    DetailsDialog details(longMapName.value_or(""), shownDescription);
    if (Services().RunModal(details) != platform::ui::IdOk) {
        return;
    }
    const bool mapNameChanged = details.LongMapName() != longMapName.value_or("");
    const bool descriptionChanged = details.Description() != shownDescription;
    if (!mapNameChanged && !descriptionChanged) {
        return;  // nothing edited: the bytes the file holds stay as they are
    }
    if (mapNameChanged) {
        longMapName = details.LongMapName();
    }
    if (descriptionChanged) {
        const std::string text = StoredLines(details.Description(), crLf);
        std::vector<uint8_t> bytes(text.begin(), text.end());
        bytes.push_back(0);
        description = std::move(bytes);
    }
    MarkUnsaved();
    RecordEdit(EditKind::Details, id::DetailsCommand);
}

}  // namespace app
