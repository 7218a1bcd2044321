#include "platform/ui/Application.h"

namespace platform::ui {

Application::Application(std::string_view executablePath, Services& services)
    : name_(ApplicationNameFromPath(executablePath)), services_(services) {}

int32_t Application::AskQuestion(const std::string& text, MessageButtons buttons, MessageIcon icon) const {
    return services_.MessageBox(MessageBoxRequest{text, name_, buttons, icon});
}

std::string ApplicationNameFromPath(std::string_view executablePath) {
    std::size_t slash = executablePath.find_last_of("/\\");
    std::string_view file =
        slash == std::string_view::npos ? executablePath : executablePath.substr(slash + 1);
    std::size_t dot = file.rfind('.');
    if (dot != std::string_view::npos && dot > 0) {
        file = file.substr(0, dot);
    }
    return std::string(file);
}

}  // namespace platform::ui
