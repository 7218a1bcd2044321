// WindowsFileServices: replacing a file. The promise is the POSIX one (ReplacementFile.h); the steps are
// Windows' own, because a file that any handle holds open cannot be renamed over there:
//
// - The writers' lock is a file of its own beside the target, ".NAME.lock", created with share mode 0 and
//   FILE_FLAG_DELETE_ON_CLOSE: a second writer's create fails with a sharing violation (32), and the system
//   removes it when its handle closes, a killed writer's included. It is held from the start to after the
//   move, so no writer can slip in while the target's own handle is released for the move.
// - The target itself is opened for reading and writing with share mode 0: that is the test that its user
//   may write it, and it fails with 32 while any other process holds the target, reader or writer, as the
//   POSIX flock does. Its identity (volume serial number and file index) is taken from this handle.
// - The new file is ".NAME.new-PID-N" in the target's folder. Before the move its handle and the target's
//   are closed, and MoveFileExA with MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH puts it in place
//   in one rename (a new target: without REPLACE_EXISTING, so a file created meanwhile wins). A reader that
//   opens the target between the close and the move makes the move fail, and the target stays as it was.
// - A writer killed before the move leaves its new file; the next writer of the target, holding the lock,
//   removes every such name (no live writer of the target can own one while the lock is held).

#include "platform/files/FileErrors.h"
#include "platform/files/Paths.h"
#include "platform/files/WindowsFileServices.h"
#include "platform/windows/WindowsApi.h"

#include <atomic>
#include <string>
#include <vector>

namespace platform::files {

namespace {

constexpr const char* NewFileInfix = ".new-";
constexpr const char* LockSuffix = ".lock";
// How often a writer tries for the lock file while the last holder's handle is being closed (the file is
// then being deleted, and a create fails with ERROR_ACCESS_DENIED for a moment).
constexpr int LockAttempts = 20;
// The attributes a replacement keeps from the file it replaces.
constexpr DWORD KeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                 FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

HANDLE Native(FileHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

struct FileIdentity {
    DWORD volume = 0;
    uint64_t index = 0;
    DWORD attributes = 0;

    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && index == other.index;
    }
};

bool IdentityOf(HANDLE handle, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        return false;
    }
    identity.volume = information.dwVolumeSerialNumber;
    identity.index = (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    identity.attributes = information.dwFileAttributes;
    return true;
}

// "\\?\C:\dir\file" -> "C:\dir\file", "\\?\UNC\server\share\file" -> "\\server\share\file".
std::string WithoutLongPathPrefix(std::string path) {
    if (path.rfind("\\\\?\\UNC\\", 0) == 0) {
        return "\\" + path.substr(7);
    }
    if (path.rfind("\\\\?\\", 0) == 0) {
        return path.substr(4);
    }
    return path;
}

// The path of the file a symbolic link (or another reparse point) finally names, so that the link stays a
// link and its file is replaced; `path` itself for anything else, or when the system cannot say.
std::string FinalPathOf(const std::string& path, DWORD attributes) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        return path;
    }
    const HANDLE handle =
        ::CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::string final(MAX_PATH, '\0');
    DWORD length = ::GetFinalPathNameByHandleA(handle, final.data(), static_cast<DWORD>(final.size()),
                                               FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = ::GetFinalPathNameByHandleA(handle, final.data(), static_cast<DWORD>(final.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    ::CloseHandle(handle);
    if (length == 0 || length >= final.size()) {
        return path;
    }
    final.resize(length);
    return WithoutLongPathPrefix(final);
}

// The folder part of `target` with a separator to append a name to ("" for a bare name).
std::string FolderPrefix(const std::string& target) {
    const std::string name = FileNameOfPath(target);
    return target.substr(0, target.size() - name.size());
}

// The prefix of the hidden names of new files of `target`: ".NAME.new-".
std::string HiddenPrefix(const std::string& target) {
    return "." + FileNameOfPath(target) + NewFileInfix;
}

// A hidden name for a new file of `target`, unique within this process: ".NAME.new-PID-N" beside it.
std::string HiddenNameFor(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    return FolderPrefix(target) + HiddenPrefix(target) + std::to_string(::GetCurrentProcessId()) + "-" +
           std::to_string(counter++);
}

// Whether `rest`, what follows the hidden prefix, is "PID-N" as HiddenNameFor writes it.
bool IsNewFileSuffix(const std::string& rest) {
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash + 1 == rest.size()) {
        return false;
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) {
            return false;
        }
    }
    return true;
}

// Removes the new files that killed writers of `target` left. Called under the lock file, so none of them
// belongs to a live writer. Best effort: the replacement does not depend on it.
void RemoveStaleNewFiles(const std::string& target) {
    const std::string folder = FolderPrefix(target);
    const std::string prefix = HiddenPrefix(target);
    WIN32_FIND_DATAA found{};
    const HANDLE search = ::FindFirstFileA((folder + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    std::vector<std::string> stale;
    do {
        const std::string name = found.cFileName;
        if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
            name.size() > prefix.size() && IsNewFileSuffix(name.substr(prefix.size()))) {
            stale.push_back(folder + name);
        }
    } while (::FindNextFileA(search, &found));
    ::FindClose(search);
    for (const std::string& path : stale) {
        ::DeleteFileA(path.c_str());
    }
}

}  // namespace

// A replacement under way on Windows.
class WindowsReplacement : public PendingReplacement {
  public:
    HANDLE lockFile = INVALID_HANDLE_VALUE;  // ".NAME.lock", removed by the system when closed
    bool targetExists = false;
    HANDLE targetHandle =
        INVALID_HANDLE_VALUE;                 // the target, share mode 0, until the move (not when borrowed)
    FileIdentity identity;                    // of the target
    FileHandle borrowed = InvalidFileHandle;  // the caller's own handle of the target, closed for the move
    bool committed = false;
};

bool WindowsFileServices::TakeLockFile(WindowsReplacement& state) {
    const std::string path = FolderPrefix(state.target) + "." + FileNameOfPath(state.target) + LockSuffix;
    for (int attempt = 0;; ++attempt) {
        state.lockFile =
            ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (state.lockFile != INVALID_HANDLE_VALUE) {
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION) {
            return Fail(ErrorSharingViolation);  // another writer replaces the target now
        }
        if (error != ERROR_ACCESS_DENIED || attempt == LockAttempts) {
            return Fail(error == ERROR_ACCESS_DENIED ? ErrorSharingViolation : error);
        }
        // The last holder's lock file is being removed: a moment later the name is free.
        ::Sleep(1);
    }
}

bool WindowsFileServices::LookAtTarget(std::string_view written, WindowsReplacement& state) {
    const std::string path = NativePath(written);
    const DWORD attributes = ::GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_NOT_FOUND) {
            return Fail(error);  // a missing folder, a name the system refuses, ...
        }
        state.target = path;
        state.targetExists = false;
        return true;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return Fail(ErrorNotRegularFile);
    }
    state.target = FinalPathOf(path, attributes);
    state.targetExists = true;
    return true;
}

bool WindowsFileServices::LockOwnTarget(WindowsReplacement& state) {
    if (!state.targetExists) {
        return true;
    }
    // Write access is the test of whether its user may write it (a read-only file, or one its ACL closes,
    // gives ERROR_ACCESS_DENIED); share mode 0 refuses every other holder with ERROR_SHARING_VIOLATION.
    state.targetHandle = ::CreateFileA(state.target.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (state.targetHandle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            // Removed since it was looked at: a new target, which a file created meanwhile wins against.
            state.targetExists = false;
            return true;
        }
        return Fail(error);
    }
    if (::GetFileType(state.targetHandle) != FILE_TYPE_DISK) {
        return Fail(ErrorNotRegularFile);  // a device name (NUL, COM1) or a pipe
    }
    if (!IdentityOf(state.targetHandle, state.identity)) {
        return FailWithLastError();
    }
    // A read-only file is refused whoever asks (Windows refuses the open above for every user; Wine lets
    // root through, as POSIX does).
    return (state.identity.attributes & FILE_ATTRIBUTE_READONLY) != 0 ? Fail(ErrorAccessDenied) : true;
}

bool WindowsFileServices::CheckBorrowedTarget(FileHandle held, WindowsReplacement& state) {
    FileIdentity heldIdentity;
    if (!IdentityOf(Native(held), heldIdentity)) {
        return FailWithLastError();
    }
    // The path must still name the file the caller read: else a writer replaced or removed it meanwhile,
    // and replacing the target now would lose that writer's update.
    const HANDLE named =
        state.targetExists
            ? ::CreateFileA(state.target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)
            : INVALID_HANDLE_VALUE;
    FileIdentity namedIdentity;
    const bool same =
        named != INVALID_HANDLE_VALUE && IdentityOf(named, namedIdentity) && namedIdentity == heldIdentity;
    if (named != INVALID_HANDLE_VALUE) {
        ::CloseHandle(named);
    }
    if (!same) {
        return Fail(ErrorSharingViolation);
    }
    // The caller's handle keeps every other writer out (its share mode lets others read only); whether its
    // user may write the file is the read-only attribute here, as an open for writing would meet that very
    // handle. The move itself is refused for a file the user may not replace.
    if ((namedIdentity.attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return Fail(ErrorAccessDenied);
    }
    state.identity = heldIdentity;
    state.borrowed = held;
    return true;
}

bool WindowsFileServices::CreateNewFile(WindowsReplacement& state) {
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string path = HiddenNameFor(state.target);
        // Shared for reading and writing: the file layer opens it by its path while this handle stays open
        // (CreateFile lets a private new file be opened so, see IsPrivateNewFile).
        const HANDLE handle =
            ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            state.newFile = reinterpret_cast<FileHandle>(handle);
            state.newFilePath = path;
            SetPrivateNewFile(path, true);
            return true;
        }
        const DWORD error = ::GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            return Fail(error);
        }
    }
    return Fail(ErrorFileExists);
}

std::unique_ptr<PendingReplacement> WindowsFileServices::BeginReplacement(std::string_view target,
                                                                          FileHandle heldTarget,
                                                                          FileAccess heldAccess) {
    if (target.empty()) {
        Fail(ErrorPathNotFound);
        return nullptr;
    }
    auto state = std::make_unique<WindowsReplacement>();
    const bool borrowed = heldTarget != InvalidFileHandle && heldAccess != FileAccess::None;
    const bool begun = LookAtTarget(target, *state) && TakeLockFile(*state) &&
                       (borrowed ? CheckBorrowedTarget(heldTarget, *state) : LockOwnTarget(*state));
    if (!begun) {
        const uint32_t error = lastError_;
        (void)EndReplacement(*state);
        Fail(error);
        return nullptr;
    }
    RemoveStaleNewFiles(state->target);
    if (!CreateNewFile(*state)) {
        const uint32_t error = lastError_;
        (void)EndReplacement(*state);
        Fail(error);
        return nullptr;
    }
    return state;
}

bool WindowsFileServices::CommitReplacement(PendingReplacement& replacement) {
    auto& state = static_cast<WindowsReplacement&>(replacement);
    if (state.newFile == InvalidFileHandle || state.committed) {
        return Fail(ErrorInvalidHandle);
    }
    if (state.targetExists) {
        const DWORD attributes = state.identity.attributes & KeptAttributes;
        if (attributes != 0 && !::SetFileAttributesA(state.newFilePath.c_str(), attributes)) {
            return FailWithLastError();
        }
    }
    // No handle of either file may stay open across the move; the lock file keeps the other writers out
    // meanwhile.
    ::CloseHandle(Native(state.newFile));
    state.newFile = InvalidFileHandle;
    if (state.targetHandle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(state.targetHandle);
        state.targetHandle = INVALID_HANDLE_VALUE;
    }
    if (state.borrowed != InvalidFileHandle) {
        ::CloseHandle(Native(state.borrowed));
        state.borrowed = InvalidFileHandle;
        state.heldTargetClosed = true;
        // Only now can the target be opened with share mode 0: the test that no other process holds it
        // (a reader that shared it with the caller), and that it is still the file the caller read.
        const FileIdentity read = state.identity;
        if (!LockOwnTarget(state)) {
            return false;
        }
        if (!state.targetExists || !(state.identity == read)) {
            return Fail(ErrorSharingViolation);  // removed or replaced meanwhile
        }
        ::CloseHandle(state.targetHandle);
        state.targetHandle = INVALID_HANDLE_VALUE;
    }
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (state.targetExists ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!::MoveFileExA(state.newFilePath.c_str(), state.target.c_str(), flags)) {
        return Fail(MoveError(state));
    }
    state.committed = true;
    SetPrivateNewFile(state.newFilePath, false);
    return true;
}

uint32_t WindowsFileServices::MoveError(const WindowsReplacement& state) {
    const DWORD error = ::GetLastError();
    // A new target that another program created meanwhile wins, as on POSIX.
    if (!state.targetExists && (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
        return ErrorSharingViolation;
    }
    // A move over a file that a handle holds open fails with ERROR_ACCESS_DENIED: a program that opened
    // the target since its handle was closed. Said as what it is when the target shows it.
    if (error == ERROR_ACCESS_DENIED && state.targetExists) {
        const HANDLE probe = ::CreateFileA(state.target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe != INVALID_HANDLE_VALUE) {
            ::CloseHandle(probe);
        } else if (::GetLastError() == ERROR_SHARING_VIOLATION) {
            return ErrorSharingViolation;
        }
    }
    return error != ERROR_SUCCESS ? error : ErrorGeneralFailure;
}

bool WindowsFileServices::EndReplacement(PendingReplacement& replacement) {
    auto& state = static_cast<WindowsReplacement&>(replacement);
    if (state.newFile != InvalidFileHandle) {
        ::CloseHandle(Native(state.newFile));
        state.newFile = InvalidFileHandle;
    }
    if (!state.committed && !state.newFilePath.empty()) {
        ::DeleteFileA(state.newFilePath.c_str());
        SetPrivateNewFile(state.newFilePath, false);
    }
    if (state.targetHandle != INVALID_HANDLE_VALUE) {
        ::CloseHandle(state.targetHandle);
        state.targetHandle = INVALID_HANDLE_VALUE;
    }
    // The caller's handle, when it was not closed for the move, is left exactly as it was.
    state.borrowed = InvalidFileHandle;
    if (state.lockFile != INVALID_HANDLE_VALUE) {
        ::CloseHandle(state.lockFile);
        state.lockFile = INVALID_HANDLE_VALUE;
    }
    return true;
}

}  // namespace platform::files
