#include "platform/ui/win32/MessageBoxes.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Ids.h"
#include "platform/ui/win32/Win32Text.h"

namespace platform::ui::win32 {
namespace {

using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The task dialog of the loaded common controls, or null when they are older than version 6.
TaskDialogFunction TaskDialogOfCommonControls() {
    HMODULE controls = GetModuleHandleA("comctl32.dll");
    if (controls == nullptr) {
        controls = LoadLibraryA("comctl32.dll");
    }
    return controls != nullptr ? reinterpret_cast<TaskDialogFunction>(
                                     reinterpret_cast<void*>(GetProcAddress(controls, "TaskDialogIndirect")))
                               : nullptr;
}

constexpr const wchar_t* kShowDetails = L"Show Details";
constexpr const wchar_t* kHideDetails = L"Hide Details";

// The width `text` takes on one line in `window`'s font.
int TextWidthIn(HWND window, const wchar_t* text) {
    HDC dc = GetDC(window);
    if (dc == nullptr) {
        return 0;
    }
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    RECT extent{};
    DrawTextW(dc, text, -1, &extent, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent.right - extent.left;
}

// The width that holds the longer text on one line, with the arrow and a character's space on each side.
int DetailsButtonWidthNeeded(HWND button) {
    HDC dc = GetDC(button);
    TEXTMETRICW metrics{};
    if (dc != nullptr) {
        HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        ReleaseDC(button, dc);
    }
    const int arrow = metrics.tmHeight;
    const int text = std::max(TextWidthIn(button, kShowDetails), TextWidthIn(button, kHideDetails));
    return arrow + metrics.tmAveCharWidth + text + metrics.tmAveCharWidth;
}

// Where the task dialog is made of child windows (Wine's), its details button comes out narrower than its
// text in the dialog's font, and "Show Details" breaks onto a second line that is cut off. The button is
// widened to hold the longer of its two texts on one line, beside the arrow it draws at its left (as wide
// as the text is high). Windows' own task dialog has no such child window, and is left as it is.
void WidenDetailsButton(HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t text[32] = {};
        GetWindowTextW(child, text, 32);
        if (lstrcmpW(text, kShowDetails) != 0 && lstrcmpW(text, kHideDetails) != 0) {
            continue;
        }
        RECT client{};
        RECT place{};
        GetClientRect(child, &client);
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
        const int needed = DetailsButtonWidthNeeded(child);
        if (client.right >= needed) {
            return;
        }
        place.right += needed - client.right;
        SetWindowPos(child, nullptr, 0, 0, place.right - place.left, place.bottom - place.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The buttons of its row that it now reaches (Wine puts OK right after it) start a character
        // after it, their right edges kept. Before the dialog is shown no child counts as visible, so the
        // style tells which are shown.
        const int gap = TextWidthIn(child, L"x");
        for (HWND other = GetWindow(dialog, GW_CHILD); other != nullptr;
             other = GetWindow(other, GW_HWNDNEXT)) {
            RECT rect{};
            GetWindowRect(other, &rect);
            MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
            const bool sameRow = rect.top < place.bottom && rect.bottom > place.top;
            if (other == child || (GetWindowLongW(other, GWL_STYLE) & WS_VISIBLE) == 0 || !sameRow ||
                rect.right <= place.left || rect.left >= place.right + gap) {
                continue;
            }
            const int left = static_cast<int>(place.right + gap);
            SetWindowPos(other, nullptr, left, rect.top, std::max<int>(rect.right - left, 1),
                         rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return;
    }
}

HRESULT CALLBACK TaskDialogEvents(HWND dialog, UINT notification, WPARAM, LPARAM, LONG_PTR) {
    if (notification == TDN_CREATED || notification == TDN_EXPANDO_BUTTON_CLICKED) {
        WidenDetailsButton(dialog);
    }
    return S_OK;
}

int32_t ShowSystemBox(const ui::MessageBoxRequest& request, HWND owner) {
    std::wstring text = DisplayText(request.text);
    if (!request.details.empty()) {
        text += L"\n\n" + DisplayText(request.details);
    }
    const std::wstring caption = DisplayText(request.caption);
    if (request.buttons != ui::MessageButtons::Choices) {
        return AnswerOf(MessageBoxW(owner, text.c_str(), caption.c_str(), NativeMessageBoxStyle(request)),
                        request.buttons);
    }
    const int result = MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OKCANCEL | MB_ICONWARNING);
    return static_cast<int32_t>(result == IDOK ? request.defaultChoice : request.escapeChoice);
}

int32_t ShowTaskDialog(const ui::MessageBoxRequest& request, HWND owner, TaskDialogFunction taskDialog) {
    const std::wstring caption = DisplayText(request.caption);
    const std::wstring text = DisplayText(request.text);
    const std::wstring details = DisplayText(request.details);
    std::vector<std::wstring> choiceTexts;
    std::vector<TASKDIALOG_BUTTON> choices;
    for (const std::string& choice : request.choices) {
        choiceTexts.push_back(DisplayText(choice));
    }
    for (std::size_t i = 0; i < choiceTexts.size(); ++i) {
        choices.push_back(TASKDIALOG_BUTTON{ChoiceButtonId(request, i), choiceTexts[i].c_str()});
    }

    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    config.pszWindowTitle = caption.c_str();
    config.pszContent = text.c_str();
    if (!details.empty()) {
        config.pszExpandedInformation = details.c_str();
        config.pszCollapsedControlText = kShowDetails;
        config.pszExpandedControlText = kHideDetails;
        config.pfCallback = TaskDialogEvents;
    }
    switch (request.icon) {
        case ui::MessageIcon::Warning:
            config.pszMainIcon = TD_WARNING_ICON;
            break;
        case ui::MessageIcon::Question:
            // Task dialogs have no question icon of their own; the system's is the message box's.
            config.dwFlags |= TDF_USE_HICON_MAIN;
            config.hMainIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_QUESTION));
            break;
        case ui::MessageIcon::None:
            break;
    }
    switch (request.buttons) {
        case ui::MessageButtons::Choices:
            config.pButtons = choices.data();
            config.cButtons = static_cast<UINT>(choices.size());
            config.nDefaultButton = ChoiceButtonId(request, request.defaultChoice);
            break;
        case ui::MessageButtons::YesNoCancel:
            config.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON | TDCBF_CANCEL_BUTTON;
            config.nDefaultButton = IDYES;
            break;
        case ui::MessageButtons::Ok:
            config.dwCommonButtons = TDCBF_OK_BUTTON;
            break;
    }
    int pressed = IDCANCEL;
    if (FAILED(taskDialog(&config, &pressed, nullptr, nullptr))) {
        return ShowSystemBox(request, owner);
    }
    if (request.buttons == ui::MessageButtons::Choices) {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            if (pressed == ChoiceButtonId(request, i)) {
                return static_cast<int32_t>(i);
            }
        }
        return static_cast<int32_t>(request.escapeChoice);  // Escape, the close box
    }
    return AnswerOf(pressed, request.buttons);
}

}  // namespace

UINT NativeMessageBoxStyle(const ui::MessageBoxRequest& request) {
    UINT style = request.buttons == ui::MessageButtons::YesNoCancel ? MB_YESNOCANCEL : MB_OK;
    if (request.icon == ui::MessageIcon::Question) {
        style |= MB_ICONQUESTION;
    } else if (request.icon == ui::MessageIcon::Warning) {
        style |= MB_ICONWARNING;
    }
    return style;
}

int32_t AnswerOf(int result, ui::MessageButtons buttons) {
    switch (result) {
        case IDYES:
            return ui::IdYes;
        case IDNO:
            return ui::IdNo;
        case IDOK:
            return ui::IdOk;
        default:
            // Escape and the close box of a question answer Cancel; a message box has only OK.
            return buttons == ui::MessageButtons::YesNoCancel ? ui::IdCancel : ui::IdOk;
    }
}

int32_t ShowMessageBox(const ui::MessageBoxRequest& request, HWND owner) {
    const bool plain = request.details.empty() && request.buttons != ui::MessageButtons::Choices;
    if (!plain) {
        if (TaskDialogFunction taskDialog = TaskDialogOfCommonControls()) {
            return ShowTaskDialog(request, owner, taskDialog);
        }
    }
    return ShowSystemBox(request, owner);
}

}  // namespace platform::ui::win32
