/*
 * Points one environment variable at a test's folder and later restores it from a copy taken
 * before the first change.
 */
#include "tests/support/SettingsFolder.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace test_support {
namespace {

#ifdef _WIN32
constexpr const char* kVariable = "APPDATA";
#else
constexpr const char* kVariable = "XDG_CONFIG_HOME";
#endif

// The value before the first change, read once.
const std::optional<std::string>& OriginalValue() {
    static const std::optional<std::string> original = [] {
        const char* value = std::getenv(kVariable);
        // nullopt keeps an unset variable apart from an empty one, so that Set can remove it
        // again.
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }();
    return original;
}

void Set(const std::optional<std::string>& value) {
#ifdef _WIN32
    // An empty value removes the variable.
    (void)_putenv_s(kVariable, value ? value->c_str() : "");
#else
    if (value) {
        (void)setenv(kVariable, value->c_str(), 1);
    } else {
        (void)unsetenv(kVariable);
    }
#endif
}

}  // namespace

// OriginalValue must run before Set: its first call fixes the value to restore, which would
// otherwise be the test's own folder.
void UseSettingsFolder(const std::filesystem::path& folder) {
    (void)OriginalValue();
    Set(folder.string());
}

void ForgetSettingsFolder() {
    Set(OriginalValue());
}

}  // namespace test_support
