#pragma once

// The button controls. Checking a button from the program sends nothing; the user's click notifies Clicked.

#include "platform/ui/Control.h"

namespace platform::ui {

// A push button. A user click sends Clicked; a button with id IdOk or IdCancel whose click the command table
// does not route runs the dialog's OnOK or OnCancel instead (see Dialog).
class PushButton : public Control {
  public:
    using Control::Control;
    bool UserClick();
};

// A two-state check box. A user click toggles it and then sends Clicked.
class CheckBox : public Control {
  public:
    using Control::Control;
    bool IsChecked() const { return checked_; }
    // Program side: tells the peer, sends nothing.
    void SetCheck(bool checked);
    bool UserClick();

  private:
    bool checked_ = false;
};

// A push-like radio button, one of a group (a group starts at a control with the StartsGroup style and runs
// to the next control with that style, in template order). A user click checks it, clears the other radio
// buttons of its group and then sends Clicked, also when it was checked already.
class RadioButton : public Control {
  public:
    using Control::Control;
    bool IsChecked() const { return checked_; }
    // Program side: checks or clears this button only; tells the peer, sends nothing.
    void SetCheck(bool checked);
    bool UserClick();

  private:
    bool checked_ = false;
};

}  // namespace platform::ui
