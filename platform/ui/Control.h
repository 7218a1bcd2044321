#pragma once

// Control: the base of the control objects a Dialog creates from its template. A control object is the one
// truth of what its window shows; a backend's widget mirrors it through the dialog's DialogPeer and sends the
// user's input to the control's User... calls, so that both backends run the same notifications.
//
// Calls on a control by the program never fail on a disabled or hidden control; user-side calls (named
// User...) are refused, and return false, when the control is disabled or hidden or the dialog has ended.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/DialogTemplate.h"

namespace platform::ui {

class Dialog;

class Control {
  public:
    Control(Dialog& owner, const ControlTemplate& source);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    int32_t Id() const { return source_.id; }
    ControlKind Kind() const { return source_.kind; }
    const ControlTemplate& Template() const { return source_; }
    bool HasStyle(uint32_t flag) const { return source_.Has(flag); }
    Dialog& Owner() const { return owner_; }

    // The window text: a text field's text, the caption of a label, button or group box. Setting it tells the
    // peer; a text field also sends TextChanged (see TextField).
    virtual void SetWindowText(std::string_view text);
    const std::string& WindowText() const { return text_; }

    bool IsEnabled() const { return enabled_; }
    void Enable(bool enabled);
    bool IsVisible() const { return visible_; }
    void Show(bool visible);

    // Whether the user can act on this control now: enabled, visible and the dialog not ended.
    bool AcceptsUserInput() const;

    // What assistive technology (a screen reader) announces for the control: its name ("Side A, slot 4,
    // unit") and a longer description. Empty means the backend's default, the control's own caption.
    // Setting either tells the peer.
    void SetAccessibleName(std::string_view name);
    void SetAccessibleDescription(std::string_view description);
    const std::string& AccessibleName() const { return accessibleName_; }
    const std::string& AccessibleDescription() const { return accessibleDescription_; }

  protected:
    // Replaces the text and tells the peer, without any notification.
    void StoreText(std::string text);

  private:
    Dialog& owner_;
    ControlTemplate source_;
    std::string text_;
    std::string accessibleName_;
    std::string accessibleDescription_;
    bool enabled_;
    bool visible_;
};

// A static text.
class Label : public Control {
  public:
    using Control::Control;
};

// A frame with a caption.
class GroupBox : public Control {
  public:
    using Control::Control;
};

// A static icon image, from the template's icon; the program may replace it.
class IconControl : public Control {
  public:
    IconControl(Dialog& owner, const ControlTemplate& source);
    const Icon& Image() const { return image_; }
    void SetImage(Icon image);

  private:
    Icon image_;
};

}  // namespace platform::ui
