// The native window a DialogWindow builds from a template, and how it mirrors what the program does to the
// control objects.

#include <gtest/gtest.h>

#include "platform/ui/win32/DropDownCombo.h"
#include "platform/ui/win32/NativeTemplate.h"
#include "tests/ui_win32/Win32TestDialogs.h"

namespace ui_win32_tests {
namespace {

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// The window's style comes back as a signed, pointer-sized value; the cast brings it to the type
// of the style constants it is masked with.
DWORD StyleOf(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
}

// The class and the kind style a control of each kind must have.
struct NativeKind {
    // The kinds of a class are numbers in the low style bits, not single flags, so the style is
    // masked with typeMask and compared as a whole with type. A mask of 0 with a type of 0 always
    // matches, which leaves only the class to check.
    ControlKind kind;
    const char* className;
    DWORD typeMask;
    DWORD type;
};
// The check box and the radio button are the plain kinds, not the BS_AUTO ones: such a button does
// not change its own check mark when clicked, so the state has to be set from outside, here from
// the control object. For the combo box, 0x3 covers the bits in which simple, drop-down and
// drop-down list differ.
constexpr NativeKind kNativeKinds[] = {
    {ControlKind::Label, "Static", SS_TYPEMASK, SS_LEFT},
    {ControlKind::TextField, "Edit", 0, 0},
    {ControlKind::CheckBox, "Button", BS_TYPEMASK, BS_CHECKBOX},
    {ControlKind::RadioButton, "Button", BS_TYPEMASK, BS_RADIOBUTTON},
    {ControlKind::PushButton, "Button", BS_TYPEMASK, BS_PUSHBUTTON},
    {ControlKind::GroupBox, "Button", BS_TYPEMASK, BS_GROUPBOX},
    {ControlKind::DropDownList, "ComboBox", 0x3, CBS_DROPDOWNLIST},
    {ControlKind::Icon, "Static", SS_TYPEMASK, SS_ICON},
};

using WindowBuild = Win32DialogTest;

TEST_F(WindowBuild, EveryControlHasANativeControlOfItsKindWithIdCaptionAndPlace) {
    for (const auto& control : dialog.Controls()) {
        SCOPED_TRACE(testing::Message() << "control " << control->Id() << " " << control->WindowText());
        HWND native = window->WindowOf(*control);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(GetParent(native), window->Handle());
        EXPECT_EQ(GetDlgCtrlID(native), control->Id());
        // The lookup has to work both ways: from the object to its window above, and from the
        // window back to the very same object here.
        EXPECT_EQ(window->ControlOf(native), control.get());
        for (const NativeKind& kind : kNativeKinds) {
            if (kind.kind == control->Kind()) {
                EXPECT_STRCASEEQ(ClassOf(native).c_str(), kind.className);
                EXPECT_EQ(StyleOf(native) & kind.typeMask, kind.type);
            }
        }
        // A drop-down list's window text is its selected entry and an icon control shows an image,
        // so neither has a caption to compare.
        if (control->Kind() != ControlKind::DropDownList && control->Kind() != ControlKind::Icon) {
            EXPECT_EQ(win32::WindowTextOf(native), control->WindowText());
        }
        // Placed where the template says, in the dialog font's units; a closed list is as high as its font
        // makes it, and an icon as large as its image.
        const ControlTemplate& t = control->Template();
        // The template gives a place and a size, while a RECT holds edges: the "Side A" button at
        // 10, 40 with size 64 by 14 becomes 10, 40, 74, 54, still in dialog units.
        RECT expected{t.x, t.y, t.x + t.width, t.y + t.height};
        // Turns dialog units into pixels with the font of this very window, so the expected place
        // follows the font and the screen's resolution without fixed pixel numbers.
        MapDialogRect(window->Handle(), &expected);
        RECT placed{};
        GetWindowRect(native, &placed);
        // GetWindowRect answers in screen coordinates, while the expected rectangle is relative to
        // the dialog's client area. The null window stands for the screen, and the 2 converts both
        // corners of the rectangle as points.
        MapWindowPoints(nullptr, window->Handle(), reinterpret_cast<POINT*>(&placed), 2);
        EXPECT_EQ(placed.left, expected.left);
        EXPECT_EQ(placed.top, expected.top);
        // A label may be wider, to hold its text (NoCaptionIsCutOffInItsControl).
        if (control->Kind() == ControlKind::Label) {
            EXPECT_GE(placed.right, expected.right);
        } else if (control->Kind() != ControlKind::Icon) {
            EXPECT_EQ(placed.right, expected.right);
        }
        if (control->Kind() != ControlKind::DropDownList && control->Kind() != ControlKind::Icon) {
            EXPECT_EQ(placed.bottom, expected.bottom);
        }
    }
}

TEST_F(WindowBuild, TheTemplatesStylesBecomeTheNativeOnes) {
    // Each style is checked on a control that asks for it and, for digits and tab stops, also on
    // one that does not: a style given to every edit control would fail on NoteId or NameId.
    EXPECT_TRUE(StyleOf(Native(PointsId)) & ES_NUMBER);
    EXPECT_TRUE(StyleOf(Native(PointsId)) & ES_CENTER);
    EXPECT_FALSE(StyleOf(Native(NoteId)) & ES_NUMBER);
    EXPECT_TRUE(StyleOf(Native(PointsId)) & WS_TABSTOP);
    EXPECT_FALSE(StyleOf(Native(NameId)) & WS_TABSTOP);
    EXPECT_TRUE(StyleOf(Native(LeftId)) & BS_PUSHLIKE);
    EXPECT_TRUE(StyleOf(Native(TypeId + 3)) & BS_PUSHLIKE);
    // The radio groups are the template's: a group starts at its first button and nowhere inside.
    EXPECT_TRUE(StyleOf(Native(LeftId)) & WS_GROUP);
    EXPECT_FALSE(StyleOf(Native(RightId)) & WS_GROUP);
    EXPECT_TRUE(StyleOf(Native(TypeId)) & WS_GROUP);
    EXPECT_FALSE(StyleOf(Native(TypeId + 2)) & WS_GROUP);
    // The list keeps the object's order: the control's own sorting would put texts elsewhere.
    EXPECT_FALSE(StyleOf(Native(UnitListId)) & CBS_SORT);
    // The sample template asks for a caption, a system menu and a modal frame, but neither for a
    // minimise box nor for a sizing border, so those two must be absent.
    const DWORD windowStyle = StyleOf(window->Handle());
    EXPECT_TRUE(windowStyle & WS_CAPTION);
    EXPECT_TRUE(windowStyle & WS_SYSMENU);
    EXPECT_FALSE(windowStyle & WS_MINIMIZEBOX);
    EXPECT_FALSE(windowStyle & WS_THICKFRAME);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(window->Handle(), GWL_EXSTYLE));
    EXPECT_TRUE(exStyle & WS_EX_APPWINDOW);
    EXPECT_TRUE(exStyle & WS_EX_ACCEPTFILES);
}

TEST_F(WindowBuild, TheDialogFontIsTheShellDialogFontAtTheTemplatesSize) {
    auto font = reinterpret_cast<HFONT>(SendMessageA(window->Handle(), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTA description{};
    ASSERT_NE(GetObjectA(font, sizeof description, &description), 0);
    HDC screen = GetDC(nullptr);
    // A negative lfHeight asks for the height of the characters without the internal leading, and
    // a point is 1/72 inch. At 96 pixels per inch, 8 points give 8 * 96 / 72 = 10.67, which MulDiv
    // rounds to 11, so the font's height is -11.
    const int pointHeight = -MulDiv(dialog.Template().pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(description.lfHeight, pointHeight);
    // The shell dialog font is a face of the system's, never the bitmap font the template names.
    EXPECT_STRNE(description.lfFaceName, "MS Sans Serif");
    // Every control has it.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(Native(PointsId), WM_GETFONT, 0, 0)), font);
}

TEST_F(WindowBuild, NoCaptionIsCutOffInItsControl) {
    HDC dc = GetDC(window->Handle());
    // A fresh device context has the system's default font. Without the dialog's font selected,
    // the texts would be measured in the wrong face and size.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window->Handle(), WM_GETFONT, 0, 0)));
    for (const auto& control : dialog.Controls()) {
        const ControlKind kind = control->Kind();
        // Only kinds that draw their caption on a single line inside their own area are measured;
        // the other controls have no such caption to cut off.
        if (kind != ControlKind::Label && kind != ControlKind::PushButton &&
            kind != ControlKind::RadioButton && kind != ControlKind::CheckBox) {
            continue;
        }
        SCOPED_TRACE(control->WindowText());
        SIZE text{};
        GetTextExtentPoint32A(dc, control->WindowText().c_str(),
                              static_cast<int>(control->WindowText().size()), &text);
        RECT client{};
        GetClientRect(window->WindowOf(*control), &client);
        // A check box's text sits beside its box.
        const int room =
            client.right - (kind == ControlKind::CheckBox ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 0);
        // The room is the whole client width, less the check mark's width and a gap of 4 pixels
        // for a check box: with a client width of 80 and a mark of 15, the text may take 61.
        EXPECT_LE(text.cx, room);
        EXPECT_LE(text.cy, client.bottom);
    }
    ReleaseDC(window->Handle(), dc);
}

// Nothing pumps messages in this test, so each change to an object must have reached the native
// control by the time the call returns.
TEST_F(WindowBuild, WhatTheProgramChangesShowsAtOnce) {
    auto* field = dialog.Item<TextField>(NoteId);
    field->SetWindowText("Ashfall Ridge");
    EXPECT_EQ(NativeText(NoteId), "Ashfall Ridge");

    dialog.CheckRadioButton(TypeId, TypeId + 3, TypeId + 2);
    EXPECT_TRUE(NativeChecked(TypeId + 2));
    EXPECT_FALSE(NativeChecked(TypeId));

    auto* list = dialog.Item<DropDownList>(UnitListId);
    for (const char* name : {"Zephyr", "atlas", "Mauler"}) {
        list->AddString(name);
    }
    HWND combo = Native(UnitListId);
    // Stops the test on a wrong count, since the loop below reads entries 0 to 2 into a buffer
    // that is filled only for an entry that exists.
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    char text[32];
    // AddString sorts without regard to case: in plain byte order "Mauler" would come before
    // "atlas". The native list has no CBS_SORT, so this order comes from the object.
    const char* expected[] = {"atlas", "Mauler", "Zephyr"};
    for (int i = 0; i < 3; ++i) {
        SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, expected[i]);
    }
    list->SetCurSel(2);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    // Index 7 lies past the three entries, so the selection is cleared; the earlier selection of 2
    // must not remain.
    list->SetCurSel(7);
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // SetContents replaces the three earlier entries and does not add to them, hence a count of 2.
    list->SetContents({"b", "a"});
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);

    dialog.GetDlgItem(ResetId)->Enable(false);
    EXPECT_FALSE(IsWindowEnabled(Native(ResetId)));
    dialog.GetDlgItem(CheatId)->Show(false);
    EXPECT_FALSE(IsWindowVisible(Native(CheatId)));
    dialog.GetDlgItem(FrameId)->SetWindowText(" Force Group 1 - Side B ");
    EXPECT_EQ(NativeText(FrameId), " Force Group 1 - Side B ");
    dialog.SetWindowText("Multiplayer Mission Utility - C:\\missions\\ridge.mpk");
    EXPECT_EQ(win32::WindowTextOf(window->Handle()), "Multiplayer Mission Utility - C:\\missions\\ridge.mpk");
}

TEST_F(WindowBuild, AListShowsItsTextsAsTheyAreEncoded) {
    // The first name's literal is split after \xf6 because a hex escape takes in every hex digit
    // that follows, and "c" is one. In the UTF-8 name an "r" follows, so no split is needed.
    auto* list = dialog.Item<DropDownList>(UnitListId);
    // "Brann\xf6c" is one byte a character; "J\xc3\xb6rd" the same letter in UTF-8.
    list->SetContents(
        {"Brann\xf6"
         "c"});
    wchar_t shown[32] = {};
    // The wide message returns the entry as UTF-16, so the comparison sees the actual letter and
    // not bytes converted back through the system's code page.
    SendMessageW(Native(UnitListId), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"Brann\u00f6c");
    // The encoding is set before the new contents, which then have to be read by it: the two bytes
    // \xc3\xb6 become one letter, where the single-byte reading would show two.
    list->SetTextEncoding(TextEncoding::Utf8);
    list->SetContents({"J\xc3\xb6rd"});
    SendMessageW(Native(UnitListId), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"J\u00f6rd");
}

TEST_F(WindowBuild, ANameTheClosedListCutsOffIsItsTooltipAndTheOpenListIsWideEnoughForIt) {
    auto* list = dialog.Item<DropDownList>(UnitListId);
    const std::string longName = "Brannoc Hale of the Saltmarsh Convoy Escort";
    list->SetContents({"Atlas", longName});
    list->SetCurSel(0);
    // "Atlas" fits into the closed list, so there is no tip. The same holds further down with
    // nothing selected, where ListError clears the selection.
    EXPECT_EQ(win32::CutNameTip(Native(UnitListId), *list), L"");
    list->SetCurSel(1);
    EXPECT_EQ(win32::CutNameTip(Native(UnitListId), *list),
              win32::ListText(longName, TextEncoding::SingleByte));
    list->SetCurSel(ListError);
    EXPECT_EQ(win32::CutNameTip(Native(UnitListId), *list), L"");

    RECT field{};
    GetWindowRect(Native(UnitListId), &field);
    win32::WidenOpenList(Native(UnitListId), *list);
    // Only the difference of the edges counts, so the screen coordinates need no conversion. The
    // open list must be wider than the closed control, which is too narrow for the long name.
    EXPECT_GT(SendMessageW(Native(UnitListId), CB_GETDROPPEDWIDTH, 0, 0), field.right - field.left);
}

TEST_F(WindowBuild, TheProgramsChangesSendOnlyTheirOwnNotifications) {
    // Drops whatever was recorded while the dialog was started and shown, so the checks below see
    // only the changes made here.
    dialog.events.clear();
    dialog.Item<DropDownList>(UnitListId)->SetContents({"Atlas", "Mauler"});
    dialog.Item<DropDownList>(UnitListId)->SetCurSel(1);
    dialog.CheckRadioButton(LeftId, RightId, RightId);
    dialog.Item<CheckBox>(CheatId)->SetCheck(true);
    // Notifications that a native control posts would arrive only now; without the pump the empty
    // list would prove less.
    Pump(*window);
    EXPECT_TRUE(dialog.events.empty());
    // A text set by the program notifies once, from the object, not again from the edit control.
    dialog.Item<TextField>(NoteId)->SetWindowText("42");
    Pump(*window);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{NoteId, Notification::TextChanged}}));
}

TEST_F(WindowBuild, TheWindowAndTheIconControlShowTheirIcons) {
    auto big = reinterpret_cast<HICON>(SendMessageA(window->Handle(), WM_GETICON, ICON_BIG, 0));
    auto small = reinterpret_cast<HICON>(SendMessageA(window->Handle(), WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    ICONINFO info{};
    // GetIconInfo makes new copies of the colour and mask bitmaps, which the caller has to delete,
    // as done below. The icon itself came from WM_GETICON and is not destroyed here.
    ASSERT_TRUE(GetIconInfo(big, &info));
    BITMAP bitmap{};
    GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
    // The large icon is the 32-pixel one that RecordingDialog::OnInitDialog sets, so its width
    // also shows that the big and small icons were not exchanged.
    EXPECT_EQ(bitmap.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_NE(reinterpret_cast<HICON>(SendMessageA(Native(PictureId), STM_GETICON, 0, 0)), nullptr);
    // The drag icon of a minimised window is the large one.
    EXPECT_NE(SendMessageA(window->Handle(), WM_QUERYDRAGICON, 0, 0), 0);
}

TEST(NativeTemplate, IsDwordAlignedAndNamesTheShellDialogFont) {
    const DialogTemplate source = SampleTemplate();
    const win32::NativeTemplate native(source);
    // Windows requires a dialog template in memory to start on a DWORD boundary.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(native.Get()) % 4, 0u);
    const auto* words = reinterpret_cast<const WORD*>(native.Get());
    EXPECT_EQ(words[0], 1);       // the extended form
    EXPECT_EQ(words[1], 0xFFFF);  // its signature
    // The extended header holds the version, the signature, and then the help id, the extended
    // style and the style at two words each, which puts the number of controls at word 8.
    EXPECT_EQ(words[8], source.controls.size());
    // The length is passed explicitly because the block contains null characters, at which a
    // string built from the pointer alone would end. A wchar_t is two bytes on Windows, hence the
    // division by 2.
    const std::wstring bytes(reinterpret_cast<const wchar_t*>(native.Get()), native.SizeInBytes() / 2);
    EXPECT_NE(bytes.find(win32::kDialogFontFace), std::wstring::npos);
    EXPECT_NE(bytes.find(L"Sample Dialog"), std::wstring::npos);
    EXPECT_TRUE(win32::NativeWindowStyle(source) & DS_SHELLFONT);
}

}  // namespace
}  // namespace ui_win32_tests

namespace ui_win32_tests {
namespace {

// The Details and Help dialogs' texts: several lines with a scroll bar and Enter for a new line; a text to
// read only takes no typing, and the program still sets it.
TEST(TextsOfSeveralLines, AMultiLineFieldBreaksLinesAndScrollsAndAReadOnlyOneTakesNoTyping) {
    constexpr int32_t DescriptionId = 1400;
    constexpr int32_t HelpTextId = 1401;
    using namespace ControlStyle;
    // Keeps the sample's window settings and replaces only its controls. The two new ids lie
    // outside the range 1000 to 1299 that RecordingDialog listens to, so this test looks at texts
    // and not at events.
    DialogTemplate t = SampleTemplate();
    t.controls = {
        MakeControl(DescriptionId, ControlKind::TextField, "", 7, 7, 200, 60, TabStop | MultiLine),
        MakeControl(HelpTextId, ControlKind::TextField, "", 7, 70, 200, 60, TabStop | MultiLine | ReadOnly),
        MakeControl(QuitId, ControlKind::PushButton, "Exit", 150, 150, 50, 14, TabStop),
    };
    // The dialog is declared before the window that is built on it, so the window is destroyed
    // first, while the dialog still exists.
    RecordingDialog dialog(t);
    win32::DialogWindow window(dialog, nullptr);
    ASSERT_NE(window.Handle(), nullptr);
    HWND description = window.WindowOf(DescriptionId);
    HWND help = window.WindowOf(HelpTextId);
    for (HWND field : {description, help}) {
        const DWORD style = StyleOf(field);
        // Comparing with the full mask demands all three styles at once; testing the masked value
        // for non-zero would pass with just one of them.
        EXPECT_EQ(style & (ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL),
                  static_cast<DWORD>(ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL));
        EXPECT_EQ(style & ES_AUTOHSCROLL, 0u);  // long lines wrap
    }
    EXPECT_EQ(StyleOf(description) & ES_READONLY, 0u);
    EXPECT_EQ(StyleOf(help) & ES_READONLY, static_cast<DWORD>(ES_READONLY));

    dialog.GetDlgItem(HelpTextId)->SetWindowText("F1\r\nHelp");
    Pump(window);
    EXPECT_EQ(win32::WindowTextOf(help), "F1\r\nHelp");
    // The loop runs over a std::string because a range-based loop over the bare literal would also
    // send its closing null as a character.
    for (char c : std::string("xy")) {
        SendMessageA(help, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
    Pump(window);
    EXPECT_EQ(win32::WindowTextOf(help), "F1\r\nHelp");
    // The object is asked as well as the edit control: typed characters must not have reached the
    // stored text either.
    EXPECT_EQ(dialog.GetDlgItem(HelpTextId)->WindowText(), "F1\r\nHelp");
}

}  // namespace
}  // namespace ui_win32_tests
