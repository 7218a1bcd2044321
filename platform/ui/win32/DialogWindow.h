#pragma once

// DialogWindow: the native window of one ui::Dialog. The dialog manager creates it and its controls from
// the dialog's template (NativeTemplate.h, in template order, which is also the keyboard order); the window
// mirrors the dialog through the DialogPeer interface and hands the user's input to the dialog:
// - BN_CLICKED, CBN_SELCHANGE and EN_CHANGE of a control go to its object's user-side call (UserClick,
//   UserSelect, UserSetText), which routes them through the command table; an edit the field refuses (a
//   paste) is put back;
// - Enter goes to Dialog::PressEnter, Escape to Dialog::PressEscape (both left to an open list, which they
//   close), the close box and Alt+F4 to Dialog::CloseBox; the dialog manager's own IDOK and IDCANCEL never
//   end the window, only EndDialog does;
// - the system menu holds the platform's items and those the program appended; choosing one of these
//   sends OnSysCommand(id, 0); a right click beside the controls opens that menu too;
// - the dialog's accelerators are taken from the message loop before the dialog manager sees the keys
//   (Dialog::PressAccelerator; a focused text field keeps the keys it keeps), and so are Tab, Shift+Tab,
//   the arrows on a radio button and Alt with a label's mnemonic (Dialog::PressTab, PressArrow,
//   PressMnemonic), so the keyboard moves as the dialog says on every backend;
// - files dropped on a window that accepts them (WM_DROPFILES) go to Dialog::DropFiles;
// - the focus the user moves is reported to the dialog, and the program's focus changes are shown;
// - the minimised state and client size are reported, WM_PAINT paints through a Painter (OnPaint) and
//   WM_QUERYDRAGICON answers OnQueryDragIcon;
// - the window lies within the work area of its monitor: made with a smaller font where the template's
//   would not fit, and scrolled, the focused control in view, where even the smallest does not
//   (WindowFitting.h, WindowScroller.h).
// The window refers to the dialog, which must outlive it; the peer is detached when the window goes.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogPeer.h"
#include "platform/ui/win32/IconImages.h"
#include "platform/ui/win32/KeyboardKeys.h"
#include "platform/ui/win32/WindowScroller.h"
#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

class DialogWindow : private ui::DialogPeer {
  public:
    // Creates the window (hidden) and its controls over `owner` (may be null), and runs the dialog's init
    // hook once (Dialog::Start), as the dialog manager's WM_INITDIALOG. A dialog that ends inside its init
    // hook is never shown.
    DialogWindow(ui::Dialog& dialog, HWND owner);
    ~DialogWindow() override;
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Shows the window and runs the modal loop until EndDialog (the owner is disabled meanwhile); returns
    // EndDialog's result (IdCancel if the window could not be made or the loop ended without one).
    int32_t RunModal();
    // One message of the modal loop: the dialog's own keys first, then the dialog manager's. Tests that
    // drive the window step by step use it with PeekMessage.
    void HandleMessage(MSG& message);

    HWND Handle() const { return window_; }
    ui::Dialog& TheDialog() const { return dialog_; }
    // The native control of the first control with `id`, or of `control`; null when there is none.
    HWND WindowOf(int32_t id) const;
    HWND WindowOf(const ui::Control& control) const;
    // The control whose native window is `window` or holds it (a list's parts); null for none.
    ui::Control* ControlOf(HWND window) const;
    // The point size of the window's font (the template's, or smaller to fit the screen), and the scroll
    // bars of a window that does not fit even at the smallest (null when it fits).
    int32_t PointSize() const { return pointSize_; }
    const WindowScroller* Scroller() const { return scroller_.get(); }

  private:
    static INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Initialise(HWND window);
    void BindControls();
    void LimitOpenList(HWND combo, const ControlTemplate& source) const;
    void AddCutNameTips();
    // The keys the dialog takes before the dialog manager; true when one was taken.
    bool TakeKey(const MSG& message);
    bool TakeKeyPress(const KeyPress& press);
    bool IsListOpen() const;
    void OnCommand(WORD code, WORD id, HWND from);
    bool OnSystemCommand(WPARAM command);
    void OnPaint();
    void OnDropFiles(HANDLE drop);
    void TrackFocus();
    void ShowFocus(ui::Control* control);
    void ShowIcons();
    void ShowIconControl(const ui::IconControl& control, HWND window);
    HICON IconHandleOf(const ui::Icon& icon);

    // ---- DialogPeer ----
    void TextChanged(ui::Control& control) override;
    void CheckChanged(ui::Control& control) override;
    void ListReset(ui::DropDownList& list) override;
    void ListInserted(ui::DropDownList& list, int32_t position) override;
    void SelectionChanged(ui::DropDownList& list) override;
    void StateChanged(ui::Control& control) override;
    void AccessibilityChanged(ui::Control& control) override;
    void WindowTextChanged(ui::Dialog& dialog) override;
    void IconChanged(ui::Dialog& dialog, ui::IconSize size) override;
    void SystemMenuChanged(ui::Dialog& dialog) override;
    void FocusChanged(ui::Dialog& dialog, ui::Control* control) override;
    void DialogEnded(ui::Dialog& dialog, int32_t result) override;

    ui::Dialog& dialog_;
    HWND owner_;
    HWND window_ = nullptr;
    HWND tips_ = nullptr;
    std::unordered_map<const ui::Control*, HWND> windows_;
    std::unordered_map<HWND, ui::Control*> controls_;
    // The native icons shown (window icons, icon controls), kept while the window shows them.
    std::vector<std::pair<ui::Icon, IconHandle>> icons_;
    // The shared texts each list shows, so that a list given the same texts again is not refilled.
    std::unordered_map<const ui::Control*, const void*> sharedShown_;
    std::wstring tipText_;
    bool mirroring_ = false;
    bool showingFocus_ = false;
    bool ended_ = false;
    // An Alt combination was taken as a key of the dialog; its Alt's release is taken too.
    bool altCombinationTaken_ = false;
    int32_t pointSize_;
    std::unique_ptr<WindowScroller> scroller_;
};

}  // namespace platform::ui::win32
