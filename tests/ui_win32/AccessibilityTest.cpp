// The accessible names and descriptions of the native controls, read back as a screen reader reads them:
// through the accessible object of each control's window (AccessibleObjectFromWindow). A named control
// answers with an object of its own that wraps the system's standard one, so what the program does not
// name (the role, the state, the derived name of an unnamed control) must still be the standard answer.

#include <gtest/gtest.h>

#include <oleacc.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/ui/win32/AccessibleNames.h"
#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

using Accessibility = Win32DialogTest;

struct ReleaseObject {
    void operator()(IUnknown* object) const { object->Release(); }
};
using Object = std::unique_ptr<IAccessible, ReleaseObject>;

// The client object of `window`, as a screen reader takes it.
Object ObjectOf(HWND window) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);  // the reader's thread needs COM; once is enough
    IAccessible* object = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                   reinterpret_cast<void**>(&object));
    EXPECT_TRUE(SUCCEEDED(got) && object != nullptr) << std::hex << got;
    return Object(SUCCEEDED(got) ? object : nullptr);
}

VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// A role or a state, as a number (-1: none answered).
long RoleOf(IAccessible& object) {
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object.get_accRole(Self(), &role)) || role.vt != VT_I4) {
        return -1;
    }
    return role.lVal;
}
long StateOf(IAccessible& object) {
    VARIANT state;
    VariantInit(&state);
    if (FAILED(object.get_accState(Self(), &state)) || state.vt != VT_I4) {
        return -1;
    }
    return state.lVal;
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
    {FrameId, "Force Group 1 - Side A", ""},
    {PictureId, "Mission picture", "The picture of the mission's map"},
};

TEST_F(Accessibility, ANameAndDescriptionSetByTheProgramAreWhatTheControlsAccessibleObjectAnswers) {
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

// The name and description changes a reader that follows the control hears of (the system's events).
struct Change {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
std::vector<Change> heardChanges;
void CALLBACK HearChange(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    heardChanges.push_back(Change{event, window, object, child});
}
std::vector<DWORD> ChangesHeardOf(HWND window) {
    std::vector<DWORD> events;
    for (const Change& change : heardChanges) {
        if (change.window == window && change.object == OBJID_CLIENT && change.child == CHILDID_SELF) {
            events.push_back(change.event);
        }
    }
    heardChanges.clear();
    return events;
}

TEST_F(Accessibility, ARenamedControlAnswersItsNewNameAndAClearedOneItsOwnTextAgain) {
    Control* type = dialog.GetDlgItem(TypeId + 2);
    ASSERT_NE(type, nullptr);
    HWND native = Native(TypeId + 2);
    const win32::AccessibleTexts derived = win32::ReadAccessibleTexts(native);
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
                                         &HearChange, GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    heardChanges.clear();

    type->SetAccessibleName("Side A, slot 4, type: J");
    type->SetAccessibleDescription("The third variant");
    EXPECT_EQ(win32::ReadAccessibleTexts(native).name, "Side A, slot 4, type: J");
    type->SetAccessibleName("Side B, slot 1, type: J");
    const win32::AccessibleTexts renamed = win32::ReadAccessibleTexts(native);
    EXPECT_EQ(renamed.name, "Side B, slot 1, type: J");
    EXPECT_EQ(renamed.description, "The third variant");
    Pump(*window);
    EXPECT_EQ(ChangesHeardOf(native),
              (std::vector<DWORD>{EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE,
                                  EVENT_OBJECT_NAMECHANGE}));

    // Cleared one at a time: each text goes back to the standard object's, the other stays.
    type->SetAccessibleName("");
    const win32::AccessibleTexts unnamed = win32::ReadAccessibleTexts(native);
    EXPECT_EQ(unnamed.name, derived.name);
    EXPECT_EQ(unnamed.description, "The third variant");
    type->SetAccessibleDescription("");
    const win32::AccessibleTexts cleared = win32::ReadAccessibleTexts(native);
    EXPECT_EQ(cleared.name, derived.name);
    EXPECT_EQ(cleared.description, derived.description);
    EXPECT_EQ(derived.name, "J");
    Pump(*window);
    EXPECT_EQ(ChangesHeardOf(native),
              (std::vector<DWORD>{EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE}));
    UnhookWinEvent(hook);
}

// The system's standard object of `window`'s client area, made directly: what the window would hand out
// if it were not named.
Object StandardObjectOf(HWND window) {
    IAccessible* object = nullptr;
    const HRESULT made =
        CreateStdAccessibleObject(window, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&object));
    EXPECT_TRUE(SUCCEEDED(made) && object != nullptr) << std::hex << made;
    return Object(SUCCEEDED(made) ? object : nullptr);
}

// Left, top, width and height on the screen.
std::array<LONG, 4> LocationOf(IAccessible& object) {
    std::array<LONG, 4> place{-1, -1, -1, -1};
    if (FAILED(object.accLocation(&place[0], &place[1], &place[2], &place[3], Self()))) {
        return {-1, -1, -1, -1};
    }
    return place;
}

// Wine's standard object of a button or a combo box is the plain client object (ROLE_SYSTEM_CLIENT, no
// checked state); only its edit control's knows its class. There the named objects are compared with it.
bool StandardObjectsKnowButtons() {
    return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") == nullptr;
}

// Only the control's own name and description are the program's: its role, its state, its place, its
// value, its children and its window are still what the system's standard object says.
TEST_F(Accessibility, ANamedControlStillAnswersTheSystemsRoleStateValueAndChildren) {
    for (int32_t id : {TypeId + 1, UnitListId, PointsId}) {
        dialog.GetDlgItem(id)->SetAccessibleName("named " + std::to_string(id));
    }
    Type(PointsId, "42");
    for (int32_t id : {TypeId + 1, UnitListId, PointsId}) {
        SCOPED_TRACE(id);
        Object named = ObjectOf(Native(id));
        Object standard = StandardObjectOf(Native(id));
        ASSERT_TRUE(named && standard);
        EXPECT_EQ(win32::ReadAccessibleTexts(Native(id)).name, "named " + std::to_string(id));
        EXPECT_EQ(RoleOf(*named), RoleOf(*standard));
        EXPECT_NE(RoleOf(*named), -1);
        EXPECT_EQ(StateOf(*named), StateOf(*standard));
        EXPECT_EQ(LocationOf(*named), LocationOf(*standard));
        POINT client{0, 0};  // the client area's corner on the screen
        ClientToScreen(Native(id), &client);
        EXPECT_EQ(LocationOf(*named)[0], client.x);
        EXPECT_EQ(LocationOf(*named)[1], client.y);
        long namedChildren = -1, standardChildren = -2;
        EXPECT_TRUE(SUCCEEDED(named->get_accChildCount(&namedChildren)));
        standard->get_accChildCount(&standardChildren);
        EXPECT_EQ(namedChildren, standardChildren);
        HWND owner = nullptr;
        EXPECT_TRUE(SUCCEEDED(WindowFromAccessibleObject(named.get(), &owner)));
        EXPECT_EQ(owner, Native(id));
    }

    Object field = ObjectOf(Native(PointsId));
    ASSERT_TRUE(field);
    EXPECT_EQ(RoleOf(*field), ROLE_SYSTEM_TEXT);
    BSTR value = nullptr;
    ASSERT_TRUE(SUCCEEDED(field->get_accValue(Self(), &value)));
    EXPECT_EQ(std::wstring(value != nullptr ? value : L""), L"42");
    SysFreeString(value);

    // A click: the object a reader holds tells the new state, as the standard object does.
    Object radio = ObjectOf(Native(TypeId + 1));
    ASSERT_TRUE(radio);
    const long before = StateOf(*radio);
    Click(TypeId + 1);
    ASSERT_TRUE(NativeChecked(TypeId + 1));
    EXPECT_EQ(StateOf(*radio), StateOf(*StandardObjectOf(Native(TypeId + 1))));
    if (StandardObjectsKnowButtons()) {
        EXPECT_EQ(RoleOf(*radio), ROLE_SYSTEM_RADIOBUTTON);
        EXPECT_EQ(before & STATE_SYSTEM_CHECKED, 0);
        EXPECT_NE(StateOf(*radio) & STATE_SYSTEM_CHECKED, 0);
        EXPECT_EQ(RoleOf(*ObjectOf(Native(UnitListId))), ROLE_SYSTEM_COMBOBOX);
    }

    // A reader that asks through IDispatch hears the same name.
    DISPPARAMS none{};
    VARIANT result;
    VariantInit(&result);
    ASSERT_TRUE(SUCCEEDED(radio->Invoke(DISPID_ACC_NAME, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET,
                                        &none, &result, nullptr, nullptr)));
    ASSERT_EQ(result.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(result.bstrVal), L"named " + std::to_wstring(TypeId + 1));
    VariantClear(&result);
}

// A named text field is subclassed twice (its input filter, then its accessible texts): both still work.
TEST_F(Accessibility, ANamedFieldStillTakesOnlyWhatItAccepts) {
    dialog.GetDlgItem(PointsId)->SetAccessibleName("RP's");
    Type(PointsId, "4x2\"");
    EXPECT_EQ(NativeText(PointsId), "42");
    EXPECT_EQ(win32::ReadAccessibleTexts(Native(PointsId)).name, "RP's");
}

// A reader may keep an object after the window is gone: it still answers, and lets go of it cleanly.
TEST(AccessibilityAfterClose, AnObjectAReaderHoldsOutlivesTheWindow) {
    RecordingDialog dialog;
    auto window = std::make_unique<win32::DialogWindow>(dialog, nullptr);
    ASSERT_NE(window->Handle(), nullptr);
    dialog.GetDlgItem(ResetId)->SetAccessibleName("Save the mission as");
    Object held = ObjectOf(window->WindowOf(ResetId));
    ASSERT_TRUE(held);
    window.reset();
    BSTR name = nullptr;
    ASSERT_TRUE(SUCCEEDED(held->get_accName(Self(), &name)));
    EXPECT_EQ(std::wstring(name != nullptr ? name : L""), L"Save the mission as");
    SysFreeString(name);
    held.reset();
}

// Names the program gives before the window exists (a constructor's) are on the controls once it opens.
TEST(AccessibilityAtOpen, NamesGivenBeforeTheWindowExistsAreOnItsControls) {
    RecordingDialog early;
    early.GetDlgItem(NoteId)->SetAccessibleName("Mission Name");
    early.GetDlgItem(NoteId)->SetAccessibleDescription("The name the game lists");
    win32::DialogWindow window(early, nullptr);
    ASSERT_NE(window.Handle(), nullptr);
    const win32::AccessibleTexts read = win32::ReadAccessibleTexts(window.WindowOf(NoteId));
    EXPECT_EQ(read.name, "Mission Name");
    EXPECT_EQ(read.description, "The name the game lists");
}

}  // namespace
}  // namespace ui_win32_tests
