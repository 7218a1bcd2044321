/*
 * Turns a status number into a clause a user can read. StatusSentence picks one of three constant
 * tables by the high 16 bits of the status and uses a general sentence when no row matches, so
 * every value gets a text. FileStatusSentence serves callers that know the path: for not-found and
 * access-denied codes it looks at the disk for a more exact cause, and it hands whatever it cannot
 * sharpen to StatusSentence.
 */
#include "mission/StatusSentence.h"

#include <filesystem>
#include <system_error>

#include "fileio/FileStatus.h"
#include "platform/files/FileErrors.h"
#include "platform/files/NativePathString.h"
#include "typedini/IniStatus.h"

namespace mission {

namespace {

namespace files = platform::files;

// The high 16 bits of the file layer's and the typed ini file's codes.
constexpr uint32_t kFileLayerFamily = 0xBADF0000u;
constexpr uint32_t kTypedIniFamily = 0xFADA0000u;

// Rows are matched on the whole status, not just its low half. The sentence must be a clause that
// fits after a colon, as callers add text before it.
struct SentenceRow {
    uint32_t status;
    const char* sentence;
};

// The operating system's codes, in the numbering of the file services. 0 is no code of its own: as a
// reported status it is a transfer that moved nothing and left no code behind.
constexpr SentenceRow kSystemSentences[] = {
    {0, "no data could be read or written"},
    {files::ErrorFileNotFound, "the file or its folder does not exist"},
    {files::ErrorPathNotFound, "a part of its path is not a folder"},
    {files::ErrorTooManyOpenFiles, "too many files are open at once"},
    {files::ErrorAccessDenied, "you do not have permission to use the file"},
    {files::ErrorInvalidHandle, "the file was no longer open"},
    {files::ErrorNotEnoughMemory, "there is not enough memory"},
    {files::ErrorNotSameDevice, "the file cannot be moved to another disk"},
    {files::ErrorWriteProtect, "the disk is read-only"},
    {files::ErrorGeneralFailure, "the operating system refused the operation"},
    {files::ErrorSharingViolation, "another program has the file open"},
    {files::ErrorNotSupported, "the disk does not support this operation"},
    {files::ErrorFileExists, "a file of that name already exists"},
    {files::ErrorInvalidParameter, "the operating system refused the file name or the request"},
    {files::ErrorDiskFull, "the disk is full"},
    {files::ErrorNegativeSeek, "a position before the start of the file was asked for"},
    {files::ErrorDirectoryNotEmpty, "the folder is not empty"},
    {files::ErrorBusy, "the file or its disk is busy"},
    {files::ErrorFileNameTooLong, "the file name is too long"},
    {files::ErrorNotRegularFile, "it is not a regular file but a folder, a pipe or a device"},
    {files::ErrorFileTooLarge, "the file is too large"},
    {files::ErrorIoDevice, "the disk reported an error while reading or writing"},
    {files::ErrorCantResolveFileName, "its path runs in a loop of symbolic links"},
};

// The file layer's codes (FileNotFound, 2, is the operating system's row above: the file layer gives it
// for an existing file that did not open, whatever the reason).
constexpr SentenceRow kFileLayerSentences[] = {
    {fileio::BadPacketFile, "its checksum does not match, so the file is damaged"},
    {fileio::SeekOutOfRange, "a part it refers to lies beyond its end, so the file is damaged"},
    {fileio::SeekFailed, "a position in the file could not be reached"},
    {fileio::ShortWrite, "not all of the data could be written"},
    {fileio::BadPacketType, "it holds a packet of a kind this program cannot read"},
    {fileio::NoMemoryForTable, "there is not enough memory for the file's packet table"},
    {fileio::NoMemoryForName, "there is not enough memory"},
    {fileio::NoParent, "the program failed internally (a part was read without its file)"},
    {fileio::NoChildSlot, "the program failed internally (too many parts of the file were open)"},
    {fileio::FileNotOpen, "the program failed internally (the file was not open)"},
    {fileio::WrongFileMode, "the program failed internally (the file was opened the wrong way)"},
    {fileio::NoMemoryForChildren, "there is not enough memory"},
};

// The typed ini file's codes: in this product the typed ini text is the mission text of packet 0.
constexpr SentenceRow kTypedIniSentences[] = {
    {typedini::IniBlockNotFound, "a section of its mission text is missing"},
    {typedini::IniValueTooLong, "a value in its mission text is too long"},
    {typedini::IniBadHeader,
     "its mission text does not begin as a mission text does, so the file is damaged"},
    {typedini::IniOutOfMemory, "there is not enough memory for its mission text"},
    {typedini::IniEndOfFile, "its mission text ends too early, so the file is damaged"},
    {typedini::IniTooManyBlocks, "its mission text does not read the same twice, so the file is damaged"},
    {typedini::IniTooFewBlocks, "its mission text does not read the same twice, so the file is damaged"},
    {typedini::IniKeyNotFound, "a value its mission text needs is missing"},
    {typedini::IniMalformedLine, "a line of its mission text is broken, so the file is damaged"},
    {typedini::IniArrayTooShort, "a list in its mission text is shorter than it says"},
    {typedini::IniEndOfLine, "a line of its mission text ends too early, so the file is damaged"},
    {typedini::IniArrayTooLarge, "a list in its mission text is longer than allowed"},
    {typedini::IniCountTooLong, "a count in its mission text is too long"},
};

// The array length N is deduced, so a table can gain rows without a count to update. The search is
// linear and gives nullptr for no match; callers must test for that before making a std::string,
// which cannot be built from a null pointer.
template <std::size_t N>
const char* Find(const SentenceRow (&rows)[N], uint32_t status) {
    for (const SentenceRow& row : rows) {
        if (row.status == status) {
            return row.sentence;
        }
    }
    return nullptr;
}

}  // namespace

// The family decides which table is searched. For example, 0xBADF0123 masked with 0xFFFF0000 gives
// 0xBADF0000, so only the file layer's rows are tried, and a miss gives that family's general
// sentence instead of being reported as an operating system error.
std::string StatusSentence(uint32_t status) {
    if ((status & 0xFFFF0000u) == kFileLayerFamily) {
        const char* sentence = Find(kFileLayerSentences, status);
        return sentence != nullptr ? sentence : "the file layer reported a failure it has no name for";
    }
    if ((status & 0xFFFF0000u) == kTypedIniFamily) {
        const char* sentence = Find(kTypedIniSentences, status);
        return sentence != nullptr ? sentence
                                   : "the mission text reader reported a failure it has no name for";
    }
    if (const char* sentence = Find(kSystemSentences, status); sentence != nullptr) {
        return sentence;
    }
    // Reached by any status outside both families that has no row. The number is printed in
    // decimal, so 0x4D2 reads as "error 1234".
    return "the operating system reported error " + std::to_string(status);
}

namespace {

namespace fs = std::filesystem;

// The error_code overload keeps a failed lookup from throwing while a failure is already being
// described. Such a lookup gives false, the same as for a path that is not a folder.
bool IsFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

// Also false when the lookup itself fails, so a file in a folder that may not be searched counts
// as absent.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

// Whether nobody may write `path` by its permission bits (a file made read-only, a folder likewise).
bool IsWriteProtected(const fs::path& path) {
    std::error_code error;
    const fs::perms perms = fs::status(path, error).permissions();
    // All three write bits must be clear: mode 0444 is protected, 0644 is not, whoever the current
    // user is. A failed lookup gives false, so unknown permissions are not reported as read-only.
    return !error && (perms & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
                         fs::perms::none;
}

fs::path FolderOf(const std::string& path) {
    // A bare name such as "a.mpk" has an empty parent path, which would look like a missing
    // folder. Making it absolute first yields the current folder, and normalising removes "." and
    // ".." so that the message shows a plain path.
    const fs::path absolute = fs::absolute(fs::path(path)).lexically_normal();
    return absolute.parent_path();
}

}  // namespace

std::string FileStatusSentence(uint32_t status, const std::string& path, FileAction action) {
    if (status == files::ErrorFileNotFound || status == files::ErrorPathNotFound) {
        const fs::path folder = FolderOf(path);
        // The folder is tested before the file, because a missing folder also makes the file
        // missing and is the more useful thing to name.
        if (!IsFolder(folder)) {
            return "the folder " + platform::files::NativePathString(folder) + " no longer exists";
        }
        // Only a read is explained by an absent file. A write may be about to create it, so its
        // absence alone is no reason.
        if (action == FileAction::Read && !Exists(path)) {
            return "the file does not exist";
        }
    }
    if (status == files::ErrorAccessDenied) {
        if (action == FileAction::Read) {
            return "you do not have permission to read the file";
        }
        // The file's own bits come first: an existing file with mode 0444 is called read-only even
        // if its folder is protected too.
        if (Exists(path) && IsWriteProtected(path)) {
            return "the file is read-only";
        }
        const fs::path folder = FolderOf(path);
        // An absent file had to be created, so the refusal is put down to the folder whatever its
        // bits say. If the file exists and both it and the folder have some write bit set, as with
        // another user's 0644 file, neither case applies and the table's general sentence is used.
        if (IsWriteProtected(folder) || !Exists(path)) {
            return "you do not have permission to write in the folder " +
                   platform::files::NativePathString(folder);
        }
    }
    return StatusSentence(status);
}

}  // namespace mission
