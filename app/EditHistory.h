#pragma once

// The undo and redo history of the mission editor's user edits. Each step keeps the whole editable state as
// it was before the edit (the five texts, the "Drop Cheat" box, both sides of the roster and the details) and
// the side the edit was made on, so taking a step back restores exactly that state and shows that side. The
// state is small (a few hundred bytes), so whole snapshots are simpler and safer than inverse operations.
//
// Plain data: the dialog captures and restores the controls, this class only keeps the steps.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mission/SlotEntry.h"

namespace app {

// Everything a user edit can change.
struct EditorSnapshot {
    std::array<std::string, 5> texts;  // the fields 1008 to 1012, in id order
    bool dropCheat = false;
    mission::SlotTable slotTable{};
    // The mission's details (the Details command): the long map name and the description.
    std::optional<std::string> longMapName;
    std::optional<std::vector<uint8_t>> description;

    bool operator==(const EditorSnapshot&) const = default;
};

// What kind of edit a step was; consecutive text edits of one field make one step.
enum class EditKind { Text, TypeButton, UnitChoice, PilotChoice, DropCheat, Details };

struct EditStep {
    EditorSnapshot state;  // the state on the other side of the step
    int32_t side = 0;      // the side the edit was made on
};

class EditHistory {
  public:
    // Starts afresh from `present`: no steps to undo or redo.
    void Reset(const EditorSnapshot& present);
    // The present state changed without an edit of the user's (a side shown, pilots drawn by Save).
    void Sync(const EditorSnapshot& present);

    // A user edit of `kind` on `control`, made on `side`, has brought the state to `present`. The state
    // before it becomes an undo step, unless it continues the text edit of the step before (same field,
    // nothing in between); either way the redo steps are gone. An edit that left the state as it was is no
    // step and changes nothing here.
    void Record(EditKind kind, int32_t control, int32_t side, const EditorSnapshot& present);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }

    // Takes the last step back: returns the step to restore (its state and side) and keeps the present
    // state as a redo step. Call only when CanUndo.
    EditStep Undo();
    // The opposite of Undo. Call only when CanRedo.
    EditStep Redo();

    const EditorSnapshot& Present() const { return present_; }

  private:
    // Takes the newest step of `from` as the present state and files the state it replaces in `to`.
    EditStep StepOver(std::vector<EditStep>& from, std::vector<EditStep>& to);

    EditorSnapshot present_;
    std::vector<EditStep> undo_;
    std::vector<EditStep> redo_;
    // The field whose text the last step edited, while typing there may go on in the same step.
    int32_t openTextField_ = -1;
};

}  // namespace app
