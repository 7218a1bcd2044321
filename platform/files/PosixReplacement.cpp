// PosixFileServices: replacing a file. The target is locked with flock(2) and compared by device and inode
// with what its path names; the new file is an O_TMPFILE file of the target's folder, reached through
// /proc/self/fd while it has no name, or a hidden ".NAME.new-TAG-RANDOM" file (TAG: the owner's process id
// and start time, platform/files/ProcessOwners.h) where the file system has no unnamed files; it gets the
// target's permissions, ACL and extended attributes, and rename(2) puts it in place.

#include "platform/files/FileErrors.h"
#include "platform/files/Paths.h"
#include "platform/files/PosixFileServices.h"
#include "platform/files/ProcessOwners.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform::files {

namespace {

constexpr int MaximumLinksFollowed = 40;
// How often a writer takes the lock again when the file it locked was replaced by another writer meanwhile.
constexpr int LockAttempts = 16;
// How many hidden names a writer tries before it gives up: each try is a new name of this process, so only
// a folder already full of them makes it fail.
constexpr int HiddenNameAttempts = 1000;
constexpr const char* NewFileInfix = ".new-";
// The longest file name a folder holds (NAME_MAX on Linux file systems).
constexpr std::size_t LongestFileName = 255;
// The room a hidden name needs besides the target's name: ".", ".new-", the owner tag (a process id of up
// to 10 digits, "-", a start time of up to 20) and "-" with 8 random hexadecimal digits.
constexpr std::size_t HiddenNameRoom = 1 + 5 + 10 + 1 + 20 + 1 + 8;
constexpr const char* OwnDescriptors = "/proc/self/fd/";

int Descriptor(FileHandle handle) {
    return static_cast<int>(handle);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void CloseKeepingErrno(int descriptor) {
    const int saved = errno;
    ::close(descriptor);
    errno = saved;
}

int FlockRetrying(int descriptor, int operation) {
    int result = 0;
    do {
        result = ::flock(descriptor, operation);
    } while (result != 0 && errno == EINTR);
    return result;
}

// Follows symbolic links from `path` to the entry that is no link. Returns 0 with *exists and *status, or
// an errno: ELOOP for a loop (more than MaximumLinksFollowed links).
int FollowToFinalFile(const std::string& path, std::string* finalPath, struct stat* status, bool* exists) {
    std::string current = path;
    for (int links = 0;; ++links) {
        if (::lstat(current.c_str(), status) != 0) {
            if (errno != ENOENT) {
                return errno;
            }
            *exists = false;
            *finalPath = current;
            return 0;
        }
        if (!S_ISLNK(status->st_mode)) {
            *exists = true;
            *finalPath = current;
            return 0;
        }
        if (links == MaximumLinksFollowed) {
            return ELOOP;
        }
        std::string text(static_cast<std::size_t>(status->st_size > 0 ? status->st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(current.c_str(), text.data(), text.size());
        if (length < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(length) >= text.size()) {
            continue;  // the link changed while it was read: read it again
        }
        text.resize(static_cast<std::size_t>(length));
        const std::string directory = DirectoryOfPath(current);
        current = (!text.empty() && text.front() == '/') ? text : directory + "/" + text;
    }
}

// The part of the target's file name that its hidden names carry: all of it, or for a name so long that the
// hidden name would not fit a folder, as much of its start as fits, cut before a UTF-8 sequence.
std::string NamePartOf(const std::string& fileName) {
    constexpr std::size_t Room = LongestFileName - HiddenNameRoom;
    if (fileName.size() <= Room) {
        return fileName;
    }
    std::size_t cut = Room;
    while (cut > 0 && (static_cast<unsigned char>(fileName[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return fileName.substr(0, cut);
}

// The prefix of the hidden names of new files of `target`: ".NAME.new-".
std::string HiddenPrefix(const std::string& target) {
    return "." + NamePartOf(FileNameOfPath(target)) + NewFileInfix;
}

// A hidden name for a new file of `target` beside it: ".NAME.new-TAG-RANDOM", which no other writer, of
// this process or another, makes, and which says whose it is.
std::string HiddenNameFor(const std::string& target) {
    return DirectoryOfPath(target) + "/" + HiddenPrefix(target) + OwnerTag() + "-" + RandomNamePart();
}

bool IsRandomPart(std::string_view text) {
    if (text.size() != 8) {
        return false;
    }
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

// Whether the hidden name's rest after the prefix names a writer that is gone: "TAG-RANDOM" whose owner
// (process id and start time) no longer runs or is a zombie; or the older "PID-N" of a writer whose
// process id no process has.
bool OwnerOfRestIsGone(const std::string& rest, const std::string& ownTag) {
    std::string_view tag;
    if (ReadOwnerTag(rest, tag) && rest.size() == tag.size() + 9 && rest[tag.size()] == '-' &&
        IsRandomPart(std::string_view(rest).substr(tag.size() + 1))) {
        return tag != ownTag && OwnerIsGone(tag);
    }
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 9 || dash + 1 == rest.size()) {
        return false;
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (i != dash && (rest[i] < '0' || rest[i] > '9')) {
            return false;
        }
    }
    // Such a name holds no start time: only the process id is judged (gone, or a zombie).
    const pid_t owner = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    return owner > 0 && owner != ::getpid() && OwnerIsGone(std::to_string(owner) + "-0");
}

// Removes the new files that writers of `target` left when they were killed: hidden names of regular files
// whose owner is gone. A live writer's file, this process's own and anything else stay. Best effort: the
// replacement does not depend on it.
void RemoveStaleNewFiles(const std::string& target) {
    const std::string directory = DirectoryOfPath(target);
    const std::string prefix = HiddenPrefix(target);
    DIR* stream = ::opendir(directory.c_str());
    if (stream == nullptr) {
        return;
    }
    const std::string ownTag = OwnerTag();
    while (const dirent* entry = ::readdir(stream)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0 ||
            !OwnerOfRestIsGone(name.substr(prefix.size()), ownTag)) {
            continue;
        }
        struct stat status;
        if (::fstatat(::dirfd(stream), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode)) {
            ::unlinkat(::dirfd(stream), name.c_str(), 0);
        }
    }
    ::closedir(stream);
}

// The names of the extended attributes of `descriptor` (the ACL among them, as system.posix_acl_access);
// false with errno when they cannot be listed. A file system without them has none.
bool ListAttributes(int descriptor, std::vector<std::string>& names) {
    names.clear();
    for (;;) {
        const ssize_t size = ::flistxattr(descriptor, nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = size == 0 ? 0 : ::flistxattr(descriptor, list.data(), list.size());
        if (got < 0 && errno == ERANGE) {
            continue;  // the list grew meanwhile
        }
        if (got < 0) {
            return false;
        }
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end == std::string::npos ? list.size() : end + 1;
        }
        return true;
    }
}

// The value of attribute `name` of `descriptor`; false with errno.
bool ReadAttribute(int descriptor, const std::string& name, std::string& value) {
    for (;;) {
        const ssize_t size = ::fgetxattr(descriptor, name.c_str(), nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.assign(static_cast<std::size_t>(size), '\0');
        const ssize_t got = size == 0 ? 0 : ::fgetxattr(descriptor, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        value.resize(static_cast<std::size_t>(got));
        return true;
    }
}

// Gives the new file exactly the extended attributes of the target, its ACL included: those the target
// has are set (unless the new file has the same value already), and those the new file has and the target
// not (an ACL inherited from the folder's default) are removed, so that nobody gains or loses access by
// the replacement. Returns 0 or the errno of the first step that failed; the caller then refuses.
int CopyAttributes(int target, int newFile) {
    std::vector<std::string> wanted;
    std::vector<std::string> present;
    if (!ListAttributes(target, wanted) || !ListAttributes(newFile, present)) {
        return errno;
    }
    for (const std::string& name : present) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(newFile, name.c_str()) != 0 && errno != ENODATA) {
            return errno;
        }
    }
    for (const std::string& name : wanted) {
        std::string value;
        if (!ReadAttribute(target, name, value)) {
            if (errno == ENODATA) {
                continue;  // removed meanwhile
            }
            return errno;
        }
        std::string current;
        if (ReadAttribute(newFile, name, current) && current == value) {
            continue;
        }
        if (::fsetxattr(newFile, name.c_str(), value.data(), value.size(), 0) != 0) {
            return errno;
        }
    }
    return 0;
}

// Makes the folder's entries durable. Best effort: not every file system lets a folder be synced.
void SyncDirectoryOf(const std::string& path) {
    const int descriptor = ::open(DirectoryOfPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

// Puts the named new file `from` at `to`, where nothing may stand: another writer that created the target
// meanwhile wins. Returns 0 or an errno (EEXIST when the name was taken).
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    // A file system without the flag: a hard link fails as well when the name is taken.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP) {
        return errno;
    }
    // Without hard links either, the rename is the one step left.
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// What a failed open of the new file's folder means: a missing folder is a missing path.
uint32_t NewFileError(int error) {
    return error == ENOENT ? ErrorPathNotFound : ErrorFromErrno(error);
}

}  // namespace

// What one replacement holds between its steps, beyond what ReplacementFile reads (target, newFile,
// newFilePath).
class PosixReplacement : public PendingReplacement {
  public:
    bool targetExists = false;
    uint64_t targetDevice = 0;  // the identity of the locked target, to see whether the path still names it
    uint64_t targetInode = 0;
    FileHandle lock = InvalidFileHandle;  // holds the exclusive lock on the existing target
    bool lockBorrowed = false;            // `lock` is the caller's handle, its lock converted to exclusive
    FileAccess borrowedAccess = FileAccess::None;
    bool lockConverted = false;  // the borrowed handle's lock is exclusive now
    std::string linkedPath;      // a hidden name of the new file in the folder, when it has one
    bool committed = false;
};

std::unique_ptr<PendingReplacement> PosixFileServices::BeginReplacement(std::string_view target,
                                                                        FileHandle heldTarget,
                                                                        FileAccess heldAccess) {
    ForgetSize();
    if (target.empty()) {
        Fail(ErrorPathNotFound);
        return nullptr;
    }
    auto state = std::make_unique<PosixReplacement>();
    state->target = ResolveExistingPath(target);
    const bool locked = heldTarget != InvalidFileHandle && heldAccess != FileAccess::None
                            ? LockBorrowedTarget(heldTarget, heldAccess, *state)
                            : LockOwnTarget(*state);
    if (locked) {
        RemoveStaleNewFiles(state->target);
    }
    if (!locked || !CreateNewFile(*state)) {
        const uint32_t error = lastError_;
        (void)EndReplacement(*state);  // the open failed already: that is the failure to report
        Fail(error);
        return nullptr;
    }
    return state;
}

bool PosixFileServices::LockOwnTarget(PosixReplacement& state) {
    const std::string path = state.target;
    for (int attempt = 0; attempt < LockAttempts; ++attempt) {
        struct stat named;
        bool exists = false;
        if (const int error = FollowToFinalFile(path, &state.target, &named, &exists); error != 0) {
            return Fail(ErrorFromErrno(error));
        }
        state.targetExists = exists;
        if (!exists) {
            return true;
        }
        if (!S_ISREG(named.st_mode)) {
            return Fail(ErrorNotRegularFile);
        }
        // Opening for writing is the test of whether its user may write it; O_NONBLOCK keeps a FIFO that took
        // its place meanwhile from stopping the open.
        const int descriptor =
            ::open(state.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) {
            if (errno == ENOENT || errno == ELOOP) {
                continue;  // renamed away, or a link put in its place, since it was looked up
            }
            return FailWithErrno();
        }
        struct stat locked;
        if (::fstat(descriptor, &locked) != 0) {
            CloseKeepingErrno(descriptor);
            return FailWithErrno();
        }
        if (!S_ISREG(locked.st_mode)) {
            ::close(descriptor);
            return Fail(ErrorNotRegularFile);
        }
        if (FlockRetrying(descriptor, LOCK_EX | LOCK_NB) != 0) {
            CloseKeepingErrno(descriptor);
            return FailWithErrno();  // EWOULDBLOCK: another writer holds it
        }
        // A writer that held the lock until now may have put its new file in place: then the lock is on a
        // file that no longer has the name, and the new one is taken instead.
        if (::lstat(state.target.c_str(), &named) == 0 && SameFile(named, locked)) {
            state.lock = descriptor;
            state.targetDevice = locked.st_dev;
            state.targetInode = locked.st_ino;
            return true;
        }
        ::close(descriptor);
    }
    return Fail(ErrorSharingViolation);
}

bool PosixFileServices::LockBorrowedTarget(FileHandle held, FileAccess access, PosixReplacement& state) {
    struct stat named;
    bool exists = false;
    if (const int error = FollowToFinalFile(state.target, &state.target, &named, &exists); error != 0) {
        return Fail(ErrorFromErrno(error));
    }
    struct stat heldStatus;
    if (::fstat(Descriptor(held), &heldStatus) != 0) {
        return FailWithErrno();
    }
    if (!exists || !SameFile(named, heldStatus)) {
        // The file the caller read is no longer the target: a writer replaced or removed it meanwhile, and
        // replacing the target now would lose that writer's update.
        return Fail(ErrorSharingViolation);
    }
    if (!S_ISREG(named.st_mode)) {
        return Fail(ErrorNotRegularFile);
    }
    // The caller's handle may be open for reading only: whether its user may write the file is asked of an
    // open for writing, which takes no lock and so leaves the caller's lock alone.
    const int probe = ::open(state.target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (probe < 0) {
        return FailWithErrno();
    }
    ::close(probe);
    state.targetExists = true;
    state.lock = held;
    state.lockBorrowed = true;
    state.borrowedAccess = access;
    // Converting the lock keeps it held throughout when no other process shares the file; when one does,
    // the conversion fails and drops the shared lock, so that of two such writers one wins.
    if (FlockRetrying(Descriptor(held), LOCK_EX | LOCK_NB) != 0) {
        return FailWithErrno();
    }
    state.lockConverted = true;
    if (::lstat(state.target.c_str(), &named) != 0 || !SameFile(named, heldStatus)) {
        return Fail(ErrorSharingViolation);
    }
    state.targetDevice = heldStatus.st_dev;
    state.targetInode = heldStatus.st_ino;
    return true;
}

bool PosixFileServices::CreateNewFile(PosixReplacement& state) {
    const std::string directory = DirectoryOfPath(state.target);
    if (unnamedNewFiles_) {
        const int descriptor = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            // The file layer opens the new file by a name: its descriptor's entry under /proc, where that
            // reaches the same file.
            const std::string path = OwnDescriptors + std::to_string(descriptor);
            struct stat own, reached;
            if (::fstat(descriptor, &own) == 0 && ::stat(path.c_str(), &reached) == 0 &&
                SameFile(own, reached)) {
                state.newFile = descriptor;
                state.newFilePath = path;
                return true;
            }
            ::close(descriptor);
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return Fail(NewFileError(errno));
        }
    }
    for (int attempt = 0; attempt < HiddenNameAttempts; ++attempt) {
        const std::string path = HiddenNameFor(state.target);
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            state.newFile = descriptor;
            state.newFilePath = path;
            state.linkedPath = path;
            return true;
        }
        if (errno != EEXIST) {
            return Fail(NewFileError(errno));
        }
    }
    return Fail(ErrorFileExists);
}

bool PosixFileServices::CommitReplacement(PendingReplacement& replacement) {
    ForgetSize();
    auto* own = dynamic_cast<PosixReplacement*>(&replacement);
    if (own == nullptr) {
        return Fail(ErrorInvalidHandle);
    }
    return Commit(*own);
}

bool PosixFileServices::Commit(PosixReplacement& state) {
    if (state.newFile == InvalidFileHandle || state.committed) {
        return Fail(ErrorInvalidHandle);
    }
    const int newFile = Descriptor(state.newFile);
    if (state.targetExists) {
        struct stat target;
        if (::lstat(state.target.c_str(), &target) != 0) {
            return FailWithErrno();
        }
        if (target.st_dev != state.targetDevice || target.st_ino != state.targetInode) {
            return Fail(ErrorSharingViolation);
        }
        struct stat made;
        if (::fstat(newFile, &made) != 0) {
            return FailWithErrno();
        }
        // Keeping the owner needs privileges we may not have; the permissions are what matters here. The
        // owner goes first, as a change of owner clears the set-id bits.
        if (made.st_uid != target.st_uid || made.st_gid != target.st_gid) {
            [[maybe_unused]] const int ignored = ::fchown(newFile, target.st_uid, target.st_gid);
        }
        if ((made.st_mode & 07777) != (target.st_mode & 07777) &&
            ::fchmod(newFile, target.st_mode & 07777) != 0) {
            return FailWithErrno();
        }
        // After the mode, which would otherwise change the ACL's mask again. A target whose attributes do
        // not carry over is not replaced: the new file would give access the old one did not, or take it.
        // The locked descriptor is the target itself, whatever its path names by now.
        if (const int copied = CopyAttributes(Descriptor(state.lock), newFile); copied != 0) {
            return Fail(copied == EPERM || copied == EACCES ? ErrorAccessDenied : ErrorFromErrno(copied));
        }
    }
    if (state.linkedPath.empty()) {
        // An unnamed file gets its name by a hard link, which never replaces: a new target directly, an
        // existing one through a hidden name that the rename then moves over it.
        if (!state.targetExists) {
            if (::linkat(AT_FDCWD, state.newFilePath.c_str(), AT_FDCWD, state.target.c_str(),
                         AT_SYMLINK_FOLLOW) != 0) {
                return errno == EEXIST ? Fail(ErrorSharingViolation) : FailWithErrno();
            }
            state.committed = true;
            SyncDirectoryOf(state.target);
            return true;
        }
        for (int attempt = 0; state.linkedPath.empty(); ++attempt) {
            if (attempt == HiddenNameAttempts) {
                return Fail(ErrorFileExists);
            }
            const std::string hidden = HiddenNameFor(state.target);
            if (::linkat(AT_FDCWD, state.newFilePath.c_str(), AT_FDCWD, hidden.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                state.linkedPath = hidden;
            } else if (errno != EEXIST) {
                return FailWithErrno();
            }
        }
    }
    if (!state.targetExists) {
        if (const int error = RenameWithoutReplacing(state.linkedPath, state.target); error != 0) {
            return Fail(error == EEXIST ? ErrorSharingViolation : ErrorFromErrno(error));
        }
    } else if (::rename(state.linkedPath.c_str(), state.target.c_str()) != 0) {
        return FailWithErrno();
    }
    state.linkedPath.clear();
    state.committed = true;
    SyncDirectoryOf(state.target);
    return true;
}

bool PosixFileServices::EndReplacement(PendingReplacement& replacement) {
    ForgetSize();
    auto* own = dynamic_cast<PosixReplacement*>(&replacement);
    if (own == nullptr) {
        return true;  // not one of ours: nothing of ours to release
    }
    PosixReplacement& state = *own;
    bool lockKept = true;
    if (state.newFile != InvalidFileHandle) {
        ::close(Descriptor(state.newFile));
        state.newFile = InvalidFileHandle;
    }
    if (!state.committed && !state.linkedPath.empty()) {
        ::unlink(state.linkedPath.c_str());
    }
    state.linkedPath.clear();
    if (state.lock != InvalidFileHandle) {
        if (!state.lockBorrowed) {
            ::close(Descriptor(state.lock));
        } else if (state.lockConverted && state.borrowedAccess == FileAccess::Read) {
            // The caller's handle reads again under the shared lock it had. flock(2) converts a lock by
            // dropping it and then taking the new one, so another process may take the file exclusively in
            // between and the shared lock be refused: the handle then stays open holding no lock, and the
            // caller is told.
            if (FlockRetrying(Descriptor(state.lock), LOCK_SH | LOCK_NB) != 0) {
                lockKept = false;
                lastError_ = ErrorFromErrno(errno);  // EWOULDBLOCK: ErrorSharingViolation
                // Whatever the failure left, the handle holds no lock now, as the caller is told.
                FlockRetrying(Descriptor(state.lock), LOCK_UN);
            }
        }
        state.lock = InvalidFileHandle;
    }
    state.lockConverted = false;
    return lockKept;
}

}  // namespace platform::files
