#include "app/EditHistory.h"

namespace app {

void EditHistory::Reset(const EditorSnapshot& present) {
    present_ = present;
    undo_.clear();
    redo_.clear();
    openTextField_ = -1;
}

void EditHistory::Sync(const EditorSnapshot& present) {
    present_ = present;
    openTextField_ = -1;
}

void EditHistory::Record(EditKind kind, int32_t control, int32_t side, const EditorSnapshot& present) {
    const bool continuesTyping = kind == EditKind::Text && control == openTextField_ && !undo_.empty();
    if (!continuesTyping && present == present_) {
        // A click that changed nothing (a type button already down, a pilot snapped back) is no step.
        return;
    }
    if (!continuesTyping) {
        undo_.push_back(EditStep{present_, side});
    }
    redo_.clear();
    present_ = present;
    openTextField_ = kind == EditKind::Text ? control : -1;
}

EditStep EditHistory::Undo() {
    return StepOver(undo_, redo_);
}

EditStep EditHistory::Redo() {
    return StepOver(redo_, undo_);
}

EditStep EditHistory::StepOver(std::vector<EditStep>& from, std::vector<EditStep>& to) {
    EditStep step = std::move(from.back());
    from.pop_back();
    // The state left behind is the opposite step, made on the side the step returns to.
    to.push_back(EditStep{present_, step.side});
    present_ = step.state;
    openTextField_ = -1;
    return step;
}

}  // namespace app
