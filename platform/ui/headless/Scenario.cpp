/*
 * Turns a test's steps into calls on one dialog and its controls, and reads back their state.
 * Actions on a control look it up through Find, which reports a missing or unsuitable one, then
 * give it the focus and call its user-side method, stopping at the first step that is refused. Key
 * presses, dropped files and the close box go straight to the dialog. Answers to modal requests go
 * into the queues of the shared HeadlessServices. Start must come before the actions, and the
 * services and the dialog must outlive the scenario, which holds only references to them.
 */
#include "platform/ui/headless/Scenario.h"

#include <utility>

namespace platform::ui::headless {
namespace {

// Keeps the paint calls in the order they are made. An erase has no position or image, so its
// entry carries zeros and an empty icon.
class RecordingPainter : public Painter {
  public:
    void EraseIconBackground() override {
        calls.push_back(PaintCall{PaintCall::Kind::EraseIconBackground, 0, 0, {}});
    }
    void DrawIcon(int32_t x, int32_t y, const Icon& icon) override {
        calls.push_back(PaintCall{PaintCall::Kind::DrawIcon, x, y, icon});
    }
    std::vector<PaintCall> calls;
};

}  // namespace

Scenario::Scenario(HeadlessServices& services, Dialog& dialog) : services_(services), dialog_(dialog) {}

void Scenario::Start(Size clientSize) {
    // RunModal and RunNested have set the live dialog already. A scenario the test starts itself
    // sets it here, so a RunModal made by one of its commands is treated as nested.
    if (services_.LiveDialog() == nullptr) {
        services_.SetLiveDialog(&dialog_);
    }
    dialog_.SetClientSize(clientSize);
    dialog_.Start();
    dialog_.Shown();  // a headless window is "on the screen" as soon as it has started
}

template <class T>
T* Scenario::Find(int32_t id, const char* action) const {
    Control* control = dialog_.GetDlgItem(id);
    T* typed = dynamic_cast<T*>(control);
    // dynamic_cast of a null pointer gives null, so this one test covers both a missing control
    // and one of the wrong kind; the message tells them apart by the untyped pointer.
    if (!typed) {
        services_.Fail(std::string(action) + ": control " + std::to_string(id) +
                       (control ? " is not of the kind the action needs" : " does not exist"));
    }
    return typed;
}

bool Scenario::Type(int32_t id, std::string_view text) {
    auto* field = Find<TextField>(id, "Type");
    if (!field || !dialog_.UserFocus(field)) {
        return false;
    }
    bool all = true;
    for (char c : text) {
        // The call stands left of && so that it is still made after a refusal. Typing "1a2" into a
        // field that refuses letters sends all three, leaves "12" added and returns false.
        all = field->UserTypeCharacter(c) && all;
    }
    return all;
}

bool Scenario::Replace(int32_t id, std::string_view text) {
    auto* field = Find<TextField>(id, "Replace");
    // The order matters: a field that cannot take the focus keeps its text.
    return field && dialog_.UserFocus(field) && field->UserSetText(text);
}

bool Scenario::Backspace(int32_t id) {
    auto* field = Find<TextField>(id, "Backspace");
    return field && dialog_.UserFocus(field) && field->UserBackspace();
}

bool Scenario::Click(int32_t id) {
    Control* control = Find<Control>(id, "Click");
    if (!control) {
        return false;
    }
    auto* push = dynamic_cast<PushButton*>(control);
    auto* radio = dynamic_cast<RadioButton*>(control);
    auto* box = dynamic_cast<CheckBox*>(control);
    if (!push && !radio && !box) {
        services_.Fail("Click: control " + std::to_string(id) + " is not a button");
        return false;
    }
    // A refused focus is an ordinary refusal, so it returns false without reporting a failure,
    // unlike a wrong id or kind.
    if (!dialog_.UserFocus(control)) {
        return false;
    }
    return push ? push->UserClick() : radio ? radio->UserClick() : box->UserClick();
}

bool Scenario::Choose(int32_t id, int32_t position) {
    auto* list = Find<DropDownList>(id, "Choose");
    return list && dialog_.UserFocus(list) && list->UserSelect(position);
}

bool Scenario::Choose(int32_t id, std::string_view text) {
    auto* list = Find<DropDownList>(id, "Choose");
    if (!list) {
        return false;
    }
    // Looked up before the focus moves, so an unknown text leaves the focus where it was.
    int32_t position = list->FindStringExact(-1, text);
    if (position == ListError) {
        services_.Fail("Choose: list " + std::to_string(id) + " has no entry \"" + std::string(text) + "\"");
        return false;
    }
    return dialog_.UserFocus(list) && list->UserSelect(position);
}

bool Scenario::Focus(int32_t id) {
    Control* control = Find<Control>(id, "Focus");
    return control && dialog_.UserFocus(control);
}

bool Scenario::PressTab() {
    return dialog_.PressTab();
}
bool Scenario::PressShiftTab() {
    return dialog_.PressTab(false);
}
bool Scenario::PressArrow(bool forward) {
    return dialog_.PressArrow(forward);
}
bool Scenario::PressAltLetter(char letter) {
    return dialog_.PressMnemonic(letter);
}
bool Scenario::PressEnter() {
    return dialog_.PressEnter();
}
bool Scenario::PressEscape() {
    return dialog_.PressEscape();
}

bool Scenario::PressKeys(uint32_t modifiers, int32_t key) {
    return dialog_.PressAccelerator(modifiers, key);
}

bool Scenario::DropFiles(const std::vector<std::string>& paths) {
    return dialog_.DropFiles(paths);
}
bool Scenario::CloseBox() {
    return dialog_.CloseBox();
}

std::vector<SystemMenuItem> Scenario::OpenSystemMenu() {
    SystemMenu* menu = dialog_.GetSystemMenu();
    // The failure report is what distinguishes a dialog without a menu from a menu without items,
    // as both give an empty list.
    if (!menu) {
        services_.Fail("OpenSystemMenu: the dialog has no system menu");
        return {};
    }
    return menu->Items();
}

bool Scenario::ChooseSystemMenuItem(std::string_view text) {
    SystemMenu* menu = dialog_.GetSystemMenu();
    // A dialog without a system menu ends in the same failure as a text that is not found. The
    // text only serves to find the id; the command itself is sent by id, as in the other overload.
    const SystemMenuItem* item = menu ? menu->FindByText(std::string(text)) : nullptr;
    if (!item) {
        services_.Fail("ChooseSystemMenuItem: no item \"" + std::string(text) + "\"");
        return false;
    }
    return dialog_.ChooseSystemCommand(item->id);
}

bool Scenario::ChooseSystemMenuItem(uint32_t id) {
    SystemMenu* menu = dialog_.GetSystemMenu();
    if (!menu || !menu->FindById(id)) {
        services_.Fail("ChooseSystemMenuItem: no item with id " + std::to_string(id));
        return false;
    }
    return dialog_.ChooseSystemCommand(id);
}

void Scenario::Minimise(bool iconic) {
    dialog_.SetIconic(iconic);
}

void Scenario::ResizeClient(Size clientSize) {
    dialog_.SetClientSize(clientSize);
}

std::vector<PaintCall> Scenario::Paint() {
    RecordingPainter painter;
    dialog_.OnPaint(painter);
    // A member is not moved implicitly on return, so without std::move the list would be copied.
    return std::move(painter.calls);
}

void Scenario::AnswerNextQuestion(int32_t answer) {
    // Goes to the back of the queue, so answers queued earlier are used first: after IdYes and
    // then IdNo, the first question gets IdYes.
    services_.QueueAnswer(answer);
}

void Scenario::ChooseInNextFileDialog(std::string path) {
    services_.QueueFileChoice(std::move(path));
}

void Scenario::CancelNextFileDialog() {
    services_.QueueFileChoice(std::nullopt);
}

std::string Scenario::Text(int32_t id) const {
    Control* control = Find<Control>(id, "Text");
    return control ? control->WindowText() : std::string();
}

bool Scenario::IsChecked(int32_t id) const {
    Control* control = Find<Control>(id, "IsChecked");
    if (auto* radio = dynamic_cast<RadioButton*>(control)) {
        return radio->IsChecked();
    }
    if (auto* box = dynamic_cast<CheckBox*>(control)) {
        return box->IsChecked();
    }
    // A missing control fails both casts above and was already reported by Find, so only an
    // existing one of another kind is reported here.
    if (control) {
        services_.Fail("IsChecked: control " + std::to_string(id) + " is not a check box or radio button");
    }
    return false;
}

int32_t Scenario::Selection(int32_t id) const {
    auto* list = Find<DropDownList>(id, "Selection");
    // ListError also comes back when the list is missing, but then Find has reported a failure.
    return list ? list->GetCurSel() : ListError;
}

std::string Scenario::SelectedText(int32_t id) const {
    auto* list = Find<DropDownList>(id, "SelectedText");
    return list ? list->Text(list->GetCurSel()) : std::string();
}

std::vector<std::string> Scenario::ListTexts(int32_t id) const {
    auto* list = Find<DropDownList>(id, "ListTexts");
    return list ? list->Texts() : std::vector<std::string>{};
}

bool Scenario::IsEnabled(int32_t id) const {
    Control* control = Find<Control>(id, "IsEnabled");
    return control && control->IsEnabled();
}

int32_t Scenario::FocusId() const {
    return dialog_.Focus() ? dialog_.Focus()->Id() : IdStatic;
}

}  // namespace platform::ui::headless
