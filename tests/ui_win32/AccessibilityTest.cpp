// The accessible names and descriptions of the native controls, read back as a screen reader reads them:
// through the accessible object of each control's window (AccessibleObjectFromWindow). Wine's accessible
// objects answer the names they derive, but its property services take no annotation (every call fails):
// there the tests of the annotated names are skipped, saying so, and only the derived names are checked.

#include <gtest/gtest.h>

#include "platform/ui/win32/AccessibleNames.h"
#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

using Accessibility = Win32DialogTest;

// Whether this system's property services take an annotation at all (Wine's do not).
bool SystemTakesAnnotations(HWND window) {
    const bool taken = win32::AnnotateAccessibleTexts(window, "probe", "");
    win32::AnnotateAccessibleTexts(window, "", "");
    return taken;
}

#define SKIP_WITHOUT_ANNOTATIONS(window)                                                                  \
    if (!SystemTakesAnnotations(window)) {                                                                \
        GTEST_SKIP() << "this system's accessibility property services take no annotation (Wine: stubs)"; \
    }

// What a screen reader hears without any annotation: the caption of a button, the label before a field.
TEST_F(Accessibility, WithoutANameAControlAnswersWhatItsWindowShows) {
    EXPECT_EQ(win32::ReadAccessibleTexts(Native(TypeId + 2)).name, "J");
    EXPECT_EQ(win32::ReadAccessibleTexts(Native(ResetId)).name, "Save As...");
    EXPECT_EQ(win32::ReadAccessibleTexts(Native(NameId)).name, "Purchase File");
}

// One control of each kind that the editor names, with the words the window shows around it.
struct Named {
    int32_t id;
    const char* name;
    const char* description;
};
constexpr Named kNamed[] = {
    {TypeId + 1, "Side A, slot 4, type: W", "Weapons platform"},
    {UnitListId, "Side A, slot 4, unit", "The unit of the slot"},
    {PointsId, "RP's", "Resource points of the mission"},
    {LeftId, "Side A", ""},
    {ResetId, "Save As...", "Saves the mission under another name"},
    {CheatId, "Drop Cheat", "Nur für Tests: äöü"},  // outside ASCII: the texts travel as UTF-16
};

TEST_F(Accessibility, ANameAndDescriptionSetByTheProgramAreWhatTheControlsAccessibleObjectAnswers) {
    SKIP_WITHOUT_ANNOTATIONS(Native(PointsId));
    for (const Named& named : kNamed) {
        SCOPED_TRACE(named.name);
        Control* control = dialog.GetDlgItem(named.id);
        ASSERT_NE(control, nullptr);
        control->SetAccessibleName(named.name);
        control->SetAccessibleDescription(named.description);
        const win32::AccessibleTexts read = win32::ReadAccessibleTexts(Native(named.id));
        EXPECT_EQ(read.name, named.name);
        EXPECT_EQ(read.description, named.description);
    }
}

TEST_F(Accessibility, ARenamedControlAnswersItsNewNameAndAClearedOneItsOwnTextAgain) {
    Control* type = dialog.GetDlgItem(TypeId + 2);
    ASSERT_NE(type, nullptr);
    SKIP_WITHOUT_ANNOTATIONS(Native(TypeId + 2));
    const std::string derived = win32::ReadAccessibleTexts(Native(TypeId + 2)).name;
    type->SetAccessibleName("Side A, slot 4, type: J");
    EXPECT_EQ(win32::ReadAccessibleTexts(Native(TypeId + 2)).name, "Side A, slot 4, type: J");
    type->SetAccessibleName("Side B, slot 1, type: J");
    EXPECT_EQ(win32::ReadAccessibleTexts(Native(TypeId + 2)).name, "Side B, slot 1, type: J");
    type->SetAccessibleName("");
    EXPECT_EQ(win32::ReadAccessibleTexts(Native(TypeId + 2)).name, derived);
    EXPECT_NE(derived, "Side B, slot 1, type: J");
}

// Names the program gives before the window exists (a constructor's) are on the controls once it opens.
TEST(AccessibilityAtOpen, NamesGivenBeforeTheWindowExistsAreOnItsControls) {
    RecordingDialog early;
    early.GetDlgItem(NoteId)->SetAccessibleName("Mission Name");
    early.GetDlgItem(NoteId)->SetAccessibleDescription("The name the game lists");
    win32::DialogWindow window(early, nullptr);
    ASSERT_NE(window.Handle(), nullptr);
    SKIP_WITHOUT_ANNOTATIONS(window.WindowOf(PointsId));
    const win32::AccessibleTexts read = win32::ReadAccessibleTexts(window.WindowOf(NoteId));
    EXPECT_EQ(read.name, "Mission Name");
    EXPECT_EQ(read.description, "The name the game lists");
}

}  // namespace
}  // namespace ui_win32_tests
