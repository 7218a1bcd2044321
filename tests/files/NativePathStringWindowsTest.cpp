// NativePathString on Windows: the file services take paths in the ANSI code page, and a path that went
// through std::filesystem must come back in it, not in the UTF-8 that path::string() gives here.

#include "platform/files/NativePathString.h"

#include "platform/files/FileServices.h"
#include "platform/windows/WindowsApi.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace files_tests {

using namespace platform::files;

namespace {

namespace fs = std::filesystem;
using namespace test_support;

// `wide` in the ANSI code page, or nothing when the code page cannot hold one of its characters.
std::optional<std::string> InCodePage(const std::wstring& wide) {
    BOOL usedDefault = FALSE;
    char text[256] = {};
    const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), -1, text, sizeof text,
                                           nullptr, &usedDefault);
    if (length <= 0 || usedDefault) {
        return std::nullopt;
    }
    return std::string(text);
}

// A file made by its UTF-16 name, without any of the conversions under test.
void MakeFile(const std::wstring& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE) << "error " << ::GetLastError();
    ::CloseHandle(handle);
}

TEST(NativePathStringTest, AnAnsiNameRoundTripsAndOpensItsFile) {
    const std::wstring wideName = L"cr\u00EAte.mpk";
    const std::optional<std::string> name = InCodePage(wideName);
    if (!name) {
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no \u00EA";
    }
    if (GetACP() == 1252) {
        EXPECT_EQ(*name, "cr\xEAte.mpk");
    }
    // std::filesystem reads the ANSI bytes right; only its string() answers in another encoding.
    EXPECT_EQ(fs::path(*name).wstring(), wideName);
    EXPECT_EQ(NativePathString(fs::path(*name)), *name);

    ScratchDirectory dir;
    MakeFile((dir.Path() / wideName).wstring());
    const fs::path joined = dir.Path() / fs::path(*name);
    const std::string native = NativePathString(joined);
    EXPECT_EQ(native, NativePathString(dir.Path()) + "\\" + *name);
    const FileHandle handle = Files().CreateFile(native, FileAccess::Read, FileDisposition::OpenExisting);
    EXPECT_NE(handle, InvalidFileHandle) << "error " << Files().GetLastError();
    if (handle != InvalidFileHandle) {
        Files().CloseHandle(handle);
    }
    EXPECT_NE(Files().GetFileAttributes(native), InvalidFileAttributes);

    // A name the folder listing gives comes back as the services take it.
    int found = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
        EXPECT_EQ(NativePathString(entry.path().filename()), *name);
        EXPECT_EQ(NativePathString(entry.path()), native);
        ++found;
    }
    EXPECT_EQ(found, 1);
}

// A character the code page lacks becomes '?', which no file name holds: the open fails, and does not open
// the file of the look-alike name that a best fit would make ("\u0142" into "l").
TEST(NativePathStringTest, ACharacterOutsideTheCodePageNamesNoFile) {
    const std::wstring wideName = L"\u0142odz.mpk";
    if (InCodePage(wideName)) {
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " holds \u0142";
    }
    ScratchDirectory dir;
    MakeFile((dir.Path() / L"lodz.mpk").wstring());
    MakeFile((dir.Path() / wideName).wstring());

    const std::string native = NativePathString(dir.Path() / wideName);
    EXPECT_EQ(fs::path(native).filename().string(), "?odz.mpk");
    EXPECT_EQ(Files().CreateFile(native, FileAccess::Read, FileDisposition::OpenExisting), InvalidFileHandle);
    EXPECT_EQ(Files().GetFileAttributes(native), InvalidFileAttributes);
}

}  // namespace

}  // namespace files_tests
