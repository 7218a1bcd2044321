// The POSIX file services: transfers, pointer moves, sizes, errors, sharing, copy and delete (replacing a
// file: ReplacementFileTest.cpp).

#include "platform/files/FileServices.h"

#include "platform/files/FileErrors.h"
#include "platform/files/PosixFileServices.h"
#include "tests/files/TempDirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileHandle;
using platform::InvalidFileHandle;
using platform::MoveMethod;
using testing_files::Bytes;
using testing_files::BytesOf;
using testing_files::ReadBytes;
using testing_files::TempDirectory;
using testing_files::WriteBytes;

TEST(ErrorFromErrnoTest, MapsErrnoOntoTheFileLayerNumbering) {
    struct Case {
        int errnoValue;
        uint32_t code;
    };
    const Case cases[] = {
        {0, 0},        {ENOENT, 2},   {ENOTDIR, 3},      {EMFILE, 4},  {ENFILE, 4},
        {EACCES, 5},   {EPERM, 5},    {EISDIR, 5},       {EBADF, 6},   {ENOMEM, 8},
        {EXDEV, 17},   {EROFS, 19},   {EWOULDBLOCK, 32}, {EEXIST, 80}, {EINVAL, 87},
        {ENOSPC, 112}, {EDQUOT, 112}, {ENOTEMPTY, 145},  {EBUSY, 170}, {ENAMETOOLONG, 206},
        {EFBIG, 223},  {EIO, 1117},   {ELOOP, 1921},     {EPIPE, 31},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ErrorFromErrno(c.errnoValue), c.code) << "errno " << c.errnoValue;
    }
}

class FileServicesTest : public testing::Test {
  protected:
    FileHandle OpenFor(const std::string& path, FileAccess access,
                       FileDisposition disposition = FileDisposition::OpenExisting) {
        return files.CreateFile(path, access, disposition);
    }

    platform::PosixFileServices files;
    TempDirectory dir;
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
    WriteBytes(path, Bytes(100, 7));
    FileHandle handle = OpenFor(path, FileAccess::Read);
    ASSERT_NE(handle, InvalidFileHandle);
    EXPECT_EQ(files.SetFilePointer(handle, 10, MoveMethod::Begin), 10u);
    EXPECT_EQ(files.SetFilePointer(handle, -4, MoveMethod::Current), 6u);
    EXPECT_EQ(files.SetFilePointer(handle, -1, MoveMethod::End), 99u);
    EXPECT_EQ(files.SetFilePointer(handle, 50, MoveMethod::End), 150u);  // beyond the end is allowed
    EXPECT_EQ(files.SetFilePointer(handle, -151, MoveMethod::Current), platform::InvalidSetFilePointer);
    EXPECT_EQ(files.GetLastError(), platform::ErrorNegativeSeek);
    EXPECT_EQ(files.SetFilePointer(handle, 0, MoveMethod::Current), 150u);  // unchanged by the failure
    files.CloseHandle(handle);
}

TEST_F(FileServicesTest, OpeningFailsWithTheCodeOfTheReason) {
    EXPECT_EQ(OpenFor(dir.File("missing"), FileAccess::Read), InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::ErrorFileNotFound);
    EXPECT_EQ(OpenFor(dir.File("missing/deeper"), FileAccess::Read, FileDisposition::CreateAlways),
              InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::ErrorFileNotFound);
    // A directory is not a file.
    EXPECT_EQ(OpenFor(dir.Path().string(), FileAccess::Read), InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::ErrorAccessDenied);
}

TEST_F(FileServicesTest, TransfersWithoutTheAccessAreDenied) {
    const std::string path = dir.File("r.bin");
    WriteBytes(path, BytesOf("abc"));
    FileHandle reader = OpenFor(path, FileAccess::Read);
    uint32_t moved = 9;
    EXPECT_FALSE(files.WriteFile(reader, "x", 1, &moved));
    EXPECT_EQ(moved, 0u);
    EXPECT_EQ(files.GetLastError(), platform::ErrorAccessDenied);
    files.CloseHandle(reader);
    // With no access the file can still be measured.
    FileHandle measure = OpenFor(path, FileAccess::None);
    ASSERT_NE(measure, InvalidFileHandle);
    EXPECT_EQ(files.GetFileSize(measure), 3u);
    char byte;
    EXPECT_FALSE(files.ReadFile(measure, &byte, 1, &moved));
    files.CloseHandle(measure);
    EXPECT_FALSE(files.CloseHandle(InvalidFileHandle));
    EXPECT_EQ(files.GetLastError(), platform::ErrorInvalidHandle);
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
        {0xFFFFFFFEull, 0xFFFFFFFEu, platform::ErrorSharingViolation},  // an earlier error stays
        {0xFFFFFFFFull, platform::InvalidFileSize, platform::ErrorSuccess},
        {0x100000000ull, platform::InvalidFileSize, platform::ErrorFileTooLarge},
        {0x100000000ull + 2120, platform::InvalidFileSize, platform::ErrorFileTooLarge},
    };
    const std::string path = dir.File("sparse.bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        WriteBytes(path, BytesOf("x"));
        std::filesystem::resize_file(path, c.size);
        FileHandle handle = OpenFor(path, FileAccess::Read);
        ASSERT_NE(handle, InvalidFileHandle);
        // A failed open of a missing file leaves a known error behind.
        ASSERT_EQ(OpenFor(dir.File("missing"), FileAccess::Read), InvalidFileHandle);
        const uint32_t before = files.GetLastError();
        EXPECT_EQ(files.GetFileSize(handle), c.expected);
        EXPECT_EQ(files.GetLastError(), c.error == platform::ErrorSharingViolation ? before : c.error);
        files.CloseHandle(handle);
    }
}

TEST_F(FileServicesTest, CreateAlwaysEmptiesAnExistingFile) {
    const std::string path = dir.File("c.bin");
    WriteBytes(path, BytesOf("old contents"));
    FileHandle handle = OpenFor(path, FileAccess::ReadWrite, FileDisposition::CreateAlways);
    ASSERT_NE(handle, InvalidFileHandle);
    EXPECT_EQ(files.GetFileSize(handle), 0u);
    files.CloseHandle(handle);
}

TEST_F(FileServicesTest, OthersMayReadButNotWrite) {
    const std::string path = dir.File("shared.bin");
    WriteBytes(path, BytesOf("shared"));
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
            EXPECT_EQ(files.GetLastError(), platform::ErrorSharingViolation);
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
    WriteBytes(path, BytesOf("keep me"));
    FileHandle reader = OpenFor(path, FileAccess::Read);
    EXPECT_EQ(OpenFor(path, FileAccess::ReadWrite, FileDisposition::CreateAlways), InvalidFileHandle);
    EXPECT_EQ(files.GetLastError(), platform::ErrorSharingViolation);
    files.CloseHandle(reader);
    EXPECT_EQ(ReadBytes(path), BytesOf("keep me"));
}

TEST_F(FileServicesTest, OpensAndCreatesThroughBackslashesAndAnyLetterCase) {
    std::filesystem::create_directories(dir.Path() / "data" / "ostrel");
    WriteBytes(dir.File("data/ostrel/mech.dat"), BytesOf("Mech"));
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

TEST_F(FileServicesTest, AttributesTellFilesDirectoriesAndNothing) {
    WriteBytes(dir.File("file"), BytesOf("x"));
    WriteBytes(dir.File("locked"), BytesOf("x"));
    ::chmod(dir.File("locked").c_str(), 0444);
    EXPECT_EQ(files.GetFileAttributes(dir.File("FILE")), platform::FileAttributeNormal);
    EXPECT_EQ(files.GetFileAttributes(dir.File("locked")), platform::FileAttributeReadOnly);
    EXPECT_EQ(files.GetFileAttributes(dir.Path().string()), platform::FileAttributeDirectory);
    EXPECT_EQ(files.GetFileAttributes(dir.File("none")), platform::InvalidFileAttributes);
    EXPECT_EQ(files.GetLastError(), platform::ErrorFileNotFound);
}

TEST_F(FileServicesTest, CopyReplacesAnExistingFileAndRefusesToCopyOntoItself) {
    WriteBytes(dir.File("from"), BytesOf("new bytes"));
    WriteBytes(dir.File("to"), BytesOf("old and longer bytes"));
    ::chmod(dir.File("from").c_str(), 0640);
    ASSERT_TRUE(files.CopyFile(dir.File("from"), dir.File("to")));
    EXPECT_EQ(ReadBytes(dir.File("to")), BytesOf("new bytes"));
    struct stat status;
    ::stat(dir.File("to").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
    EXPECT_FALSE(files.CopyFile(dir.File("from"), dir.File("FROM")));
    EXPECT_EQ(files.GetLastError(), platform::ErrorSharingViolation);
    EXPECT_EQ(ReadBytes(dir.File("from")), BytesOf("new bytes"));
    EXPECT_FALSE(files.CopyFile(dir.File("absent"), dir.File("to")));
    EXPECT_EQ(files.GetLastError(), platform::ErrorFileNotFound);
}

TEST_F(FileServicesTest, DeleteRemovesFilesButNotDirectories) {
    WriteBytes(dir.File("gone.dat"), BytesOf("x"));
    EXPECT_TRUE(files.DeleteFile(dir.File("GONE.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("gone.dat")));
    EXPECT_FALSE(files.DeleteFile(dir.File("gone.dat")));
    EXPECT_EQ(files.GetLastError(), platform::ErrorFileNotFound);
    std::filesystem::create_directory(dir.Path() / "sub");
    EXPECT_FALSE(files.DeleteFile(dir.File("sub")));
    EXPECT_EQ(files.GetLastError(), platform::ErrorAccessDenied);
}

TEST_F(FileServicesTest, FlushSucceedsOnAWrittenFile) {
    FileHandle handle = OpenFor(dir.File("f"), FileAccess::ReadWrite, FileDisposition::CreateAlways);
    uint32_t moved = 0;
    files.WriteFile(handle, "abc", 3, &moved);
    EXPECT_TRUE(files.FlushFileBuffers(handle));
    files.CloseHandle(handle);
}

TEST(FileServicesSelectionTest, ScopedServicesAreInUseForTheirScopeOnly) {
    platform::FileServices& before = platform::Files();
    EXPECT_EQ(&before, &platform::DefaultFileServices());
    platform::PosixFileServices other;
    {
        platform::ScopedFileServices installed(other);
        EXPECT_EQ(&platform::Files(), &other);
    }
    EXPECT_EQ(&platform::Files(), &before);
}

}  // namespace
