#pragma once

// The operating system's file services as the file layer uses them: synchronous handle-based transfers with
// 32-bit sizes and pointers, failures reported by a result and a last-error code
// (platform/files/FileErrors.h).
//
// Every call goes through one replaceable services object, Files(). The POSIX implementation is the default;
// a test installs another one (usually the fault-injecting double of tests/support wrapped round the default)
// for its own duration with ScopedFileServices.
//
// Paths use a backslash or a slash between directories ("data\ostrel\mech.dat"). Opening an existing file,
// asking for attributes, copying, deleting and replacing look a path up component by component without regard
// to letter case when the path as written does not exist (see platform/files/Paths.h).
//
// A file is replaced only through ReplacementFile (platform/files/ReplacementFile.h), which the replacement
// calls below serve.
//
// Threads: the services, Files() and everything that reaches files through them serve one thread at a time,
// so work is shared among processes, never among threads (docs/process-wide-state.md lists what a process
// holds once).
//
// Sharing: every open lets others read the file meanwhile but not write it. An open with read access takes a
// shared lock, one with read-write access an exclusive lock, without waiting; a conflicting open fails with
// ErrorSharingViolation (32). An open with no access takes no lock.

#include "platform/files/FileErrors.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform::files {

// A file handle; InvalidFileHandle stands for none.
using FileHandle = std::intptr_t;
inline constexpr FileHandle InvalidFileHandle = -1;

enum class FileAccess {
    None,       // the file can only be measured
    Read,       // read only
    ReadWrite,  // read and write
};

enum class FileDisposition {
    CreateAlways,  // create the file, or replace and empty an existing one
    OpenExisting,  // open an existing file; fails with ErrorFileNotFound when there is none
};

// The origin of a file pointer move.
enum class MoveMethod : uint32_t {
    Begin = 0,
    Current = 1,
    End = 2,
};

// GetFileSize's result on failure (or for a file of exactly that size: see GetFileSize).
inline constexpr uint32_t InvalidFileSize = 0xFFFFFFFF;
// The largest file the services measure: 4 GiB - 1 bytes.
inline constexpr uint64_t MaximumFileSize = 0xFFFFFFFF;
// SetFilePointer's result on failure.
inline constexpr uint32_t InvalidSetFilePointer = 0xFFFFFFFF;
// GetFileAttributes' result when there is no entry of that name.
inline constexpr uint32_t InvalidFileAttributes = 0xFFFFFFFF;
// Attribute bits that GetFileAttributes reports.
inline constexpr uint32_t FileAttributeReadOnly = 0x01;
inline constexpr uint32_t FileAttributeDirectory = 0x10;
inline constexpr uint32_t FileAttributeNormal = 0x80;

// One replacement under way: made by BeginReplacement and handed back to the same services object's
// CommitReplacement and EndReplacement, which alone know what else it holds (locks, names, handles). Each
// platform derives its own kind; ReplacementFile reads only the three members here.
class PendingReplacement {
  public:
    virtual ~PendingReplacement() = default;

    std::string target;  // the file the target path finally names (links followed, case found)
    FileHandle newFile = InvalidFileHandle;  // the private new file, open for reading and writing
    std::string newFilePath;                 // the path by which the file layer opens the new file meanwhile
};

class FileServices {
  public:
    virtual ~FileServices() = default;

    // Creates or opens `path` with `access` and `disposition` under the sharing rule above. Returns the new
    // handle, or InvalidFileHandle with the reason in GetLastError.
    [[nodiscard]] virtual FileHandle CreateFile(std::string_view path, FileAccess access,
                                                FileDisposition disposition) = 0;

    // Reads up to `count` bytes at the file pointer into `buffer`, advancing the pointer. Returns true on
    // success; *bytesRead gets the bytes transferred, also on failure (0 at the end of the file).
    virtual bool ReadFile(FileHandle handle, void* buffer, uint32_t count, uint32_t* bytesRead) = 0;

    // Writes `count` bytes at the file pointer, advancing it. Returns true on success; *bytesWritten gets the
    // bytes transferred, also on failure.
    virtual bool WriteFile(FileHandle handle, const void* buffer, uint32_t count, uint32_t* bytesWritten) = 0;

    // Moves the file pointer by `distance` from `method`'s origin. Returns the new pointer, or
    // InvalidSetFilePointer (pointer unchanged) when the target would be negative or not fit in 32 bits.
    virtual uint32_t SetFilePointer(FileHandle handle, int32_t distance, MoveMethod method) = 0;

    // The file's size, or InvalidFileSize with GetLastError set on failure: ErrorFileTooLarge for a file of
    // 4 GiB or more, whose size does not fit. A file of exactly InvalidFileSize bytes gives that value with
    // GetLastError 0.
    virtual uint32_t GetFileSize(FileHandle handle) = 0;

    // Releases the handle and its lock.
    virtual bool CloseHandle(FileHandle handle) = 0;

    // The error code of the last failed call.
    virtual uint32_t GetLastError() = 0;

    // The attribute bits of the entry `path` (file or directory), or InvalidFileAttributes when there is
    // none.
    virtual uint32_t GetFileAttributes(std::string_view path) = 0;

    // Copies the file `from` to `to`, replacing an existing `to`. The copy gets the source's permissions.
    virtual bool CopyFile(std::string_view from, std::string_view to) = 0;

    // Removes the file `path` (not a directory).
    virtual bool DeleteFile(std::string_view path) = 0;

    // Writes the file's data through to the disk.
    virtual bool FlushFileBuffers(FileHandle handle) = 0;

    // Starts writing the file's changed data to the disk without waiting for it, so that other work can go
    // on meanwhile; FlushFileBuffers still waits for all of it. Only a hint: nothing fails, and services
    // that cannot start a write early do nothing.
    virtual void StartFlushFileBuffers(FileHandle handle) { (void)handle; }

    // --- Replacing a file: the primitives of ReplacementFile (platform/files/ReplacementFile.h), which is
    // the only caller and owns the order of the steps (flush, the caller's check, the failure steps). A
    // platform implements these three with its own PendingReplacement; the promise they keep together is
    // ReplacementFile's, and its contract tests run against every platform. Each reports a failure with the
    // reason in GetLastError. ---

    // Takes the exclusive lock on the existing target (converting the lock of `heldTarget`, the caller's own
    // open handle of that file, when one is given), checks that the locked file is still the one the path
    // names and that it is a regular file its user may write, removes the stale new files of earlier writers
    // of this target whose process is gone, and creates the private new file in the target's folder, open
    // for reading and writing. Returns the replacement, or nullptr with nothing changed and nothing held.
    [[nodiscard]] virtual std::unique_ptr<PendingReplacement> BeginReplacement(std::string_view target,
                                                                               FileHandle heldTarget,
                                                                               FileAccess heldAccess) = 0;

    // Gives the new file the target's permissions and puts it in place of the target in one step, so that
    // the target's name stands for either its old contents or the complete new ones. True only when the new
    // file is in place; making the folder's entry durable afterwards is best effort and never turns a done
    // replacement into a failure. On failure the target is as it was.
    [[nodiscard]] virtual bool CommitReplacement(PendingReplacement& replacement) = 0;

    // Releases what BeginReplacement took: closes the new file and, unless it was committed, removes every
    // name it was given; gives up the target's lock, and a borrowed handle goes back to the lock it had.
    // Everything is released either way; false only when the borrowed handle could not get its shared lock
    // back (another process took the file in between), so that it stays open holding no lock.
    [[nodiscard]] virtual bool EndReplacement(PendingReplacement& replacement) = 0;
};

// The services object in use.
FileServices& Files();

// The POSIX services, in use unless replaced.
FileServices& DefaultFileServices();

// Makes `services` the object in use and returns the one it replaces. The caller keeps `services` alive
// while it is installed.
FileServices& SetFileServices(FileServices& services);

// Installs `services` for the lifetime of this object and then puts back what was there before.
class ScopedFileServices {
  public:
    explicit ScopedFileServices(FileServices& services) : previous_(SetFileServices(services)) {}
    ~ScopedFileServices() { SetFileServices(previous_); }
    ScopedFileServices(const ScopedFileServices&) = delete;
    ScopedFileServices& operator=(const ScopedFileServices&) = delete;

  private:
    FileServices& previous_;
};

}  // namespace platform::files
