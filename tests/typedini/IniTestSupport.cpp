/*
 * Builds the input of the typed ini tests. The constructor writes the text between two guards to a
 * scratch file, moves the parent just past the first guard and opens the child there with the
 * text's own length.
 */
#include "IniTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace typedini_tests {

using namespace typedini;

WindowedIni::WindowedIni(std::string_view text) {
    std::string bytes(GuardBefore);
    bytes += text;
    bytes += GuardAfter;
    const std::string path = directory_.WriteFile("parent.dat", bytes);
    if (parent_.Open(path.c_str(), fileio::ModeRead, 4) != 0) {
        // The ASSERT macros cannot be used in a constructor, so the failure is recorded and the
        // constructor left by hand.
        ADD_FAILURE() << "cannot open the parent file " << path;
        return;
    }
    if (parent_.Seek(static_cast<int32_t>(GuardBefore.size()), 0) != 0) {
        ADD_FAILURE() << "cannot position the parent file";
        return;
    }
    openStatus_ = ini_.OpenChild(&parent_, static_cast<uint32_t>(text.size()), 0);
}

std::string WithFrame(std::string_view body) {
    std::string text = "KELini \r\n";
    text += body;
    text += "KELend \r\n";
    return text;
}

}  // namespace typedini_tests
