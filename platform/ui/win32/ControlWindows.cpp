/*
 * Translates portable control templates into Win32 class atoms, style bits and template heights,
 * and then copies the live control objects' state onto the windows made from them. Control data
 * flows one way: the mirror functions take the object by const reference and write only to the
 * window, so user input has to reach the object elsewhere. DialogWindow runs them while it
 * initialises and again when its peer calls report a change. No state is kept here between calls.
 * List mirroring relies on an entry having the same index in the object and in the combo box.
 */
#include "platform/ui/win32/ControlWindows.h"

#include <algorithm>

#include "platform/ui/Buttons.h"
#include "platform/ui/Control.h"
#include "platform/ui/DropDownList.h"
#include "platform/ui/Ids.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {
namespace {

// The atoms of the predefined classes in a dialog template.
constexpr WORD kButtonAtom = 0x0080;
constexpr WORD kEditAtom = 0x0081;
constexpr WORD kStaticAtom = 0x0082;
constexpr WORD kComboBoxAtom = 0x0085;

// Gives only the bits that depend on the kind; NativeControlStyle adds the common window bits. The
// low style bits mean different things in each window class, so these must stay paired with the
// class NativeClassAtom picks for the same kind.
DWORD KindStyle(const ControlTemplate& control) {
    const bool centred = control.Has(ControlStyle::CentreText);
    switch (control.kind) {
        case ControlKind::Label:
            // An '&' marks the mnemonic that puts the focus on the label's buddy ("M&ap File").
            return centred ? SS_CENTER : SS_LEFT;
        case ControlKind::TextField: {
            DWORD style =
                (centred ? ES_CENTER : ES_LEFT) | (control.Has(ControlStyle::DigitsOnly) ? ES_NUMBER : 0);
            if (control.Has(ControlStyle::MultiLine)) {
                // ES_WANTRETURN lets Enter break the line instead of pressing the dialog's default
                // button. Without ES_AUTOHSCROLL the text wraps at the field's width.
                style |= ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL;
            } else {
                style |= ES_AUTOHSCROLL;
            }
            if (control.Has(ControlStyle::ReadOnly)) {
                style |= ES_READONLY;
            }
            return style;
        }
        // The buttons tell when they take the focus (BS_NOTIFY), so the dialog knows where it is.
        case ControlKind::CheckBox:
            return BS_CHECKBOX | BS_NOTIFY;
        case ControlKind::RadioButton:
            return BS_RADIOBUTTON | BS_PUSHLIKE | BS_NOTIFY;
        case ControlKind::PushButton:
            return (control.Has(ControlStyle::DefaultButton) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | BS_NOTIFY;
        case ControlKind::GroupBox:
            return BS_GROUPBOX;
        case ControlKind::DropDownList:
            // CBS_SORT must stay out: a sorting combo box would number its entries differently
            // from the object, and selections would then point at the wrong text.
            return CBS_DROPDOWNLIST | (control.Has(ControlStyle::VerticalScroll) ? WS_VSCROLL : 0);
        case ControlKind::Icon:
            return SS_ICON | SS_REALSIZEIMAGE;
    }
    return 0;
}

}  // namespace

WORD NativeClassAtom(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextField:
            return kEditAtom;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
        case ControlKind::PushButton:
        case ControlKind::GroupBox:
            return kButtonAtom;
        case ControlKind::DropDownList:
            return kComboBoxAtom;
        case ControlKind::Label:
        case ControlKind::Icon:
            break;
    }
    return kStaticAtom;
}

// For radio buttons A (StartsGroup) and B followed by a label, A and the label get WS_GROUP and B
// does not, so the arrow keys see A and B as one group.
DWORD NativeControlStyle(const ControlTemplate& control) {
    DWORD style = WS_CHILD | KindStyle(control);
    if (!control.Has(ControlStyle::Hidden)) {
        style |= WS_VISIBLE;
    }
    if (control.Has(ControlStyle::Disabled)) {
        style |= WS_DISABLED;
    }
    if (control.Has(ControlStyle::TabStop)) {
        style |= WS_TABSTOP;
    }
    // The dialog manager's arrow keys move within a group; a group of radio buttons ends where the next
    // control of another kind begins, so the arrows never leave the buttons for a list or a field.
    if (control.Has(ControlStyle::StartsGroup) || control.kind != ControlKind::RadioButton) {
        style |= WS_GROUP;
    }
    return style;
}

DWORD NativeControlExStyle(const ControlTemplate& control) {
    return control.kind == ControlKind::TextField ? WS_EX_CLIENTEDGE : 0;
}

// A drop-down list with height 12 and dropDownHeight 80 gives 80; with a dropDownHeight of 0 it
// keeps 12.
int32_t NativeTemplateHeight(const ControlTemplate& control) {
    if (control.kind == ControlKind::DropDownList) {
        return std::max(control.height, control.dropDownHeight);
    }
    return control.height;
}

// Setting an edit control's text can send EN_CHANGE before the call returns, so DialogWindow sets
// its mirroring_ flag around this call to keep the change from being taken for typing.
void MirrorText(const ui::Control& control, HWND window) {
    if (control.Kind() == ControlKind::DropDownList || control.Kind() == ControlKind::Icon) {
        return;
    }
    if (control.Kind() == ControlKind::TextField) {
        if (WindowTextOf(window) != control.WindowText()) {
            SetWindowTextA(window, control.WindowText().c_str());
        }
        return;
    }
    SetWindowTextW(window, DisplayText(control.WindowText()).c_str());
}

// Kinds without a check are left alone, so this can be called for every control. BM_SETCHECK sends
// no click notification, so mirroring does not set off another user click.
void MirrorCheck(const ui::Control& control, HWND window) {
    bool checked = false;
    if (const auto* radio = dynamic_cast<const ui::RadioButton*>(&control)) {
        checked = radio->IsChecked();
    } else if (const auto* box = dynamic_cast<const ui::CheckBox*>(&control)) {
        checked = box->IsChecked();
    } else {
        return;
    }
    SendMessageA(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void MirrorListContents(const ui::DropDownList& list, HWND window) {
    // Redrawing stays off while the list is emptied and refilled, so the intermediate states are
    // not painted.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    SendMessageA(window, CB_RESETCONTENT, 0, 0);
    const std::vector<std::string>& texts = list.Texts();
    std::size_t bytes = 0;
    for (const std::string& text : texts) {
        // The extra one is for each text's terminator: "ab" and "cde" count 3 + 4 = 7, which
        // reserves 14 bytes at two bytes per wchar_t. This only preallocates memory; it does not
        // limit the list.
        bytes += text.size() + 1;
    }
    SendMessageA(window, CB_INITSTORAGE, texts.size(), static_cast<LPARAM>(bytes * sizeof(wchar_t)));
    for (const std::string& text : texts) {
        // Appended in the object's order: the control's own sorting is off.
        const std::wstring shown = ListText(text, list.Encoding());
        SendMessageW(window, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    // CB_RESETCONTENT dropped the selection too, so it is set again. Turning redraw back on paints
    // nothing by itself, hence the invalidation after it.
    MirrorSelection(list, window);
    InvalidateRect(window, nullptr, TRUE);
}

// Call this after the object has taken the text, when it holds exactly one entry more than the
// window. With 4 entries shown and 5 in the object, positions 0 to 4 insert, 4 being an append;
// any other position or count rebuilds the list.
void MirrorListInsert(const ui::DropDownList& list, HWND window, int32_t position) {
    const LRESULT count = SendMessageA(window, CB_GETCOUNT, 0, 0);
    if (position < 0 || position > count || count + 1 != list.Count()) {
        MirrorListContents(list, window);  // out of step: show the whole list again
        return;
    }
    const std::wstring shown = ListText(list.Text(position), list.Encoding());
    SendMessageW(window, CB_INSERTSTRING, static_cast<WPARAM>(position),
                 reinterpret_cast<LPARAM>(shown.c_str()));
    MirrorSelection(list, window);
}

void MirrorSelection(const ui::DropDownList& list, HWND window) {
    const int32_t selection = list.GetCurSel();
    // An index of -1 clears the selection. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not
    // come back as a user's choice.
    SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(selection == ui::ListError ? -1 : selection), 0);
}

void FitLabel(const ui::Control& control, HWND window) {
    if (control.Kind() != ControlKind::Label) {
        return;
    }
    HDC dc = GetDC(window);
    // A fresh device context has the system's default font, so the label's own font is selected
    // for the measurement to match what is drawn. The old font goes back in before the context is
    // released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)));
    SIZE text{};
    const std::wstring caption = DisplayText(control.WindowText());
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    RECT placed{};
    GetWindowRect(window, &placed);
    // GetWindowRect answers in screen coordinates, while SetWindowPos places a child in its
    // parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&placed), 2);
    const LONG width = placed.right - placed.left;
    // Labels only ever grow: a shorter caption later keeps the wider window.
    if (text.cx <= width) {
        return;
    }
    // A centred label at left 100, 50 wide, with text 55 wide moves left by (5 + 1) / 2 = 3 to 97
    // and ends at 152 instead of 150.
    const LONG left =
        control.HasStyle(ControlStyle::CentreText) ? placed.left - (text.cx - width + 1) / 2 : placed.left;
    SetWindowPos(window, nullptr, left, placed.top, text.cx, placed.bottom - placed.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void MirrorState(const ui::Control& control, HWND window) {
    EnableWindow(window, control.IsEnabled() ? TRUE : FALSE);
    // SW_SHOWNA shows the control without activating it, so a state change does not move the
    // activation.
    ShowWindow(window, control.IsVisible() ? SW_SHOWNA : SW_HIDE);
}

}  // namespace platform::ui::win32
