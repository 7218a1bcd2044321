#pragma once

// What the replacement tests of both systems share: the entries of a folder and writing a replacement's
// new file through the services.

#include "platform/files/FileServices.h"
#include "platform/files/ReplacementFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace files_tests {

// The names in `folder`, sorted.
inline std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Writes `text` into the replacement's new file through the services.
inline void WriteNew(platform::files::ReplacementFile& replacement, const std::string& text) {
    uint32_t written = 0;
    ASSERT_TRUE(platform::files::Files().WriteFile(replacement.Handle(), text.data(),
                                                   static_cast<uint32_t>(text.size()), &written));
    ASSERT_EQ(written, text.size());
}

}  // namespace files_tests
