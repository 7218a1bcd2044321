// The output file of "-o -" on Windows, which has no unnamed files: a hidden temporary file in the user's
// temporary folder, named with its owner's tag, removed when mpk ends. The file layer opens it by that name
// while this handle stays open, so the handle shares reading and writing. A killed mpk leaves the file to
// the temporary folder's cleaning.

#include "platform/files/FileErrors.h"
#include "platform/files/ProcessOwners.h"
#include "platform/files/WindowsFileServices.h"
#include "platform/windows/WindowsApi.h"
#include "tools/mpk/UnnamedFile.h"

#include <string>
#include <vector>

namespace mpk {

namespace {

// The output files of this run, removed at its end.
struct Removals {
    std::vector<std::string> paths;
    ~Removals() {
        for (const std::string& path : paths) {
            ::DeleteFileA(path.c_str());
        }
    }
};

Removals& OfThisRun() {
    static Removals removals;
    return removals;
}

}  // namespace

platform::files::FileHandle MakeUnnamedFile(std::string& path, std::string& error, uint32_t& code) {
    char folder[MAX_PATH + 1] = {};
    if (::GetTempPathA(sizeof folder, folder) == 0) {
        code = ::GetLastError();
        error = "cannot find the temporary folder for standard output";
        return platform::files::InvalidFileHandle;
    }
    path = std::string(folder) + ".mpk-output-" + platform::files::OwnerTag() + "-" +
           platform::files::RandomNamePart();
    const HANDLE handle =
        ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      CREATE_NEW, FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        code = ::GetLastError();
        error = "cannot make a file in " + std::string(folder) + " for standard output: Windows error " +
                std::to_string(code);
        return platform::files::InvalidFileHandle;
    }
    OfThisRun().paths.push_back(path);
    // The file layer writes and checks the container through this path while the handle stays open.
    if (auto* windows =
            dynamic_cast<platform::files::WindowsFileServices*>(&platform::files::DefaultFileServices())) {
        windows->SetPrivateNewFile(path, true);
    }
    return reinterpret_cast<platform::files::FileHandle>(handle);
}

}  // namespace mpk
