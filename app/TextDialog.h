#pragma once

// A window with a text to read (template 104): a line that says what the text is, the text itself in a
// read-only field of several lines (so that it scrolls, can be selected and copied, and a screen reader
// reads it), and "OK". Check shows its findings in it, Help the help.

#include <string>

#include "platform/ui/Dialog.h"

namespace app {

class TextDialog : public platform::ui::Dialog {
  public:
    static constexpr int32_t kIntroLabel = 1410;
    static constexpr int32_t kTextField = 1411;

    TextDialog(std::string caption, std::string intro, std::string text);

    bool OnInitDialog() override;

  private:
    std::string text_;
};

}  // namespace app
