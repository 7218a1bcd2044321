/*
 * Puts one dialog through a fixed run of program and user changes and compares a single log with
 * the exact lines expected. The recording peer and the notification handlers append to the same
 * vector, so the place of a peer line before a "notify" line shows that the peer heard of the
 * change first. The peer is attached before Start, whose focus change is the first line expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"
#include "tests/ui/TestDialogs.h"

namespace ui_tests {

using namespace platform::ui;

namespace {

// Writes every peer call as a line, so a test can check what a backend would mirror and in which order
// relative to the notifications.
class RecordingPeer : public DialogPeer {
  public:
    // Holds a reference to the log, so the vector has to outlive the peer; the test declares it
    // first.
    explicit RecordingPeer(std::vector<std::string>& log) : log_(log) {}
    void TextChanged(Control& c) override { Add("text " + std::to_string(c.Id()) + " " + c.WindowText()); }
    void CheckChanged(Control& c) override {
        // The state is read back from the owner during the call, so the line shows what the dialog
        // holds by the time the peer hears of it.
        Add("check " + std::to_string(c.Id()) + " " + (c.Owner().IsDlgButtonChecked(c.Id()) ? "1" : "0"));
    }
    void ListReset(DropDownList& l) override { Add("reset " + std::to_string(l.Count())); }
    void ListInserted(DropDownList& l, int32_t p) override {
        Add("insert " + std::to_string(p) + " " + l.Text(p));
    }
    void SelectionChanged(DropDownList& l) override { Add("select " + std::to_string(l.GetCurSel())); }
    void StateChanged(Control& c) override {
        Add("state " + std::to_string(c.Id()) + (c.IsEnabled() ? " on" : " off"));
    }
    void WindowTextChanged(Dialog& d) override { Add("caption " + d.WindowText()); }
    void IconChanged(Dialog&, IconSize size) override {
        Add(size == IconSize::Big ? "icon big" : "icon small");
    }
    void SystemMenuChanged(Dialog& d) override {
        Add("menu " + std::to_string(d.GetSystemMenu()->Items().size()));
    }
    void FocusChanged(Dialog&, Control* c) override { Add("focus " + std::to_string(c ? c->Id() : 0)); }
    void DialogEnded(Dialog&, int32_t result) override { Add("ended " + std::to_string(result)); }

  private:
    void Add(std::string line) { log_.push_back(std::move(line)); }
    std::vector<std::string>& log_;
};

TEST(DialogPeer, HearsEveryChangeBeforeTheNotificationItCauses) {
    std::vector<std::string> log;
    Dialog dialog(EditorLikeTemplate());
    RecordingPeer peer(log);
    dialog.SetPeer(&peer);
    // The range starts at 3, which leaves id 2 without a handler: Escape at the end then ends the
    // dialog with result 2.
    for (Notification n :
         {Notification::Clicked, Notification::SelectionChanged, Notification::TextChanged}) {
        dialog.Commands().OnRange(3, 99999, n,
                                  [&log](int32_t id) { log.push_back("notify " + std::to_string(id)); });
    }

    dialog.Start();
    dialog.Item<TextField>(FieldId)->SetWindowText("a.mpk");
    dialog.Item<TextField>(FieldId)->UserTypeCharacter('x');
    dialog.CheckRadioButton(SideAId, SideBId, SideAId);
    // The click clears side A, then checks side B, then notifies once; CheckRadioButton above
    // gives one check line and no notification.
    dialog.Item<RadioButton>(SideBId)->UserClick();
    DropDownList& list = *dialog.Item<DropDownList>(ListId);
    list.AddString("Zed");
    // "Alpha" sorts before "Zed", so both are inserted at position 0 and UserSelect(1) below picks
    // "Zed".
    list.AddString("Alpha");
    list.SetCurSel(5);  // out of range, and already none: no change to report
    list.UserSelect(1);
    list.SetContents({"b", "a"});
    dialog.GetDlgItem(NewId)->Enable(false);
    dialog.SetWindowText("Caption");
    dialog.SetIcon(Icon{}, IconSize::Small);
    dialog.GetSystemMenu()->AppendSeparator();
    dialog.PressEscape();

    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "focus 1011",      "text 1008 a.mpk", "notify 1008",  "text 1008 a.mpkx", "notify 1008",
                  "check 1124 1",    "check 1124 0",    "check 1125 1", "notify 1125",      "insert 0 Zed",
                  "insert 0 Alpha",  "select 1",        "notify 1052",  "reset 2",          "state 1000 off",
                  "caption Caption", "icon small",      "menu 1",       "ended 2",
              }));
}

}  // namespace

}  // namespace ui_tests
