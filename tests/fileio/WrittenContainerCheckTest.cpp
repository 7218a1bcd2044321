// The read-back check of a written container: a read-back open that fails reports its real cause, which a
// writer shows its user, instead of FileNotFound for a file that was just written.

#include "fileio/WrittenContainerCheck.h"

#include "platform/files/FileErrors.h"
#include "tests/fileio/FileioTestSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fileio_tests {

using namespace fileio;

namespace {

class WrittenContainerCheckTest : public FileTest {};

TEST_F(WrittenContainerCheckTest, AReadBackOpenThatFailsReportsItsCause) {
    const uint8_t bytes[] = {'a', 'b', 'c'};
    const std::vector<ExpectedPacket> packets{PacketInMemory(PacketTypeStored, bytes, sizeof bytes)};

    // Locked exclusively by another writer.
    const std::string locked = Fixture("locked.mpk", Bytes{1, 2, 3});
    const int holder = ::open(locked.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(CheckWrittenContainer(locked.c_str(), packets, true), platform::files::ErrorSharingViolation);
    ::close(holder);

    // A named pipe put in the file's place (with a writer, so that an open which waited would not wait).
    const std::string pipe = dir.File("pipe.mpk");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const int peer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(peer, 0);
    EXPECT_EQ(CheckWrittenContainer(pipe.c_str(), packets, true), platform::files::ErrorNotRegularFile);
    ::close(peer);

    // Gone: then it is not found.
    EXPECT_EQ(CheckWrittenContainer(dir.File("gone.mpk").c_str(), packets, true),
              platform::files::ErrorFileNotFound);
}

}  // namespace
}  // namespace fileio_tests
