#pragma once

// Scenario: a test acting on a dialog as its user would, through the same user-side calls a real window
// makes, and reading what the window shows. Actions return false when the dialog refused them (a refused
// character, a disabled control, an ended dialog); an action on a control id that is missing or of the wrong
// kind is also a failure reported to the services' failure handler.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/Painter.h"
#include "platform/ui/headless/HeadlessServices.h"

namespace platform::ui::headless {

// One call an OnPaint made.
struct PaintCall {
    enum class Kind { EraseIconBackground, DrawIcon };
    Kind kind = Kind::DrawIcon;
    int32_t x = 0;
    int32_t y = 0;
    Icon icon;
};

class Scenario {
  public:
    // The dialog's client size until the scenario changes it (a size in pixels as a window of the template's
    // size would have with the usual dialog font).
    static constexpr Size DefaultClientSize{600, 400};

    Scenario(HeadlessServices& services, Dialog& dialog);

    // Makes the dialog the live one and runs its init hook (once), then its hook of the first show. The
    // client size is set before the hooks run.
    void Start(Size clientSize = DefaultClientSize);

    // ---- the user's actions ----
    // Types `text` into field `id` character by character at the end of its text (focusing it first); refused
    // characters are dropped as a real field drops them. True when every character went in.
    bool Type(int32_t id, std::string_view text);
    // Replaces the whole text of field `id` (select all and paste); refused as a whole if the field would not
    // take the text.
    bool Replace(int32_t id, std::string_view text);
    // Deletes the last character of field `id`.
    bool Backspace(int32_t id);
    // Clicks a push button, radio button or check box (which takes the focus first).
    bool Click(int32_t id);
    // Chooses the entry at `position`, or the first entry equal to `text` without regard to case, in list
    // `id`.
    bool Choose(int32_t id, int32_t position);
    bool Choose(int32_t id, std::string_view text);
    bool Focus(int32_t id);
    bool PressTab();
    bool PressShiftTab();
    // An arrow key on the focused radio button: right or down (forward), left or up.
    bool PressArrow(bool forward);
    // Alt and a letter: focuses the buddy of the label with that mnemonic.
    bool PressAltLetter(char letter);
    bool PressEnter();
    bool PressEscape();
    // Presses a key combination of the dialog's accelerator table (KeyModifier flags, a Key code).
    bool PressKeys(uint32_t modifiers, int32_t key);
    // Drops files on the window.
    bool DropFiles(const std::vector<std::string>& paths);
    bool CloseBox();
    // The items the program added to the system menu (separators included).
    std::vector<SystemMenuItem> OpenSystemMenu();
    // Chooses the added item with this text (as stored or without its '&' markers) or this id.
    bool ChooseSystemMenuItem(std::string_view text);
    bool ChooseSystemMenuItem(uint32_t id);
    // Minimises or restores the window, and resizes its client area.
    void Minimise(bool iconic);
    void ResizeClient(Size clientSize);
    // Lets the dialog paint and returns what it drew.
    std::vector<PaintCall> Paint();

    // ---- the answers the user will give to the next modal questions ----
    void AnswerNextQuestion(int32_t answer);
    void ChooseInNextFileDialog(std::string path);
    void CancelNextFileDialog();

    // ---- what the window shows ----
    std::string Text(int32_t id) const;
    bool IsChecked(int32_t id) const;
    int32_t Selection(int32_t id) const;  // ListError without a selection
    std::string SelectedText(int32_t id) const;
    std::vector<std::string> ListTexts(int32_t id) const;
    bool IsEnabled(int32_t id) const;
    std::string Caption() const { return dialog_.WindowText(); }
    int32_t FocusId() const;  // IdStatic (-1) when no control has the focus
    bool Ended() const { return dialog_.HasEnded(); }
    std::optional<int32_t> Result() const { return dialog_.Result(); }

    Dialog& TheDialog() const { return dialog_; }
    HeadlessServices& GetServices() const { return services_; }

  private:
    template <class T>
    T* Find(int32_t id, const char* action) const;

    HeadlessServices& services_;
    Dialog& dialog_;
};

}  // namespace platform::ui::headless
