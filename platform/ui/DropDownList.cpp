/*
 * Keeps a list's texts in order and its selection in step with them, and reports each change to
 * the dialog's peer. The texts sit either in the list's own vector or in a shared constant one,
 * which wins when set, so every fill method empties or replaces both. State is updated before the
 * peer is called, so a callback can already read the new contents.
 */
#include "platform/ui/DropDownList.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/text/ListCollation.h"
#include "platform/ui/Dialog.h"

namespace ui {

void DropDownList::ResetContent() {
    texts_.clear();
    shared_.reset();
    selection_ = ListError;
    if (DialogPeer* peer = Owner().Peer()) {
        peer->ListReset(*this);
    }
}

int32_t DropDownList::AddString(std::string_view text) {
    if (shared_ != nullptr) {
        texts_ = *shared_;  // the shared texts stay as they are for every other list showing them
        shared_.reset();
    }
    // While shared texts are shown the list's own vector is empty, so the copy above has to come
    // before this search.
    std::size_t at = collation::InsertPosition(texts_, text);
    texts_.insert(texts_.begin() + static_cast<std::ptrdiff_t>(at), std::string(text));
    int32_t position = static_cast<int32_t>(at);
    // With entry 2 selected, an insert at 2 moves the selection to 3 and an insert at 3 leaves it.
    // The peer gets only ListInserted, no SelectionChanged.
    if (selection_ != ListError && selection_ >= position) {
        ++selection_;  // the selection stays on its entry
    }
    if (DialogPeer* peer = Owner().Peer()) {
        peer->ListInserted(*this, position);
    }
    return position;
}

void DropDownList::SetContents(std::vector<std::string> texts) {
    // Adding texts one by one, each after its equals, is a stable sort of the given order; sorted input is
    // already that order.
    if (!std::is_sorted(texts.begin(), texts.end(), collation::ListLess{})) {
        std::stable_sort(texts.begin(), texts.end(), collation::ListLess{});
    }
    texts_ = std::move(texts);
    shared_.reset();
    selection_ = ListError;
    if (DialogPeer* peer = Owner().Peer()) {
        peer->ListReset(*this);
    }
}

void DropDownList::SetSortedContents(std::shared_ptr<const std::vector<std::string>> texts) {
    assert(texts == nullptr || std::is_sorted(texts->begin(), texts->end(), collation::ListLess{}));
    // Clearing the own texts makes a null `texts` give an empty list instead of bringing old
    // entries back.
    texts_.clear();
    shared_ = std::move(texts);
    selection_ = ListError;
    if (DialogPeer* peer = Owner().Peer()) {
        peer->ListReset(*this);
    }
}

int32_t DropDownList::FindStringExact(int32_t start, std::string_view text) const {
    const int32_t count = Count();
    if (count == 0) {
        return ListError;
    }
    // With four entries, start 2 visits 3, 0, 1, 2; start 3 wraps to 0.
    const int32_t first = (start >= 0 && start < count) ? (start + 1) % count : 0;
    for (int32_t step = 0; step < count; ++step) {
        int32_t position = (first + step) % count;
        if (collation::EqualIgnoringCase(Texts()[static_cast<std::size_t>(position)], text)) {
            return position;
        }
    }
    return ListError;
}

int32_t DropDownList::SetCurSel(int32_t position) {
    int32_t selection = (position >= 0 && position < Count()) ? position : ListError;
    if (selection != selection_) {
        selection_ = selection;
        if (DialogPeer* peer = Owner().Peer()) {
            peer->SelectionChanged(*this);
        }
    }
    return selection_;
}

const std::string& DropDownList::Text(int32_t position) const {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (position < 0 || position >= Count()) {
        return none;
    }
    return Texts()[static_cast<std::size_t>(position)];
}

bool DropDownList::UserSelect(int32_t position) {
    if (!AcceptsUserInput() || position < 0 || position >= Count()) {
        return false;
    }
    SetCurSel(position);
    // Sent outside SetCurSel, which does nothing when the entry was already selected.
    Owner().Notify(Id(), Notification::SelectionChanged);
    return true;
}

}  // namespace ui
