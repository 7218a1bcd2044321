// The user's input on the native controls goes through the control objects: the same notifications run
// as on every backend, and what an object refuses never shows.

#include <gtest/gtest.h>

// The system's headers below need the one that declares the Windows calls.
#include "platform/windows/WindowsApi.h"

#include <shlobj.h>

#include <cstring>

#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

using UserInput = Win32DialogTest;

// CheckRadioButton presses the first of the four buttons (1076..1079) from the program and must
// add no event, because the exact comparison at the end allows only the two clicks. Both the
// object and the native button are asked after the click, so that a state changed on one side
// alone fails.
TEST_F(UserInput, AClickOnAPushLikeRadioButtonChecksItAloneInItsGroupAndNotifiesEveryTime) {
    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId);
    Click(TypeId + 3);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(TypeId + 3));
    EXPECT_FALSE(dialog.IsDlgButtonChecked(TypeId));
    EXPECT_TRUE(NativeChecked(TypeId + 3));
    EXPECT_FALSE(NativeChecked(TypeId));
    // The other group stays as it was.
    EXPECT_FALSE(NativeChecked(LeftId));
    // A click on the button that is down leaves it down and still notifies.
    Click(TypeId + 3);
    EXPECT_TRUE(NativeChecked(TypeId + 3));
    EXPECT_EQ(dialog.events,
              (std::vector<Event>{{TypeId + 3, Notification::Clicked}, {TypeId + 3, Notification::Clicked}}));
}

TEST_F(UserInput, TheCheckBoxTogglesThroughItsObject) {
    Click(CheatId);
    EXPECT_TRUE(dialog.IsDlgButtonChecked(CheatId));
    EXPECT_TRUE(NativeChecked(CheatId));
    Click(CheatId);
    EXPECT_FALSE(NativeChecked(CheatId));
    EXPECT_EQ(dialog.events.size(), 2u);
}

// QuitId is IdCancel, so its click is not expected as a recorded command:
// RecordingDialog::OnCancel counts it and passes it on to Dialog::OnCancel, after which HasEnded
// must be true.
TEST_F(UserInput, APushButtonClickRunsItsCommandAndTheCancelIdTheCancelHook) {
    Click(ResetId);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{ResetId, Notification::Clicked}}));
    Click(QuitId);
    EXPECT_EQ(dialog.cancelCalls, 1);
    EXPECT_TRUE(dialog.HasEnded());
}

TEST_F(UserInput, ADisabledButtonTakesNoClick) {
    dialog.GetDlgItem(ResetId)->Enable(false);
    Click(ResetId);
    EXPECT_TRUE(dialog.events.empty());
}

// Type sends one WM_CHAR for each letter and pumps only once at the end, so five events for
// "Ridge" mean one notification per character, not one per round of messages.
TEST_F(UserInput, TypingReachesTheFieldWhichNotifiesEachCharacter) {
    Type(NoteId, "Ridge");
    EXPECT_EQ(dialog.Item<TextField>(NoteId)->Text(), "Ridge");
    EXPECT_EQ(NativeText(NoteId), "Ridge");
    EXPECT_EQ(dialog.events.size(), 5u);
    EXPECT_EQ(dialog.events.back(), (Event{NoteId, Notification::TextChanged}));
}

// What a field takes from the keyboard, and what it shows after.
struct TypingCase {
    const char* name;
    int32_t field;
    const char* refused;  // the field's refused characters
    std::size_t limit;
    const char* typed;
    const char* shown;
};
// The first case refuses no characters by itself: PointsId has the DigitsOnly style, which alone
// must drop "a" and "-" from "12a3-4". The last case stops after four of seven characters.
const TypingCase kTypingCases[] = {
    {"digits only", PointsId, "", TextField::NoLimit, "12a3-4", "1234"},
    {"no double quote", NoteId, "\"", TextField::NoLimit, "Ash\"fall", "Ashfall"},
    {"within the limit", NoteId, "", 4, "Ashfall", "Ashf"},
};

class FieldTyping : public UserInput, public testing::WithParamInterface<TypingCase> {};

TEST_P(FieldTyping, ARefusedCharacterNeverShows) {
    const TypingCase& c = GetParam();
    auto* field = dialog.Item<TextField>(c.field);
    field->SetRefusedCharacters(c.refused);
    field->SetLimit(c.limit);
    Type(c.field, c.typed);
    EXPECT_EQ(field->Text(), c.shown);
    EXPECT_EQ(NativeText(c.field), c.shown);
}

// GoogleTest accepts only letters, digits and underscores in these names, so "digits only" becomes
// "digits_only". Names must still differ after the replacement.
INSTANTIATE_TEST_SUITE_P(Cases, FieldTyping, testing::ValuesIn(kTypingCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
});

TEST_F(UserInput, APasteTheFieldRefusesIsPutBack) {
    auto* field = dialog.Item<TextField>(NoteId);
    field->SetRefusedCharacters("\"");
    field->SetWindowText("Ridge");
    // SetWindowText notifies a text change of its own. It is cleared here so that the empty list
    // at the end speaks for the paste and for the restoring of "Ridge" alone.
    dialog.events.clear();
    // A paste replaces the edit's text without a typed character.
    SetWindowTextA(Native(NoteId), "Ri\"dge");
    Pump(*window);
    EXPECT_EQ(field->Text(), "Ridge");
    EXPECT_EQ(NativeText(NoteId), "Ridge");
    EXPECT_TRUE(dialog.events.empty());
}

TEST_F(UserInput, ChoosingAListEntryWithTheKeyboardNotifiesAndProgramSelectionsDoNot) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    list->SetContents({"", "Atlas", "Mauler"});
    list->SetCurSel(0);
    // Key posts to whichever window has the focus, so the list needs it before the arrow key is
    // pressed.
    SetFocus(Native(UnitListId));
    Pump(*window);
    EXPECT_TRUE(dialog.events.empty());
    // Down moves from the empty entry 0 to "Atlas" at 1.
    Key(VK_DOWN);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{UnitListId, Notification::SelectionChanged}}));
}

TEST_F(UserInput, TheUsersFocusIsTheDialogsFocus) {
    SetFocus(Native(NoteId));
    Pump(*window);
    EXPECT_EQ(dialog.Focus(), dialog.GetDlgItem(NoteId));
    dialog.SetFocus(dialog.GetDlgItem(CheatId));
    EXPECT_EQ(GetFocus(), Native(CheatId));
}

// A drop of `paths` as the shell hands it to the window.
HGLOBAL DropOf(const std::vector<std::string>& paths) {
    std::string names;
    for (const std::string& path : paths) {
        names += path;
        names += '\0';
    }
    // Each name ends in a null and one more null ends the list: two paths of 21 characters take 22
    // + 22 + 1 = 45 bytes after the header.
    names += '\0';
    // GHND zeroes the block, so the DROPFILES fields not set below are zero.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset of the names from the start of the block, and fWide says that they are
    // single-byte text.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    GlobalUnlock(memory);
    return memory;
}

TEST_F(UserInput, DroppedFilesReachTheDialogInTheirOrder) {
    const std::vector<std::string> paths = {"C:\\missions\\ridge.mpk", "C:\\missions\\notes.txt"};
    // The message is sent, not posted, so the drop has been handled when the call returns and no
    // pump is needed. By the shell's convention the receiver releases the memory.
    SendMessageA(window->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(paths)), 0);
    ASSERT_EQ(dialog.dropped.size(), 1u);
    EXPECT_EQ(dialog.dropped[0], paths);
}

TEST_F(UserInput, AfterTheDialogEndedNothingTheUserDoesReachesIt) {
    // The native controls still exist after this call, so the click and the typed character do
    // arrive at them; it is the dialog and its objects that must stay unchanged.
    dialog.EndDialog(IdOk);
    Click(ResetId);
    Type(NoteId, "x");
    EXPECT_TRUE(dialog.events.empty());
    EXPECT_EQ(dialog.Item<TextField>(NoteId)->Text(), "");
}

}  // namespace
}  // namespace ui_win32_tests
