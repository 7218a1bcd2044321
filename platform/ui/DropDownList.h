#pragma once

// DropDownList: a sorted drop-down list without an edit part. Its texts are always in the list collation
// (platform/text/ListCollation.h): each text goes in at its sorted place, after every text that compares
// equal to it. Positions are numbered from 0; ListError (-1) stands for "none".
//
// The program's calls send no notification; the user's choice of an entry (UserSelect) sends
// SelectionChanged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Ids.h"

namespace platform::ui {

// How a backend turns a list's bytes into the characters it shows. The bytes themselves (their order,
// what a selection gives back) are the same either way.
enum class TextEncoding {
    SingleByte,  // each byte is the character of the same code (U+0000 to U+00FF)
    Utf8,        // the texts are UTF-8
};

class DropDownList : public Control {
  public:
    using Control::Control;

    // How the texts are shown; SingleByte until set. Set it before the texts it applies to: it sends
    // nothing, and a backend reads it whenever it shows the list's texts.
    void SetTextEncoding(TextEncoding encoding) { encoding_ = encoding; }
    TextEncoding Encoding() const { return encoding_; }

    // Empties the list; no selection remains.
    void ResetContent();
    // Inserts `text` at its sorted place and returns that position. A selection moves with its entry.
    int32_t AddString(std::string_view text);
    // Replaces the contents with `texts` and clears the selection. The result is exactly what ResetContent
    // and AddString of each text in the given order give; texts already in list order (the usual case: a
    // catalogue sorted once with platform::text::SortedOrderOf) are taken as they are, in linear time.
    void SetContents(std::vector<std::string> texts);
    // The fill path of lists filled again and again from one sorted catalogue: replaces the contents with
    // `texts`, which must already be in list order (Catalogue::sharedListNames is), and clears the selection.
    // The texts are shared, not copied, and not checked for their order (a debug build asserts it). Shows
    // what SetContents of the same texts shows.
    void SetSortedContents(std::shared_ptr<const std::vector<std::string>> texts);
    // The texts given to SetSortedContents while the list still shows them unchanged; nullptr once the list
    // holds texts of its own (after AddString, ResetContent or SetContents). A backend may keep what it
    // made of them for every list showing the same texts.
    const std::shared_ptr<const std::vector<std::string>>& SharedContents() const { return shared_; }

    // The position of the first entry equal to `text` without regard to ASCII case, searching from position
    // start + 1 to the end and then from 0, so that `start` itself is examined last; start -1, or any start
    // outside the list, searches the whole list from 0. ListError when no entry matches.
    int32_t FindStringExact(int32_t start, std::string_view text) const;

    // Selects `position`; a position outside the list leaves no selection. Returns the position, or ListError
    // when none is selected. Sends nothing.
    int32_t SetCurSel(int32_t position);
    int32_t GetCurSel() const { return selection_; }

    int32_t Count() const { return static_cast<int32_t>(Texts().size()); }
    // The text at `position`; empty outside the list.
    const std::string& Text(int32_t position) const;
    const std::vector<std::string>& Texts() const { return shared_ != nullptr ? *shared_ : texts_; }

    // User side: chooses the entry at `position` and sends SelectionChanged, also when it was selected
    // already. Refused (false) outside the list.
    bool UserSelect(int32_t position);

  private:
    std::vector<std::string> texts_;                          // the list's own texts, unless shared_
    std::shared_ptr<const std::vector<std::string>> shared_;  // the texts shown, when set
    int32_t selection_ = ListError;
    TextEncoding encoding_ = TextEncoding::SingleByte;
};

}  // namespace platform::ui
