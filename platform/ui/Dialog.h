#pragma once

// Dialog: a dialog window built from a DialogTemplate and a CommandTable. It owns one control object per
// control of the template, routes their notifications through the command table, holds the caption, icons,
// system menu, focus and the minimised state, and offers the hooks a program overrides. A backend runs it
// (Services::RunModal): it calls Start once the window exists, mirrors the dialog through a DialogPeer and
// feeds user input to the controls' User... calls and to PressEnter, PressEscape, CloseBox and
// ChooseSystemCommand.
//
// Routing of the keys and buttons:
// - a push button click runs the command table's entry for (id, Clicked); without one, id IdOk runs OnOK and
// id
//   IdCancel runs OnCancel;
// - Escape runs OnCancel; the close box sends OnSysCommand(SysCommandClose, 0), whose default runs OnCancel;
// - Enter clicks the focused push button; in a focused MultiLine text field it breaks the line; with the
//   focus elsewhere it clicks the push button with the DefaultButton style if there is one, or else runs
//   OnOK;
// - Tab and Shift+Tab move the focus along the tab stops in template order. A radio group whose only tab
//   stop is its first button is one stop: the focus lands on its checked button (the first when none is
//   checked), and the arrow keys move the choice within the group, each move a user click;
// - Alt and a label's mnemonic letter ("M&ap File": Alt+A) put the focus on the label's buddy;
// - choosing a system-menu item sends OnSysCommand(item id, 0);
// - a key of the accelerator table sends its command as a click of that id (see Accelerators.h);
// - files dropped on a window whose template has WindowStyle::AcceptFiles go to OnDropFiles.
// Once EndDialog has run, user input is refused; the program's calls still work.
//
// A Dialog is neither copied nor moved: its controls refer to it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Accelerators.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/CommandTable.h"
#include "platform/ui/Control.h"
#include "platform/ui/DialogPeer.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/DropDownList.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Ids.h"
#include "platform/ui/Painter.h"
#include "platform/ui/SystemMenu.h"
#include "platform/ui/TextField.h"

namespace platform::ui {

class Dialog {
  public:
    // Creates the controls of `source` in template order. The command table may also be filled later
    // through Commands(), typically by a derived class's constructor.
    explicit Dialog(DialogTemplate source, CommandTable commands = {});
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    const DialogTemplate& Template() const { return source_; }
    int32_t TemplateId() const { return source_.id; }
    CommandTable& Commands() { return commands_; }
    // The keyboard accelerators; a backend reads them when it builds the window.
    const AcceleratorTable& Accelerators() const { return accelerators_; }
    void SetAccelerators(AcceleratorTable table) { accelerators_ = std::move(table); }

    // ---- hooks a program overrides ----

    // First show: the window and its controls exist. Return true to have the focus put on the first control
    // in keyboard order that takes it (a visible, enabled tab stop), false if the hook set the focus itself.
    virtual bool OnInitDialog();
    // The accept action. Default: EndDialog(IdOk).
    virtual void OnOK();
    // The cancel action (Escape, the close box, a push button with id IdCancel). Default:
    // EndDialog(IdCancel).
    virtual void OnCancel();
    // A system command. Default: SysCommandClose runs OnCancel; other commands do nothing here (the backend
    // handles the platform's own commands such as minimise itself).
    virtual void OnSysCommand(uint32_t command, int32_t param);
    // Paints the window. Default: nothing (the backend paints the controls).
    virtual void OnPaint(Painter& painter);
    // The icon shown while the minimised window is dragged. Default: the large icon, or null without one.
    virtual const Icon* OnQueryDragIcon();
    // Files were dropped on the window (paths as the platform gives them, in its order). Default: nothing.
    virtual void OnDropFiles(const std::vector<std::string>& paths);
    // The window is on the screen for the first time, after OnInitDialog: what the program shows over it
    // now (a message) has the window behind it. Default: nothing.
    virtual void OnShown();

    // ---- backend side ----

    // Runs OnInitDialog once and puts the focus where it says; later calls return false and do nothing.
    bool Start();
    bool IsStarted() const { return started_; }
    // The backend reports that the window was first shown, once the modal loop runs: runs OnShown once.
    // Later calls, calls before Start and calls after EndDialog return false and do nothing.
    bool Shown();
    void SetPeer(DialogPeer* peer) { peer_ = peer; }
    DialogPeer* Peer() const { return peer_; }

    // User input that is not aimed at one control. Each returns false when refused (dialog ended).
    bool PressEnter();
    bool PressEscape();
    bool CloseBox();
    // The user chose `command` in the system menu (an item of SystemMenu or a platform command).
    bool ChooseSystemCommand(uint32_t command);
    // The user moved the focus (clicked into a control, Tab). Refused for a control that does not accept
    // input.
    bool UserFocus(Control* control);
    // Moves the focus to the next (or, with forward false, the previous) visible, enabled tab stop in
    // keyboard order, wrapping round; a radio group of one stop is entered at its checked button.
    bool PressTab(bool forward = true);
    // An arrow key while a radio button has the focus: the next (or previous) enabled, visible button of its
    // group, wrapping round, takes the focus and is clicked as the user would. False when the focus is on no
    // radio button or the group has no other button to go to.
    bool PressArrow(bool forward);
    // Alt and `letter`: the label whose caption marks `letter` as its mnemonic (any letter case) puts the
    // focus on its buddy. False when no label has it or the buddy takes no input.
    bool PressMnemonic(char letter);
    // The user pressed a key combination. Sends the command of the accelerator table's entry for it and
    // returns true; false when the table has none, a focused text field keeps the key, or the dialog ended.
    bool PressAccelerator(uint32_t modifiers, int32_t key);
    // The user dropped files on the window. Refused (false) when the template does not accept files or the
    // dialog ended.
    bool DropFiles(const std::vector<std::string>& paths);

    // The backend reports the window's minimised state and client size (in pixels).
    void SetIconic(bool iconic) { iconic_ = iconic; }
    void SetClientSize(Size size) { clientSize_ = size; }

    // Routes a notification from control `id` through the command table (controls call it; a backend never
    // needs to). Push button clicks of IdOk and IdCancel fall back to OnOK and OnCancel as described above.
    void Notify(int32_t id, Notification notification);

    // ---- program side ----

    // The first control with this id, or null.
    Control* GetDlgItem(int32_t id) const;
    // The control with this id if it is of kind T (TextField, DropDownList, RadioButton, ...), or null.
    template <class T>
    T* Item(int32_t id) const {
        return dynamic_cast<T*>(GetDlgItem(id));
    }
    // All controls in keyboard order.
    const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }

    void SetWindowText(std::string_view caption);
    const std::string& WindowText() const { return caption_; }

    // Checks button `check` and clears the other buttons (radio buttons and check boxes) with ids
    // first..last; a `check` outside the range clears them all; other controls in the range are left alone.
    // Sends nothing.
    void CheckRadioButton(int32_t first, int32_t last, int32_t check);
    // Whether the check box or radio button `id` is checked; false for any other control or a missing id.
    bool IsDlgButtonChecked(int32_t id) const;

    // Ends the modal run with `result`. The dialog stays as it is, and later calls keep the first result.
    void EndDialog(int32_t result);
    bool HasEnded() const { return result_.has_value(); }
    // The result given to EndDialog; nullopt while the dialog runs.
    std::optional<int32_t> Result() const { return result_; }

    // The system menu, or null when the template has no SystemMenu style.
    SystemMenu* GetSystemMenu();

    void SetIcon(const Icon& icon, IconSize size);
    const Icon& GetIcon(IconSize size) const { return size == IconSize::Big ? bigIcon_ : smallIcon_; }

    bool IsIconic() const { return iconic_; }
    // The client area, origin at its top left corner, in pixels.
    Rect GetClientRect() const { return Rect{0, 0, clientSize_.width, clientSize_.height}; }
    // The system's icon size, the size of a large icon: 32 x 32.
    static Size SystemIconSize() { return Size{32, 32}; }

    Control* Focus() const { return focus_; }
    // Program side: moves the focus and tells the peer. Null clears it.
    void SetFocus(Control* control);

    // The radio buttons of the group that `button` belongs to, in template order (button included).
    std::vector<RadioButton*> RadioGroupOf(const RadioButton& button) const;

  private:
    friend class SystemMenu;
    Control* FirstTabStop() const;
    // Where the focus goes when Tab reaches `control`: itself, or the checked button of its radio group.
    Control* TabTarget(Control* control) const;
    PushButton* DefaultPushButton() const;

    DialogTemplate source_;
    CommandTable commands_;
    AcceleratorTable accelerators_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::string caption_;
    DialogPeer* peer_ = nullptr;
    bool started_ = false;
    bool shown_ = false;
    std::optional<int32_t> result_;
    std::optional<SystemMenu> systemMenu_;
    Icon bigIcon_;
    Icon smallIcon_;
    bool iconic_ = false;
    Size clientSize_;
    Control* focus_ = nullptr;
};

}  // namespace platform::ui
