#include "platform/ui/Control.h"

#include <utility>

#include "platform/ui/Dialog.h"

namespace platform::ui {

Control::Control(Dialog& owner, const ControlTemplate& source)
    : owner_(owner),
      source_(source),
      text_(source.caption),
      enabled_(!source.Has(ControlStyle::Disabled)),
      visible_(!source.Has(ControlStyle::Hidden)) {}

Control::~Control() = default;

void Control::SetWindowText(std::string_view text) {
    StoreText(std::string(text));
}

void Control::StoreText(std::string text) {
    text_ = std::move(text);
    if (DialogPeer* peer = owner_.Peer()) {
        peer->TextChanged(*this);
    }
}

void Control::Enable(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (DialogPeer* peer = owner_.Peer()) {
        peer->StateChanged(*this);
    }
}

void Control::Show(bool visible) {
    if (visible_ == visible) {
        return;
    }
    visible_ = visible;
    if (DialogPeer* peer = owner_.Peer()) {
        peer->StateChanged(*this);
    }
}

void Control::SetAccessibleName(std::string_view name) {
    if (accessibleName_ == name) {
        return;
    }
    accessibleName_ = std::string(name);
    if (DialogPeer* peer = owner_.Peer()) {
        peer->AccessibilityChanged(*this);
    }
}

void Control::SetAccessibleDescription(std::string_view description) {
    if (accessibleDescription_ == description) {
        return;
    }
    accessibleDescription_ = std::string(description);
    if (DialogPeer* peer = owner_.Peer()) {
        peer->AccessibilityChanged(*this);
    }
}

bool Control::AcceptsUserInput() const {
    return enabled_ && visible_ && !owner_.HasEnded();
}

IconControl::IconControl(Dialog& owner, const ControlTemplate& source)
    : Control(owner, source), image_(source.icon) {}

void IconControl::SetImage(Icon image) {
    image_ = std::move(image);
    if (DialogPeer* peer = Owner().Peer()) {
        peer->StateChanged(*this);
    }
}

}  // namespace platform::ui
