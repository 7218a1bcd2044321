#pragma once

// Application: the process's application object as the program sees it: its name and the services of the
// backend it runs on. The name is the executable's file name without directory and extension, and is the
// caption of the program's question boxes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Services.h"

namespace platform::ui {

class Application {
  public:
    // `executablePath` as the process was started (argv[0]); `services` must outlive the application.
    Application(std::string_view executablePath, Services& services);

    const std::string& Name() const { return name_; }
    Services& GetServices() const { return services_; }

    // The question box with the application's name as its caption.
    int32_t AskQuestion(const std::string& text, MessageButtons buttons, MessageIcon icon) const;
    // A question whose buttons are `choices`, captioned with the application's name; returns the index of
    // the choice (escapeChoice when the box is closed or Escape is pressed).
    // `details` are shown apart from the text, as a message box's details are.
    std::size_t AskChoice(const std::string& text, const std::vector<std::string>& choices,
                          std::size_t defaultChoice, std::size_t escapeChoice,
                          const std::string& details = {}) const;
    // A message with one "OK" button and the warning icon, captioned with the application's name, with
    // `details` shown apart from the text.
    void ShowMessage(const std::string& text, const std::string& details) const;

  private:
    std::string name_;
    Services& services_;
};

// "/usr/bin/tarsoq" -> "tarsoq", "C:\tools\tarsoq.exe" -> "tarsoq", "./a.b.c" -> "a.b": the file name after
// the last slash or backslash, without its last extension. A name that is only an extension (".hidden") is
// kept.
std::string ApplicationNameFromPath(std::string_view executablePath);

}  // namespace platform::ui
