#pragma once

// Where the editor keeps its settings during a test (app/GameFolder.h): the variable it reads is
// XDG_CONFIG_HOME on POSIX and APPDATA on Windows, so a test that points it at a scratch folder says so
// once, here, for both.

#include <filesystem>

namespace test_support {

// Points the editor's settings at `folder` (their folder is `folder`/tarsoq).
void UseSettingsFolder(const std::filesystem::path& folder);
// Gives the variable back the value it had before the first UseSettingsFolder (none on POSIX, where a
// test starts without it).
void ForgetSettingsFolder();

}  // namespace test_support
