#pragma once

// The editor of tests/support/EditorFixture.h, set up for the mission file commands: a "data/savegame"
// directory beside the catalogues (where the file dialogs start), the process's pilot generator back at its
// start state, and helpers that put mission files there and read them back byte by byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Services.h"
#include "tests/support/EditorFixture.h"

namespace scenario_tests {

class EditorScenario : public test_support::EditorTest {
  protected:
    EditorScenario();

    std::filesystem::path SavegameDirectory() const;
    // The full path of `name` in data/savegame, as a file dialog returns it.
    std::string SavegamePath(const std::string& name) const;
    // Writes a mission file of the two packets (or of any packets) into data/savegame; returns its path.
    std::string PutMissionFile(const std::string& name, const std::vector<std::string>& packets) const;
    // The packets of a saved mission file; fails the test when the file is no finished container.
    std::vector<std::string> SavedPackets(const std::string& path) const;
    // Whether "tmp.dat" was left in the editor's current directory.
    bool TemporaryTextLeft() const;
};

// The open or save dialog of a mission file as the editor must ask for it.
void ExpectMissionFileDialog(const platform::ui::FileDialogRequest& request,
                             platform::ui::FileDialogMode mode);

}  // namespace scenario_tests
