/*
 * Puts the program's questions and messages to the user through the backend's message box. The
 * caption is worked out once, from the executable path at construction, and each request then
 * carries it. Every box goes through the same services call, and only the reading of the answer
 * differs.
 */
#include "platform/ui/Application.h"

namespace platform::ui {

Application::Application(std::string_view executablePath, Services& services)
    : name_(ApplicationNameFromPath(executablePath)), services_(services) {}

int32_t Application::AskQuestion(const std::string& text, MessageButtons buttons, MessageIcon icon) const {
    return services_.MessageBox(MessageBoxRequest(text, name_, buttons, icon));
}

std::size_t Application::AskChoice(const std::string& text, const std::vector<std::string>& choices,
                                   std::size_t defaultChoice, std::size_t escapeChoice,
                                   const std::string& details) const {
    MessageBoxRequest request =
        MessageBoxRequest(text, name_, MessageButtons::Choices, MessageIcon::Question);
    request.details = details;
    request.choices = choices;
    request.defaultChoice = defaultChoice;
    request.escapeChoice = escapeChoice;
    // With no choices every answer fails the range test, so the result is escapeChoice, which is
    // returned as the caller gave it.
    const int32_t answer = services_.MessageBox(request);
    // An answer outside the choices (a backend's failure) is Escape's.
    return answer >= 0 && static_cast<std::size_t>(answer) < choices.size() ? static_cast<std::size_t>(answer)
                                                                            : escapeChoice;
}

void Application::ShowMessage(const std::string& text, const std::string& details) const {
    MessageBoxRequest request = MessageBoxRequest(text, name_, MessageButtons::Ok, MessageIcon::Warning);
    request.details = details;
    (void)services_.MessageBox(request);  // one button: the answer says nothing
}

std::string ApplicationNameFromPath(std::string_view executablePath) {
    std::size_t slash = executablePath.find_last_of("/\\");
    std::string_view file =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    // Searched only after the directory is cut off, so a dot in a directory name cannot shorten
    // the result: "/opt/v1.2/tool" gives "tool". A path that ends in a slash gives an empty name.
    std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        file = file.substr(0, dot);
    }
    return std::string(file);
}

}  // namespace platform::ui
