#include "IniTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace typedini_test {

ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "typedini-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make a scratch directory from " << pattern;
    }
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::PathOf(std::string_view name) const {
    return (path_ / name).string();
}

std::string ScratchDirectory::WriteFile(std::string_view name, std::string_view bytes) const {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        ADD_FAILURE() << "cannot write " << path;
    }
    return path;
}

std::string ScratchDirectory::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

WindowedIni::WindowedIni(std::string_view text) {
    std::string bytes(GuardBefore);
    bytes += text;
    bytes += GuardAfter;
    const std::string path = directory_.WriteFile("parent.dat", bytes);
    if (parent_.Open(path.c_str(), ModeRead, 4) != 0) {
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

}  // namespace typedini_test
