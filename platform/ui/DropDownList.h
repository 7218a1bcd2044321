#pragma once

// DropDownList: a sorted drop-down list without an edit part. Its texts are always in the list collation
// (platform/text/ListCollation.h): each text goes in at its sorted place, after every text that compares
// equal to it. Positions are numbered from 0; ListError (-1) stands for "none".
//
// The program's calls send no notification; the user's choice of an entry (UserSelect) sends
// SelectionChanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Ids.h"

namespace ui {

class DropDownList : public Control {
  public:
    using Control::Control;

    // Empties the list; no selection remains.
    void ResetContent();
    // Inserts `text` at its sorted place and returns that position. A selection moves with its entry.
    int32_t AddString(std::string_view text);
    // Replaces the contents with `texts` and clears the selection. The result is exactly what ResetContent
    // and AddString of each text in the given order give; texts already in list order (the usual case: a
    // catalogue sorted once with collation::SortedOrder) are taken as they are, in linear time.
    void SetContents(std::vector<std::string> texts);

    // The position of the first entry equal to `text` without regard to ASCII case, searching from position
    // start + 1 to the end and then from 0, so that `start` itself is examined last; start -1, or any start
    // outside the list, searches the whole list from 0. ListError when no entry matches.
    int32_t FindStringExact(int32_t start, std::string_view text) const;

    // Selects `position`; a position outside the list leaves no selection. Returns the position, or ListError
    // when none is selected. Sends nothing.
    int32_t SetCurSel(int32_t position);
    int32_t GetCurSel() const { return selection_; }

    int32_t Count() const { return static_cast<int32_t>(texts_.size()); }
    // The text at `position`; empty outside the list.
    const std::string& Text(int32_t position) const;
    const std::vector<std::string>& Texts() const { return texts_; }

    // User side: chooses the entry at `position` and sends SelectionChanged, also when it was selected
    // already. Refused (false) outside the list.
    bool UserSelect(int32_t position);

  private:
    std::vector<std::string> texts_;
    int32_t selection_ = ListError;
};

}  // namespace ui
