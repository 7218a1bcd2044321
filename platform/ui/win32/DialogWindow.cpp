#include "platform/ui/win32/DialogWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>

#include "platform/ui/Painter.h"
#include "platform/ui/win32/AccessibleNames.h"
#include "platform/ui/win32/ControlWindows.h"
#include "platform/ui/win32/DropDownCombo.h"
#include "platform/ui/win32/FieldFilter.h"
#include "platform/ui/win32/KeyboardKeys.h"
#include "platform/ui/win32/NativeTemplate.h"
#include "platform/ui/win32/SystemMenuItems.h"
#include "platform/ui/win32/Win32Text.h"
#include "platform/ui/win32/WindowFitting.h"

namespace platform::ui::win32 {
namespace {

// OnPaint's drawing on the window, inside one WM_PAINT.
class WindowPainter : public ui::Painter {
  public:
    WindowPainter(HWND window, HDC dc, DialogWindow& owner, HICON (*iconOf)(DialogWindow&, const ui::Icon&))
        : window_(window), dc_(dc), owner_(owner), iconOf_(iconOf) {}
    void EraseIconBackground() override {
        SendMessageA(window_, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc_), 0);
    }
    void DrawIcon(int32_t x, int32_t y, const ui::Icon& icon) override {
        if (HICON handle = iconOf_(owner_, icon)) {
            DrawIconEx(dc_, x, y, handle, icon.width, icon.height, 0, nullptr, DI_NORMAL);
        }
    }

  private:
    HWND window_;
    HDC dc_;
    DialogWindow& owner_;
    HICON (*iconOf_)(DialogWindow&, const ui::Icon&);
};

constexpr char kWindowProperty[] = "tarsoq.window";

// Whether `code` tells that a control of `kind` took the focus (each class numbers its notifications).
bool IsFocusNotification(ControlKind kind, WORD code) {
    switch (kind) {
        case ControlKind::TextField:
            return code == EN_SETFOCUS;
        case ControlKind::DropDownList:
            return code == CBN_SETFOCUS;
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            return code == BN_SETFOCUS;
        default:
            return false;
    }
}

DialogWindow* WindowFor(HWND window) {
    return static_cast<DialogWindow*>(GetPropA(window, kWindowProperty));
}

}  // namespace

DialogWindow::DialogWindow(ui::Dialog& dialog, HWND owner)
    : dialog_(dialog), owner_(owner), pointSize_(FittingPointSizeFor(dialog.Template(), owner)) {
    const NativeTemplate source(dialog.Template(), pointSize_);
    // A window of the UTF-16 calls, so that the lists can show every character their texts hold.
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<LPCDLGTEMPLATEW>(source.Get()),
                               owner, &DialogProcedure, reinterpret_cast<LPARAM>(this));
}

DialogWindow::~DialogWindow() {
    if (dialog_.Peer() == this) {
        dialog_.SetPeer(nullptr);
    }
    if (window_ != nullptr) {
        RemovePropA(window_, kWindowProperty);
        DestroyWindow(window_);
    }
}

INT_PTR CALLBACK DialogWindow::DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<DialogWindow*>(lParam);
        SetPropA(window, kWindowProperty, self);
        self->Initialise(window);
        return FALSE;  // the focus is set already
    }
    DialogWindow* self = WindowFor(window);
    return self != nullptr ? self->Dispatch(message, wParam, lParam) : FALSE;
}

void DialogWindow::Initialise(HWND window) {
    window_ = window;
    BindControls();
    AddCutNameTips();
    SetWindowTextW(window_, DisplayText(dialog_.WindowText()).c_str());
    FillSystemMenu(window_, dialog_.GetSystemMenu());
    ShowIcons();
    FitIntoWorkArea(window_, SIZE{dialog_.Template().width, dialog_.Template().height}, scroller_);
    RECT client{};
    GetClientRect(window_, &client);
    dialog_.SetClientSize(ui::Size{client.right - client.left, client.bottom - client.top});
    dialog_.SetIconic(false);
    dialog_.SetPeer(this);
    // The controls show what their objects hold now; the init hook changes them through the peer.
    for (const auto& control : dialog_.Controls()) {
        HWND native = WindowOf(*control);
        mirroring_ = true;
        MirrorText(*control, native);
        MirrorCheck(*control, native);
        if (control->Kind() == ControlKind::DropDownList) {
            ListReset(static_cast<ui::DropDownList&>(*control));
        }
        mirroring_ = false;
        FitLabel(*control, native);
        MirrorState(*control, native);
        if (!control->AccessibleName().empty() || !control->AccessibleDescription().empty()) {
            AnnotateAccessibleTexts(native, control->AccessibleName(), control->AccessibleDescription());
        }
    }
    dialog_.Start();
    ShowFocus(dialog_.Focus());
}

void DialogWindow::BindControls() {
    // The dialog manager makes the controls in template order, each below the ones before it.
    HWND child = GetWindow(window_, GW_CHILD);
    for (const auto& control : dialog_.Controls()) {
        if (child == nullptr) {
            break;
        }
        windows_.emplace(control.get(), child);
        controls_.emplace(child, control.get());
        if (control->Kind() == ControlKind::TextField) {
            FilterFieldInput(child, static_cast<const ui::TextField&>(*control));
        } else if (control->Kind() == ControlKind::DropDownList) {
            LimitOpenList(child, control->Template());
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
}

void DialogWindow::LimitOpenList(HWND combo, const ControlTemplate& source) const {
    // The current common controls size an open list by a count of entries (30 unless told), not by the
    // window's height: the template's drop-down height gives the count.
    RECT open{0, 0, 0, source.dropDownHeight};
    MapDialogRect(window_, &open);
    RECT closed{};
    GetWindowRect(combo, &closed);
    const auto entryHeight = static_cast<LONG>(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0));
    if (entryHeight <= 0 || source.dropDownHeight <= 0) {
        return;
    }
    const LONG entries = std::max<LONG>(1, (open.bottom - (closed.bottom - closed.top)) / entryHeight);
    SendMessageW(combo, CB_SETMINVISIBLE, static_cast<WPARAM>(entries), 0);
}

void DialogWindow::AddCutNameTips() {
    tips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (tips_ == nullptr) {
        return;
    }
    for (const auto& [control, native] : windows_) {
        if (control->Kind() != ControlKind::DropDownList) {
            continue;
        }
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window_;
        tool.uId = reinterpret_cast<UINT_PTR>(native);
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

int32_t DialogWindow::RunModal() {
    if (window_ == nullptr) {
        return dialog_.Result().value_or(ui::IdCancel);
    }
    if (!ended_) {
        const bool ownerWasEnabled = owner_ != nullptr && IsWindowEnabled(owner_);
        if (ownerWasEnabled) {
            EnableWindow(owner_, FALSE);
        }
        ShowWindow(window_, SW_SHOW);
        // The window the user works in now: also when it opens from a command of a window that is not
        // the active one (a timer, a drop).
        SetForegroundWindow(window_);
        ShowFocus(dialog_.Focus());
        UpdateWindow(window_);
        // The window is on the screen: what the dialog shows now lies over it.
        dialog_.Shown();
        MSG message{};
        while (!ended_) {
            const BOOL got = GetMessageA(&message, nullptr, 0, 0);
            if (got == 0) {
                PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside this one
                break;
            }
            if (got == -1) {
                break;
            }
            HandleMessage(message);
        }
        // The owner is enabled before this window goes, so the activation returns to it.
        if (ownerWasEnabled) {
            EnableWindow(owner_, TRUE);
        }
        ShowWindow(window_, SW_HIDE);
    }
    return dialog_.Result().value_or(ui::IdCancel);
}

void DialogWindow::HandleMessage(MSG& message) {
    if (TakeKey(message)) {
        return;
    }
    if (!IsDialogMessageA(window_, &message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    TrackFocus();
}

bool DialogWindow::IsListOpen() const {
    ui::Control* focused = ControlOf(GetFocus());
    HWND native = focused != nullptr ? WindowOf(*focused) : nullptr;
    return focused != nullptr && focused->Kind() == ControlKind::DropDownList &&
           SendMessageA(native, CB_GETDROPPEDSTATE, 0, 0) != 0;
}

bool DialogWindow::TakeKey(const MSG& message) {
    if (message.hwnd != window_ && !IsChild(window_, message.hwnd)) {
        return false;
    }
    const bool altReleased =
        (message.message == WM_SYSKEYUP || message.message == WM_KEYUP) && message.wParam == VK_MENU;
    if (altReleased && altCombinationTaken_) {
        altCombinationTaken_ = false;
        return true;
    }
    const std::optional<KeyPress> press = KeyPressOf(message);
    if (!press) {
        return false;
    }
    TrackFocus();
    const bool taken = TakeKeyPress(*press);
    // The system's window handling takes Alt pressed and released with nothing between (the keys taken
    // here never reach it) for the window menu's key, whose loop then holds the next keys: the letters
    // typed after Alt+A would never reach the map file. The release of an Alt whose combination was taken
    // is therefore taken too.
    if (taken && (press->modifiers & ui::KeyModifier::Alt) != 0) {
        altCombinationTaken_ = true;
    }
    return taken;
}

bool DialogWindow::TakeKeyPress(const KeyPress& press) {
    if (press.modifiers == ui::KeyModifier::None && (press.key == VK_RETURN || press.key == VK_ESCAPE)) {
        if (IsListOpen()) {
            return false;  // the open list takes its entry or closes
        }
        auto* field = dynamic_cast<ui::TextField*>(dialog_.Focus());
        if (press.key == VK_RETURN && field != nullptr && field->HasStyle(ControlStyle::MultiLine)) {
            return false;  // a text of several lines breaks the line there
        }
        if (press.key == VK_RETURN) {
            dialog_.PressEnter();
        } else {
            dialog_.PressEscape();
        }
        return true;
    }
    // Tab and the arrows of a radio group move the focus as the dialog says (a group of one stop is entered
    // at its checked button; an arrow clicks the button it moves to), never as a side effect of a focus.
    if (press.key == VK_TAB &&
        (press.modifiers == ui::KeyModifier::None || press.modifiers == ui::KeyModifier::Shift)) {
        dialog_.PressTab(press.modifiers == ui::KeyModifier::None);
        return true;
    }
    const bool arrow =
        press.key == VK_LEFT || press.key == VK_RIGHT || press.key == VK_UP || press.key == VK_DOWN;
    if (arrow && press.modifiers == ui::KeyModifier::None &&
        dynamic_cast<ui::RadioButton*>(dialog_.Focus())) {
        dialog_.PressArrow(press.key == VK_RIGHT || press.key == VK_DOWN);
        return true;
    }
    if (dialog_.PressAccelerator(press.modifiers, press.key)) {
        return true;
    }
    // Alt and a label's mnemonic letter: the dialog puts the focus on the label's buddy.
    const bool letter = (press.key >= 'A' && press.key <= 'Z') || (press.key >= '0' && press.key <= '9');
    return press.modifiers == ui::KeyModifier::Alt && letter &&
           dialog_.PressMnemonic(static_cast<char>(press.key));
}

INT_PTR DialogWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            OnCommand(HIWORD(wParam), LOWORD(wParam), reinterpret_cast<HWND>(lParam));
            return TRUE;
        case WM_SYSCOMMAND:
            if (OnSystemCommand(wParam)) {
                SetWindowLongPtrA(window_, DWLP_MSGRESULT, 0);
                return TRUE;
            }
            return FALSE;
        case WM_CLOSE:
            dialog_.CloseBox();
            return TRUE;
        case WM_CONTEXTMENU:
            // A right click on a control is the control's own (a field's edit menu); beside the controls,
            // on a label or a frame (which let the click through), it is the window menu's.
            if (reinterpret_cast<HWND>(wParam) != window_) {
                return FALSE;
            }
            ShowSystemMenuAt(window_, lParam);
            return TRUE;
        case WM_PAINT:
            OnPaint();
            return TRUE;
        case WM_QUERYDRAGICON: {
            const ui::Icon* icon = dialog_.OnQueryDragIcon();
            return reinterpret_cast<INT_PTR>(icon != nullptr ? IconHandleOf(*icon) : nullptr);
        }
        case WM_SIZE:
            dialog_.SetIconic(wParam == SIZE_MINIMIZED);
            if (wParam != SIZE_MINIMIZED) {
                dialog_.SetClientSize(ui::Size{LOWORD(lParam), HIWORD(lParam)});
            }
            return FALSE;
        case WM_DROPFILES:
            OnDropFiles(reinterpret_cast<HANDLE>(wParam));
            return TRUE;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            if (header->hwndFrom == tips_ && header->code == TTN_GETDISPINFOW) {
                // The tip asks for its text as the mouse rests on a list: the whole name when it is cut off.
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                auto* list =
                    dynamic_cast<ui::DropDownList*>(ControlOf(reinterpret_cast<HWND>(header->idFrom)));
                tipText_ = list != nullptr ? CutNameTip(WindowOf(*list), *list) : std::wstring();
                info->lpszText = tipText_.data();
                return TRUE;
            }
            return FALSE;
        }
        case WM_DPICHANGED: {
            // The dialog manager scales the controls; the window takes the size the system suggests, within
            // the work area of the monitor it is on now.
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                         suggested->right - suggested->left, suggested->bottom - suggested->top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            FitIntoWorkArea(window_, SIZE{dialog_.Template().width, dialog_.Template().height}, scroller_);
            return TRUE;
        }
        default:
            return scroller_ != nullptr && scroller_->HandleMessage(message, wParam, lParam) ? TRUE : FALSE;
    }
}

void DialogWindow::OnCommand(WORD code, WORD id, HWND from) {
    if (from == nullptr) {
        // The dialog manager's own Enter and Escape (IDOK, IDCANCEL), should one get past the loop.
        if (id == IDOK) {
            dialog_.PressEnter();
        } else if (id == IDCANCEL) {
            dialog_.PressEscape();
        }
        return;
    }
    ui::Control* control = ControlOf(from);
    if (control == nullptr) {
        return;
    }
    if (IsFocusNotification(control->Kind(), code)) {
        TrackFocus();
        return;
    }
    // The second click of a double click on a radio button or check box is a click of its own.
    if (code == BN_DOUBLECLICKED && control->Kind() != ControlKind::PushButton) {
        code = BN_CLICKED;
    }
    switch (control->Kind()) {
        case ControlKind::PushButton:
            if (code == BN_CLICKED) {
                static_cast<ui::PushButton*>(control)->UserClick();
            }
            break;
        case ControlKind::CheckBox:
            if (code == BN_CLICKED) {
                static_cast<ui::CheckBox*>(control)->UserClick();
                MirrorCheck(*control, from);
            }
            break;
        case ControlKind::RadioButton:
            // A radio button that gets the focus from the keyboard reports a click of its own; a focus this
            // window moved is no click.
            if (code == BN_CLICKED && !showingFocus_) {
                // A click on a button that is down already leaves it down and still notifies.
                static_cast<ui::RadioButton*>(control)->UserClick();
                MirrorCheck(*control, from);
            }
            break;
        case ControlKind::DropDownList: {
            auto& list = static_cast<ui::DropDownList&>(*control);
            if (code == CBN_SELCHANGE) {
                const auto chosen = static_cast<int32_t>(SendMessageA(from, CB_GETCURSEL, 0, 0));
                if (chosen < 0 || !list.UserSelect(chosen)) {
                    MirrorSelection(list, from);
                }
            } else if (code == CBN_DROPDOWN) {
                WidenOpenList(from, list);
            }
            break;
        }
        case ControlKind::TextField:
            if (code == EN_CHANGE && !mirroring_) {
                auto& field = static_cast<ui::TextField&>(*control);
                const std::string shown = WindowTextOf(from);
                // The edit reports some changes that change nothing (an undo with nothing to undo).
                if (shown == field.Text()) {
                    break;
                }
                if (!field.UserSetText(shown)) {
                    // A paste or an undo the field does not take: the field shows its own text again.
                    mirroring_ = true;
                    SetWindowTextA(from, field.Text().c_str());
                    SendMessageA(from, EM_SETSEL, field.Text().size(), field.Text().size());
                    mirroring_ = false;
                }
            }
            break;
        default:
            break;
    }
}

bool DialogWindow::OnSystemCommand(WPARAM command) {
    const auto platformCommand = static_cast<uint32_t>(command & 0xFFF0);
    if (platformCommand == SC_CLOSE) {
        dialog_.CloseBox();
        return true;
    }
    const ui::SystemMenu* menu = dialog_.GetSystemMenu();
    if (menu != nullptr && menu->FindById(static_cast<uint32_t>(command)) != nullptr) {
        dialog_.ChooseSystemCommand(static_cast<uint32_t>(command));
        return true;
    }
    return false;  // the platform's own commands: move, minimise, restore
}

void DialogWindow::OnPaint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    dialog_.SetIconic(IsIconic(window_) != FALSE);
    WindowPainter painter(window_, dc, *this,
                          [](DialogWindow& self, const ui::Icon& icon) { return self.IconHandleOf(icon); });
    dialog_.OnPaint(painter);
    EndPaint(window_, &paint);
}

void DialogWindow::OnDropFiles(HANDLE dropped) {
    auto drop = static_cast<HDROP>(dropped);
    std::vector<std::string> paths;
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileA(drop, i, nullptr, 0);
        std::string path(length + 1, '\0');
        DragQueryFileA(drop, i, path.data(), length + 1);
        path.resize(length);
        paths.push_back(std::move(path));
    }
    DragFinish(drop);
    if (!paths.empty()) {
        dialog_.DropFiles(paths);
    }
}

HWND DialogWindow::WindowOf(int32_t id) const {
    const ui::Control* control = dialog_.GetDlgItem(id);
    return control != nullptr ? WindowOf(*control) : nullptr;
}

HWND DialogWindow::WindowOf(const ui::Control& control) const {
    auto found = windows_.find(&control);
    return found == windows_.end() ? nullptr : found->second;
}

ui::Control* DialogWindow::ControlOf(HWND window) const {
    for (HWND at = window; at != nullptr && at != window_; at = GetParent(at)) {
        auto found = controls_.find(at);
        if (found != controls_.end()) {
            return found->second;
        }
    }
    return nullptr;
}

void DialogWindow::TrackFocus() {
    if (showingFocus_ || ended_) {
        return;
    }
    HWND focused = GetFocus();
    if (focused == nullptr || (focused != window_ && !IsChild(window_, focused))) {
        return;
    }
    ui::Control* control = ControlOf(focused);
    if (control != nullptr && control != dialog_.Focus()) {
        showingFocus_ = true;  // the dialog tells the peer; the native focus is there already
        dialog_.UserFocus(control);
        showingFocus_ = false;
    }
}

void DialogWindow::ShowFocus(ui::Control* control) {
    HWND native = control != nullptr ? WindowOf(*control) : nullptr;
    if (native == nullptr || GetFocus() == native) {
        return;
    }
    showingFocus_ = true;
    SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(native), TRUE);
    // The dialog manager selects the whole text of a field it moves to; a text of several lines (the help,
    // a description) is read from its start instead.
    if (control->Kind() == ControlKind::TextField && control->HasStyle(ControlStyle::MultiLine)) {
        SendMessageA(native, EM_SETSEL, 0, 0);
        SendMessageA(native, EM_SCROLLCARET, 0, 0);
    }
    showingFocus_ = false;
}

HICON DialogWindow::IconHandleOf(const ui::Icon& icon) {
    for (const auto& [image, handle] : icons_) {
        if (image == icon) {
            return handle.Get();
        }
    }
    IconHandle handle(icon);
    if (!handle) {
        return nullptr;
    }
    HICON made = handle.Get();
    icons_.emplace_back(icon, std::move(handle));
    return made;
}

void DialogWindow::ShowIcons() {
    SendMessageA(window_, WM_SETICON, ICON_BIG,
                 reinterpret_cast<LPARAM>(IconHandleOf(dialog_.GetIcon(ui::IconSize::Big))));
    SendMessageA(window_, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(IconHandleOf(dialog_.GetIcon(ui::IconSize::Small))));
    for (const auto& control : dialog_.Controls()) {
        if (control->Kind() == ControlKind::Icon) {
            ShowIconControl(static_cast<const ui::IconControl&>(*control), WindowOf(*control));
        }
    }
}

void DialogWindow::ShowIconControl(const ui::IconControl& control, HWND window) {
    if (window != nullptr) {
        SendMessageA(window, STM_SETICON, reinterpret_cast<WPARAM>(IconHandleOf(control.Image())), 0);
    }
}

// ---- DialogPeer ----

void DialogWindow::TextChanged(ui::Control& control) {
    if (HWND native = WindowOf(control)) {
        mirroring_ = true;
        MirrorText(control, native);
        mirroring_ = false;
        FitLabel(control, native);
    }
}

void DialogWindow::CheckChanged(ui::Control& control) {
    if (HWND native = WindowOf(control)) {
        MirrorCheck(control, native);
    }
}

void DialogWindow::ListReset(ui::DropDownList& list) {
    HWND native = WindowOf(list);
    if (native == nullptr) {
        return;
    }
    // A list given the very texts it shows already (a side shown again) keeps them.
    const void* shared = list.SharedContents().get();
    auto& shown = sharedShown_[&list];
    if (shared != nullptr && shown == shared &&
        SendMessageA(native, CB_GETCOUNT, 0, 0) == static_cast<LRESULT>(list.Count())) {
        MirrorSelection(list, native);
        return;
    }
    shown = shared;
    MirrorListContents(list, native);
}

void DialogWindow::ListInserted(ui::DropDownList& list, int32_t position) {
    if (HWND native = WindowOf(list)) {
        sharedShown_[&list] = nullptr;
        MirrorListInsert(list, native, position);
    }
}

void DialogWindow::SelectionChanged(ui::DropDownList& list) {
    if (HWND native = WindowOf(list)) {
        MirrorSelection(list, native);
    }
}

void DialogWindow::StateChanged(ui::Control& control) {
    if (HWND native = WindowOf(control)) {
        MirrorState(control, native);
        if (control.Kind() == ControlKind::Icon) {
            ShowIconControl(static_cast<const ui::IconControl&>(control), native);
        }
    }
}

void DialogWindow::AccessibilityChanged(ui::Control& control) {
    if (HWND native = WindowOf(control)) {
        AnnotateAccessibleTexts(native, control.AccessibleName(), control.AccessibleDescription());
    }
}

void DialogWindow::WindowTextChanged(ui::Dialog& dialog) {
    SetWindowTextW(window_, DisplayText(dialog.WindowText()).c_str());
}

void DialogWindow::IconChanged(ui::Dialog& /*dialog*/, ui::IconSize /*size*/) {
    ShowIcons();
}

void DialogWindow::SystemMenuChanged(ui::Dialog& dialog) {
    FillSystemMenu(window_, dialog.GetSystemMenu());
}

void DialogWindow::FocusChanged(ui::Dialog& /*dialog*/, ui::Control* control) {
    if (!showingFocus_) {
        ShowFocus(control);
    }
    if (scroller_ != nullptr && control != nullptr) {
        scroller_->EnsureVisible(WindowOf(*control));
    }
}

void DialogWindow::DialogEnded(ui::Dialog& /*dialog*/, int32_t /*result*/) {
    ended_ = true;
    PostMessageA(window_, WM_NULL, 0, 0);  // wakes the modal loop
}

}  // namespace platform::ui::win32
