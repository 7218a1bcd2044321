#include "platform/ui/Dialog.h"

#include <algorithm>
#include <utility>

namespace platform::ui {
namespace {

std::unique_ptr<Control> MakeControl(Dialog& owner, const ControlTemplate& source) {
    switch (source.kind) {
        case ControlKind::TextField:
            return std::make_unique<TextField>(owner, source);
        case ControlKind::CheckBox:
            return std::make_unique<CheckBox>(owner, source);
        case ControlKind::RadioButton:
            return std::make_unique<RadioButton>(owner, source);
        case ControlKind::PushButton:
            return std::make_unique<PushButton>(owner, source);
        case ControlKind::GroupBox:
            return std::make_unique<GroupBox>(owner, source);
        case ControlKind::DropDownList:
            return std::make_unique<DropDownList>(owner, source);
        case ControlKind::Icon:
            return std::make_unique<IconControl>(owner, source);
        case ControlKind::Label:
            break;
    }
    return std::make_unique<Label>(owner, source);
}

// Labels, group boxes and icons never take the focus.
bool CanTakeFocus(const Control& control) {
    switch (control.Kind()) {
        case ControlKind::Label:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            return false;
        default:
            return true;
    }
}

bool IsTabStop(const Control& control) {
    return control.HasStyle(ControlStyle::TabStop) && CanTakeFocus(control) && control.IsEnabled() &&
           control.IsVisible();
}

bool TakesFocusNow(const Control& control) {
    return CanTakeFocus(control) && control.IsEnabled() && control.IsVisible();
}

// A radio group whose only tab stop is its first button: one stop for Tab, the arrows choose within it.
bool IsOneStopGroup(const std::vector<RadioButton*>& group) {
    return !group.empty() && group.front()->HasStyle(ControlStyle::TabStop) &&
           std::none_of(group.begin() + 1, group.end(),
                        [](const RadioButton* button) { return button->HasStyle(ControlStyle::TabStop); });
}

// The mnemonic letter of a caption, lower case: the character after a single '&'; 0 for none.
char MnemonicOf(const std::string& caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        if (caption[i + 1] == '&') {
            ++i;  // "&&" is a plain '&'
            continue;
        }
        const char c = caption[i + 1];
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return 0;
}

}  // namespace

Dialog::Dialog(DialogTemplate source, CommandTable commands)
    : source_(std::move(source)), commands_(std::move(commands)), caption_(source_.caption) {
    controls_.reserve(source_.controls.size());
    for (const ControlTemplate& control : source_.controls) {
        controls_.push_back(MakeControl(*this, control));
    }
    if (source_.Has(WindowStyle::SystemMenu)) {
        systemMenu_.emplace();
        systemMenu_->owner_ = this;
    }
}

Dialog::~Dialog() = default;

bool Dialog::OnInitDialog() {
    return true;
}

void Dialog::OnOK() {
    EndDialog(IdOk);
}

void Dialog::OnCancel() {
    EndDialog(IdCancel);
}

void Dialog::OnSysCommand(uint32_t command, int32_t /*param*/) {
    if ((command & 0xFFF0u) == SysCommandClose) {
        OnCancel();
    }
}

void Dialog::OnPaint(Painter& /*painter*/) {}

void Dialog::OnDropFiles(const std::vector<std::string>& /*paths*/) {}

void Dialog::OnShown() {}

const Icon* Dialog::OnQueryDragIcon() {
    return bigIcon_.IsEmpty() ? nullptr : &bigIcon_;
}

bool Dialog::Start() {
    if (started_) {
        return false;
    }
    started_ = true;
    if (OnInitDialog()) {
        SetFocus(FirstTabStop());
    }
    return true;
}

bool Dialog::Shown() {
    if (!started_ || shown_ || HasEnded()) {
        return false;
    }
    shown_ = true;
    OnShown();
    return true;
}

bool Dialog::PressEnter() {
    if (HasEnded()) {
        return false;
    }
    if (auto* focused = dynamic_cast<PushButton*>(focus_); focused && focused->AcceptsUserInput()) {
        return focused->UserClick();
    }
    if (auto* field = dynamic_cast<TextField*>(focus_);
        field && field->HasStyle(ControlStyle::MultiLine) && !field->HasStyle(ControlStyle::ReadOnly)) {
        return field->UserTypeCharacter('\n');
    }
    if (PushButton* byDefault = DefaultPushButton()) {
        return byDefault->UserClick();
    }
    OnOK();
    return true;
}

bool Dialog::PressEscape() {
    if (HasEnded()) {
        return false;
    }
    OnCancel();
    return true;
}

bool Dialog::CloseBox() {
    return ChooseSystemCommand(SysCommandClose);
}

bool Dialog::ChooseSystemCommand(uint32_t command) {
    if (HasEnded() || !systemMenu_) {
        return false;
    }
    OnSysCommand(command, 0);
    return true;
}

bool Dialog::UserFocus(Control* control) {
    if (HasEnded() || !control || !CanTakeFocus(*control) || !control->AcceptsUserInput()) {
        return false;
    }
    SetFocus(control);
    return true;
}

bool Dialog::PressTab(bool forward) {
    if (HasEnded() || controls_.empty()) {
        return false;
    }
    const std::size_t count = controls_.size();
    std::size_t from = forward ? count - 1 : 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (controls_[i].get() == focus_) {
            from = i;
        }
    }
    // The focus on a group of one stop leaves the group: Tab never lands in it again.
    std::vector<RadioButton*> leftGroup;
    if (auto* focusedRadio = dynamic_cast<RadioButton*>(focus_)) {
        leftGroup = RadioGroupOf(*focusedRadio);
        if (!IsOneStopGroup(leftGroup)) {
            leftGroup.clear();
        }
    }
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t at = forward ? (from + step) % count : (from + count - step % count) % count;
        Control* candidate = controls_[at].get();
        if (!IsTabStop(*candidate)) {
            continue;
        }
        if (std::find(leftGroup.begin(), leftGroup.end(), candidate) != leftGroup.end()) {
            continue;
        }
        Control* target = TabTarget(candidate);
        SetFocus(target);
        return true;
    }
    return false;
}

Control* Dialog::TabTarget(Control* control) const {
    auto* radio = dynamic_cast<RadioButton*>(control);
    if (!radio) {
        return control;
    }
    const std::vector<RadioButton*> group = RadioGroupOf(*radio);
    if (!IsOneStopGroup(group)) {
        return control;
    }
    for (RadioButton* button : group) {
        if (button->IsChecked() && TakesFocusNow(*button)) {
            return button;
        }
    }
    return control;
}

bool Dialog::PressArrow(bool forward) {
    auto* radio = dynamic_cast<RadioButton*>(focus_);
    if (HasEnded() || !radio) {
        return false;
    }
    const std::vector<RadioButton*> group = RadioGroupOf(*radio);
    const auto at = std::find(group.begin(), group.end(), radio);
    const std::size_t count = group.size();
    const std::size_t from = static_cast<std::size_t>(at - group.begin());
    for (std::size_t step = 1; step < count; ++step) {
        RadioButton* next = group[forward ? (from + step) % count : (from + count - step) % count];
        if (next->AcceptsUserInput()) {
            SetFocus(next);
            return next->UserClick();
        }
    }
    return false;
}

bool Dialog::PressMnemonic(char letter) {
    if (HasEnded()) {
        return false;
    }
    const char wanted = letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
    for (const auto& control : controls_) {
        if (control->Kind() != ControlKind::Label || control->Template().buddy < 0 ||
            MnemonicOf(control->WindowText()) != wanted) {
            continue;
        }
        return UserFocus(GetDlgItem(control->Template().buddy));
    }
    return false;
}

bool Dialog::PressAccelerator(uint32_t modifiers, int32_t key) {
    if (HasEnded()) {
        return false;
    }
    for (const Accelerator& accelerator : accelerators_) {
        if (accelerator.modifiers != modifiers || accelerator.key != key) {
            continue;
        }
        if (accelerator.textFieldKeepsKey && dynamic_cast<TextField*>(focus_) != nullptr) {
            return false;
        }
        Notify(accelerator.command, Notification::Clicked);
        return true;
    }
    return false;
}

bool Dialog::DropFiles(const std::vector<std::string>& paths) {
    if (HasEnded() || !source_.Has(WindowStyle::AcceptFiles)) {
        return false;
    }
    OnDropFiles(paths);
    return true;
}

void Dialog::Notify(int32_t id, Notification notification) {
    if (const CommandEntry* entry = commands_.Find(id, notification)) {
        // A copy, so that a handler may change the command table while it runs.
        std::function<void(int32_t)> handler = entry->handler;
        handler(id);
        return;
    }
    if (notification != Notification::Clicked || !dynamic_cast<PushButton*>(GetDlgItem(id))) {
        return;
    }
    if (id == IdOk) {
        OnOK();
    } else if (id == IdCancel) {
        OnCancel();
    }
}

Control* Dialog::GetDlgItem(int32_t id) const {
    for (const auto& control : controls_) {
        if (control->Id() == id) {
            return control.get();
        }
    }
    return nullptr;
}

void Dialog::SetWindowText(std::string_view caption) {
    caption_ = std::string(caption);
    if (peer_) {
        peer_->WindowTextChanged(*this);
    }
}

void Dialog::CheckRadioButton(int32_t first, int32_t last, int32_t check) {
    for (const auto& control : controls_) {
        int32_t id = control->Id();
        if (id < first || id > last) {
            continue;
        }
        if (auto* radio = dynamic_cast<RadioButton*>(control.get())) {
            radio->SetCheck(id == check);
        } else if (auto* box = dynamic_cast<CheckBox*>(control.get())) {
            box->SetCheck(id == check);
        }
    }
}

bool Dialog::IsDlgButtonChecked(int32_t id) const {
    Control* control = GetDlgItem(id);
    if (auto* radio = dynamic_cast<RadioButton*>(control)) {
        return radio->IsChecked();
    }
    if (auto* box = dynamic_cast<CheckBox*>(control)) {
        return box->IsChecked();
    }
    return false;
}

void Dialog::EndDialog(int32_t result) {
    if (result_) {
        return;
    }
    result_ = result;
    if (peer_) {
        peer_->DialogEnded(*this, result);
    }
}

SystemMenu* Dialog::GetSystemMenu() {
    return systemMenu_ ? &*systemMenu_ : nullptr;
}

void Dialog::SetIcon(const Icon& icon, IconSize size) {
    (size == IconSize::Big ? bigIcon_ : smallIcon_) = icon;
    if (peer_) {
        peer_->IconChanged(*this, size);
    }
}

void Dialog::SetFocus(Control* control) {
    focus_ = control;
    if (peer_) {
        peer_->FocusChanged(*this, control);
    }
}

std::vector<RadioButton*> Dialog::RadioGroupOf(const RadioButton& button) const {
    auto at = std::find_if(controls_.begin(), controls_.end(),
                           [&button](const auto& control) { return control.get() == &button; });
    if (at == controls_.end()) {
        return {};
    }
    auto begin = at;
    while (begin != controls_.begin() && !(*begin)->HasStyle(ControlStyle::StartsGroup)) {
        --begin;
    }
    auto end = at + 1;
    while (end != controls_.end() && !(*end)->HasStyle(ControlStyle::StartsGroup)) {
        ++end;
    }
    std::vector<RadioButton*> group;
    for (auto it = begin; it != end; ++it) {
        if (auto* radio = dynamic_cast<RadioButton*>(it->get())) {
            group.push_back(radio);
        }
    }
    return group;
}

Control* Dialog::FirstTabStop() const {
    for (const auto& control : controls_) {
        if (IsTabStop(*control)) {
            return TabTarget(control.get());
        }
    }
    return nullptr;
}

PushButton* Dialog::DefaultPushButton() const {
    for (const auto& control : controls_) {
        auto* button = dynamic_cast<PushButton*>(control.get());
        if (button && button->HasStyle(ControlStyle::DefaultButton) && button->AcceptsUserInput()) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace platform::ui
