// The POSIX file services: transfers, pointer moves, sizes, errors, sharing, copy and delete (replacing a
// file: ReplacementFileTest.cpp).

#include "platform/files/FileServices.h"

#include "platform/files/FileErrors.h"
#include "platform/files/Paths.h"
#include "platform/files/PosixFileServices.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScratchDirectory.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace files_tests {

using namespace platform::files;

namespace {

using platform::files::FileAccess;
using platform::files::FileDisposition;
using platform::files::FileHandle;
using platform::files::InvalidFileHandle;
using platform::files::MoveMethod;
using namespace test_support;

TEST(ErrorFromErrnoTest, MapsErrnoOntoTheFileLayerNumbering) {
    struct Case {
        int errnoValue;
        uint32_t code;
    };
    const Case cases[] = {
        {0, 0},        {ENOENT, 2},   {ENOTDIR, 3},      {EMFILE, 4},   {ENFILE, 4},
        {EACCES, 5},   {EPERM, 5},    {EISDIR, 5},       {EBADF, 6},    {ENOMEM, 8},
        {EXDEV, 17},   {EROFS, 19},   {EWOULDBLOCK, 32}, {EEXIST, 80},  {EINVAL, 87},
        {ENOSPC, 112}, {EDQUOT, 112}, {ENOTEMPTY, 145},  {EBUSY, 170},  {ENAMETOOLONG, 206},
        {EFBIG, 223},  {ENXIO, 222},  {EIO, 1117},       {ELOOP, 1921}, {EPIPE, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::files::ErrorFromErrno(c.errnoValue), c.code) << "errno " << c.errnoValue;
    }
}

class FileServicesTest : public testing::Test {
  protected:
    FileHandle OpenFor(const std::string& path, FileAccess access,
                       FileDisposition disposition = FileDisposition::OpenExisting) {
        return files.CreateFile(path, access, disposition);
    }

    platform::files::PosixFileServices files;
    ScratchDirectory dir;
};

TEST_F(FileServicesTest, ReadsAndWritesAtTheFilePointer) {
    const std::string path = dir.File("a.bin");
    FileHandle handle = OpenFor(path, FileAccess::ReadWrite, FileDisposition::CreateAlways);
    ASSERT_NE(handle, InvalidFileHandle);
    uint32_t moved = 0;
    ASSERT_TRUE(files.WriteFile(handle, "hello world", 11, &moved));
    EXPECT_EQ(moved, 11u);
    EXPECT_EQ(files.GetFileSize(handle), 11u);
    EXPECT_EQ(files.SetFilePointer(handle, 6, MoveMethod::Begin), 6u);
    char text[16] = {};
    ASSERT_TRUE(files.ReadFile(handle, text, 16, &moved));
    EXPECT_EQ(moved, 5u);
    EXPECT_STREQ(text, "world");
    // At the end a read succeeds with nothing.
    ASSERT_TRUE(files.ReadFile(handle, text, 4, &moved));
    EXPECT_EQ(moved, 0u);
    EXPECT_TRUE(files.CloseHandle(handle));
}

TEST_F(FileServicesTest, PointerMovesFromEachOriginAndRefusesNegativeTargets) {
    const std::string path = dir.File("p.bin");
    WriteFileBytes(path, Bytes(100, 7));
    FileHandle handle = OpenFor(path, FileAccess::Read);
    ASSERT_NE(handle, InvalidFileHandle);
    EXPECT_EQ(files.SetFilePointer(handle, 10, MoveMethod::Begin), 10u);
    EXPECT_EQ(files.SetFilePointer(handle, -4, MoveMethod::Current), 6u);
    EXPECT_EQ(files.SetFilePointer(handle, -1, MoveMethod::End), 99u);
    EXPECT_EQ(files.SetFilePointer(handle, 50, MoveMethod::End), 150u);  // beyond the end is allowed
    EXPECT_EQ(files.SetFilePointer(handle, -151, MoveMethod::Current),
              platform::files::InvalidSetFilePointer);
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorNegativeSeek);
    EXPECT_EQ(files.SetFilePointer(handle, 0, MoveMethod::Current), 150u);  // unchanged by the failure
    files.CloseHandle(handle);
}

TEST_F(FileServicesTest, OpeningFailsWithTheCodeOfTheReason) {
    EXPECT_EQ(OpenFor(dir.File("missing"), FileAccess::Read), InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorFileNotFound);
    EXPECT_EQ(OpenFor(dir.File("missing/deeper"), FileAccess::Read, FileDisposition::CreateAlways),
              InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorFileNotFound);
    // A directory is not a file.
    EXPECT_EQ(OpenFor(dir.Path().string(), FileAccess::Read), InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorAccessDenied);
}

// A named pipe, a device or a socket is refused by its type, at once: an open that waited for the pipe's
// other end would hang its caller (the editor's start on a settings file or catalogue that is a pipe). The
// pipe has a writer here, so that an open which did not look at the type would succeed instead of waiting.
TEST_F(FileServicesTest, EntriesThatAreNoRegularFileAreRefusedWithoutWaiting) {
    const std::string pipe = dir.File("m.mpk");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int peer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(peer, 0);
    const std::string socketPath = dir.File("s.mpk");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const struct {
        std::string path;
        FileAccess access;
        FileDisposition disposition;
        uint32_t code;
    } cases[] = {
        {pipe, FileAccess::Read, FileDisposition::OpenExisting, ErrorNotRegularFile},
        {pipe, FileAccess::ReadWrite, FileDisposition::OpenExisting, ErrorNotRegularFile},
        {pipe, FileAccess::ReadWrite, FileDisposition::CreateAlways, ErrorNotRegularFile},
        {pipe, FileAccess::None, FileDisposition::OpenExisting, ErrorNotRegularFile},
        {"/dev/zero", FileAccess::Read, FileDisposition::OpenExisting, ErrorNotRegularFile},
        {socketPath, FileAccess::Read, FileDisposition::OpenExisting, ErrorNotRegularFile},
        {dir.Path().string(), FileAccess::Read, FileDisposition::OpenExisting, ErrorAccessDenied},
    };
    for (const auto& c : cases) {
        const FileHandle handle = OpenFor(c.path, c.access, c.disposition);
        EXPECT_EQ(handle, InvalidFileHandle) << c.path;
        EXPECT_EQ(files.GetLastError(), c.code) << c.path;
        if (handle != InvalidFileHandle) {
            files.CloseHandle(handle);
        }
    }
    ::close(listener);
    ::close(peer);
}

// The type check leaves a regular file's descriptor blocking as before: a read gets every byte at once.
TEST_F(FileServicesTest, ARegularFileReadsWholeAfterTheTypeCheck) {
    const std::string path = dir.File("r.bin");
    WriteFileBytes(path, ToBytes("abcdef"));
    const FileHandle handle = OpenFor(path, FileAccess::Read);
    ASSERT_NE(handle, InvalidFileHandle);
    EXPECT_EQ(::fcntl(static_cast<int>(handle), F_GETFL) & O_NONBLOCK, 0);
    char bytes[6];
    uint32_t moved = 0;
    EXPECT_TRUE(files.ReadFile(handle, bytes, sizeof bytes, &moved));
    EXPECT_EQ(moved, 6u);
    files.CloseHandle(handle);
}

TEST_F(FileServicesTest, TransfersWithoutTheAccessAreDenied) {
    const std::string path = dir.File("r.bin");
    WriteFileBytes(path, ToBytes("abc"));
    FileHandle reader = OpenFor(path, FileAccess::Read);
    uint32_t moved = 9;
    EXPECT_FALSE(files.WriteFile(reader, "x", 1, &moved));
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorAccessDenied);
    files.CloseHandle(reader);
    // With no access the file can still be measured.
    FileHandle measure = OpenFor(path, FileAccess::None);
    ASSERT_NE(measure, InvalidFileHandle);
    EXPECT_EQ(files.GetFileSize(measure), 3u);
    char byte;
    EXPECT_FALSE(files.ReadFile(measure, &byte, 1, &moved));
    files.CloseHandle(measure);
    EXPECT_FALSE(files.CloseHandle(InvalidFileHandle));
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorInvalidHandle);
}

// Sizes round 4 GiB, on sparse files: the largest that fits is measured (with no error, though it equals
// the failure value), and a larger one is refused instead of being read modulo 2^32.
TEST_F(FileServicesTest, FilesOfFourGibibytesOrMoreAreNotMeasured) {
    struct Case {
        uint64_t size;
        uint32_t expected;
        uint32_t error;
    };
    const Case cases[] = {
        {0xFFFFFFFEull, 0xFFFFFFFEu, platform::files::ErrorSharingViolation},  // an earlier error stays
        {0xFFFFFFFFull, platform::files::InvalidFileSize, platform::files::ErrorSuccess},
        {0x100000000ull, platform::files::InvalidFileSize, platform::files::ErrorFileTooLarge},
        {0x100000000ull + 2120, platform::files::InvalidFileSize, platform::files::ErrorFileTooLarge},
    };
    const std::string path = dir.File("sparse.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        WriteFileBytes(path, ToBytes("x"));
        std::filesystem::resize_file(path, c.size);
        FileHandle handle = OpenFor(path, FileAccess::Read);
        ASSERT_NE(handle, InvalidFileHandle);
        // A failed open of a missing file leaves a known error behind.
        ASSERT_EQ(OpenFor(dir.File("missing"), FileAccess::Read), InvalidFileHandle);
        const uint32_t before = files.GetLastError();
        EXPECT_EQ(files.GetFileSize(handle), c.expected);
        EXPECT_EQ(files.GetLastError(), c.error == platform::files::ErrorSharingViolation ? before : c.error);
        files.CloseHandle(handle);
    }
}

TEST_F(FileServicesTest, CreateAlwaysEmptiesAnExistingFile) {
    const std::string path = dir.File("c.bin");
    WriteFileBytes(path, ToBytes("old contents"));
    FileHandle handle = OpenFor(path, FileAccess::ReadWrite, FileDisposition::CreateAlways);
    ASSERT_NE(handle, InvalidFileHandle);
    EXPECT_EQ(files.GetFileSize(handle), 0u);
    files.CloseHandle(handle);
}

TEST_F(FileServicesTest, OthersMayReadButNotWrite) {
    const std::string path = dir.File("shared.bin");
    WriteFileBytes(path, ToBytes("shared"));
    struct Case {
        FileAccess first;
        FileAccess second;
        bool secondOpens;
    };
    const Case cases[] = {
        {FileAccess::Read, FileAccess::Read, true},
        {FileAccess::Read, FileAccess::ReadWrite, false},
        {FileAccess::ReadWrite, FileAccess::Read, false},
        {FileAccess::ReadWrite, FileAccess::ReadWrite, false},
        {FileAccess::ReadWrite, FileAccess::None, true},  // measuring takes no lock
    };
    for (const Case& c : cases) {
        FileHandle first = OpenFor(path, c.first);
        ASSERT_NE(first, InvalidFileHandle);
        FileHandle second = OpenFor(path, c.second);
        EXPECT_EQ(second != InvalidFileHandle, c.secondOpens)
            << static_cast<int>(c.first) << " then " << static_cast<int>(c.second);
        if (second != InvalidFileHandle) {
            files.CloseHandle(second);
        } else {
            EXPECT_EQ(files.GetLastError(), platform::files::ErrorSharingViolation);
        }
        files.CloseHandle(first);
    }
    // Once the writer is gone, the file opens again.
    FileHandle again = OpenFor(path, FileAccess::ReadWrite);
    EXPECT_NE(again, InvalidFileHandle);
    files.CloseHandle(again);
}

TEST_F(FileServicesTest, ACreateThatMeetsAReaderLeavesTheFileAlone) {
    const std::string path = dir.File("busy.bin");
    WriteFileBytes(path, ToBytes("keep me"));
    FileHandle reader = OpenFor(path, FileAccess::Read);
    EXPECT_EQ(OpenFor(path, FileAccess::ReadWrite, FileDisposition::CreateAlways), InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorSharingViolation);
    files.CloseHandle(reader);
    EXPECT_EQ(ReadFileBytes(path), ToBytes("keep me"));
}

TEST_F(FileServicesTest, OpensAndCreatesThroughBackslashesAndAnyLetterCase) {
    std::filesystem::create_directories(dir.Path() / "data" / "ostrel");
    WriteFileBytes(dir.File("data/ostrel/mech.dat"), ToBytes("Mech"));
    const std::string root = dir.Path().string();
    FileHandle handle = OpenFor(root + "\\DATA\\Ostrel\\Mech.DAT", FileAccess::Read);
    ASSERT_NE(handle, InvalidFileHandle);
    char text[8] = {};
    uint32_t moved = 0;
    files.ReadFile(handle, text, 8, &moved);
    EXPECT_STREQ(text, "Mech");
    files.CloseHandle(handle);
    // A new file lands in the directory found without regard to case.
    handle = OpenFor(root + "\\Data\\OSTREL\\new.dat", FileAccess::ReadWrite, FileDisposition::CreateAlways);
    ASSERT_NE(handle, InvalidFileHandle);
    files.CloseHandle(handle);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "data" / "ostrel" / "new.dat"));
}

TEST_F(FileServicesTest, AnExistingFileOpensAsTheLookupOfItsPathWouldOpenIt) {
    // An open of an existing file tries the path as written before it looks the components up; it must
    // open the same file, or fail with the same code, as an open of the looked-up path. The cases: exact,
    // another letter case in the name or the folder, two names of one letter case and another (the
    // written one exists), missing, a dangling link, a file used as a folder, a trailing slash, a folder.
    std::filesystem::create_directories(dir.Path() / "Data" / "sub");
    WriteFileBytes(dir.File("Data/mech.dat"), ToBytes("mech"));
    WriteFileBytes(dir.File("Data/Twin.dat"), ToBytes("upper"));
    WriteFileBytes(dir.File("Data/twin.dat"), ToBytes("lower"));
    std::filesystem::create_symlink(dir.Path() / "Data" / "gone", dir.Path() / "Data" / "dangling");
    const std::string root = dir.Path().string() + "/";
    const std::string paths[] = {"Data/mech.dat",   "DATA\\MECH.dat", "data/mech.DAT", "Data/twin.dat",
                                 "Data/Twin.dat",   "Data/TWIN.dat",  "Data/none.dat", "Data/dangling",
                                 "Data/mech.dat/x", "Data/mech.dat/", "Data/sub",      ""};
    for (const std::string& written : paths) {
        const std::string path = written.empty() ? written : root + written;
        const std::string resolved = ResolveExistingPath(path);
        const int expected = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
        const uint32_t expectedError = expected < 0 ? ErrorFromErrno(errno) : 0;
        const FileHandle handle = OpenFor(path, FileAccess::Read);
        if (expected < 0) {
            EXPECT_EQ(handle, InvalidFileHandle) << written;
            EXPECT_EQ(files.GetLastError(), expectedError) << written;
            continue;
        }
        struct stat wanted;
        ASSERT_EQ(::fstat(expected, &wanted), 0);
        ::close(expected);
        if (S_ISDIR(wanted.st_mode)) {
            EXPECT_EQ(handle, InvalidFileHandle) << written;  // a folder is never opened as a file
            continue;
        }
        ASSERT_NE(handle, InvalidFileHandle) << written;
        struct stat opened;
        ASSERT_EQ(::fstat(static_cast<int>(handle), &opened), 0);
        EXPECT_EQ(opened.st_ino, wanted.st_ino) << written;
        files.CloseHandle(handle);
    }
}

TEST_F(FileServicesTest, TheSizeRightAfterAnOpenForReadingIsTheOneSeenUnderTheLock) {
    // The open looks at the file under its lock; the size asked for next is that one, without another
    // look. Any other call in between, and every later size, looks again.
    const std::string path = dir.File("growing.dat");
    WriteFileBytes(path, ToBytes("1234"));
    const auto grow = [&path] {
        std::FILE* file = std::fopen(path.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        std::fputs("56", file);
        std::fclose(file);
    };
    FileHandle handle = OpenFor(path, FileAccess::Read);
    ASSERT_NE(handle, InvalidFileHandle);
    grow();  // a writer that ignores the lock
    EXPECT_EQ(files.GetFileSize(handle), 4u);
    EXPECT_EQ(files.GetFileSize(handle), 6u);
    files.CloseHandle(handle);

    handle = OpenFor(path, FileAccess::Read);
    ASSERT_NE(handle, InvalidFileHandle);
    char byte = 0;
    uint32_t moved = 0;
    ASSERT_TRUE(files.ReadFile(handle, &byte, 1, &moved));
    grow();
    EXPECT_EQ(files.GetFileSize(handle), 8u);
    files.CloseHandle(handle);

    // Opened for writing, the file is looked at again: it may change through the handle.
    handle = OpenFor(path, FileAccess::ReadWrite);
    ASSERT_NE(handle, InvalidFileHandle);
    grow();
    EXPECT_EQ(files.GetFileSize(handle), 10u);
    files.CloseHandle(handle);
}

TEST_F(FileServicesTest, AttributesTellFilesDirectoriesAndNothing) {
    WriteFileBytes(dir.File("file"), ToBytes("x"));
    WriteFileBytes(dir.File("locked"), ToBytes("x"));
    ::chmod(dir.File("locked").c_str(), 0444);
    EXPECT_EQ(files.GetFileAttributes(dir.File("FILE")), platform::files::FileAttributeNormal);
    EXPECT_EQ(files.GetFileAttributes(dir.File("locked")), platform::files::FileAttributeReadOnly);
    EXPECT_EQ(files.GetFileAttributes(dir.Path().string()), platform::files::FileAttributeDirectory);
    EXPECT_EQ(files.GetFileAttributes(dir.File("none")), platform::files::InvalidFileAttributes);
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorFileNotFound);
}

TEST_F(FileServicesTest, CopyReplacesAnExistingFileAndRefusesToCopyOntoItself) {
    WriteFileBytes(dir.File("from"), ToBytes("new bytes"));
    WriteFileBytes(dir.File("to"), ToBytes("old and longer bytes"));
    ::chmod(dir.File("from").c_str(), 0640);
    ASSERT_TRUE(files.CopyFile(dir.File("from"), dir.File("to")));
    EXPECT_EQ(ReadFileBytes(dir.File("to")), ToBytes("new bytes"));
    struct stat status;
    ::stat(dir.File("to").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_FALSE(files.CopyFile(dir.File("from"), dir.File("FROM")));
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorSharingViolation);
    EXPECT_EQ(ReadFileBytes(dir.File("from")), ToBytes("new bytes"));
    EXPECT_FALSE(files.CopyFile(dir.File("absent"), dir.File("to")));
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorFileNotFound);
}

TEST_F(FileServicesTest, DeleteRemovesFilesButNotDirectories) {
    WriteFileBytes(dir.File("gone.dat"), ToBytes("x"));
    EXPECT_TRUE(files.DeleteFile(dir.File("GONE.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("gone.dat")));
    EXPECT_FALSE(files.DeleteFile(dir.File("gone.dat")));
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorFileNotFound);
    std::filesystem::create_directory(dir.Path() / "sub");
    EXPECT_FALSE(files.DeleteFile(dir.File("sub")));
    EXPECT_EQ(files.GetLastError(), platform::files::ErrorAccessDenied);
}

TEST_F(FileServicesTest, FlushSucceedsOnAWrittenFile) {
    FileHandle handle = OpenFor(dir.File("f"), FileAccess::ReadWrite, FileDisposition::CreateAlways);
    uint32_t moved = 0;
    files.WriteFile(handle, "abc", 3, &moved);
    EXPECT_TRUE(files.FlushFileBuffers(handle));
    files.CloseHandle(handle);
}

TEST(FileServicesSelectionTest, ScopedServicesAreInUseForTheirScopeOnly) {
    platform::files::FileServices& before = platform::files::Files();
    EXPECT_EQ(&before, &platform::files::DefaultFileServices());
    platform::files::PosixFileServices other;
    {
        platform::files::ScopedFileServices installed(other);
        EXPECT_EQ(&platform::files::Files(), &other);
    }
    EXPECT_EQ(&platform::files::Files(), &before);
}

}  // namespace

}  // namespace files_tests
