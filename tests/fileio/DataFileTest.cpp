// DataFile: opening by name, creating, windows and their registry, closing, length and seeking.

#include "fileio/DataFile.h"

#include "fileio/Allocation.h"
#include "fileio/PacketedFile.h"
#include "tests/fileio/FileioTestSupport.h"
#include "tests/support/FaultInjectingFileServices.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace fileio_tests {

using namespace fileio;

namespace {

// Each byte holds its own offset, so a byte that was read tells where in the file it came from.
// The cast wraps at 256; the files built with this are at most 200 long, so their values stay
// unique.
Bytes Counting(std::size_t size) {
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(i);
    }
    return bytes;
}

class DataFileTest : public FileTest {};

// A failed Open drops the name again, unlike a failed Create, which keeps it.
TEST_F(DataFileTest, OpenOfAMissingFileReturnsFileNotFoundAndKeepsNoName) {
    DataFile file;
    EXPECT_EQ(file.Open(dir.File("missing.dat").c_str(), ModeRead, 50), FileNotFound);
    EXPECT_EQ(file.GetName(), nullptr);
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(DataFileTest, OpenOfAnExistingFileKeepsItsNameLengthAndMode) {
    const std::string path = Fixture("a.dat", Counting(10));
    DataFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 50), FileSuccess);
    EXPECT_STREQ(file.GetName(), path.c_str());
    EXPECT_NE(file.GetName(), path.c_str());  // a copy
    EXPECT_EQ(file.GetMode(), ModeRead);
    EXPECT_EQ(file.GetLength(), 10u);
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_TRUE(file.IsOpen());
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetName(), nullptr);
    EXPECT_EQ(file.GetLength(), 0u);
    file.Close();  // closing again does nothing
}

TEST_F(DataFileTest, ModesGiveTheirAccess) {
    const std::string path = Fixture("m.dat", ToBytes("abcd"));
    struct Case {
        int32_t mode;
        bool reads;
        bool writes;
    };
    // Modes 0 and 9 open the file and learn its length like the others; the lack of access shows
    // only when a byte is read or written.
    const Case cases[] = {{1, true, false}, {3, true, true},   {4, true, true},
                          {5, true, true},  {0, false, false}, {9, false, false}};
    for (const Case& c : cases) {
        DataFile file;
        ASSERT_EQ(file.Open(path.c_str(), c.mode, 0), FileSuccess) << c.mode;
        EXPECT_EQ(file.GetLength(), 4u) << c.mode;
        char byte = 0;
        EXPECT_EQ(file.Read(&byte, 1) == 1, c.reads) << c.mode;
        // The write puts 'a' where an 'a' already stands, so each case meets the same four bytes
        // and the comparison after the loop holds whether or not the mode writes.
        EXPECT_EQ(file.WriteAt(0, "a", 1) == 1, c.writes) << c.mode;
    }
    EXPECT_EQ(ReadFileBytes(path), ToBytes("abcd"));
}

TEST_F(DataFileTest, CreateEmptiesAnExistingFileAndReturnsZero) {
    const std::string path = Fixture("c.dat", ToBytes("old contents"));
    DataFile file;
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    EXPECT_EQ(file.GetMode(), ModeCreate);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.Write("new", 3), 3);
    EXPECT_EQ(file.GetLength(), 3u);  // asked anew in a writing mode
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), ToBytes("new"));
}

TEST_F(DataFileTest, AFailedCreateReturnsTheServicesCodeAndKeepsTheName) {
    DataFile file;
    const std::string path = dir.File("no-such-dir/x.dat");
    // Cleared first, so that the value checked below must have been stored by this Create.
    LastFileError = 0;
    EXPECT_EQ(file.Create(path.c_str()), platform::files::ErrorFileNotFound);
    EXPECT_EQ(LastFileError, platform::files::ErrorFileNotFound);
    // The name is set although nothing is open, so a name that is not null does not prove an open
    // file; IsOpen has to be asked.
    EXPECT_STREQ(file.GetName(), path.c_str());
    EXPECT_FALSE(file.IsOpen());

    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    // The second argument counts calls of that kind from 1, so the first Create through these
    // services fails. The code comes back from DataFile::Create unchanged.
    faults.FailCall(platform::files::FileCall::Create, 1, platform::files::ErrorDiskFull);
    DataFile other;
    EXPECT_EQ(other.Create(dir.File("y.dat").c_str()), platform::files::ErrorDiskFull);
}

TEST_F(DataFileTest, CreatingAgainStartsAtPositionZero) {
    // An object used before must not keep its old position: a WriteAt there would skip its seek.
    const std::string path = dir.File("reuse.dat");
    DataFile file;
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    // Leaves the object at position 10, the value that must not survive into the second Create.
    file.Write("0123456789", 10);
    file.Close();
    ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    EXPECT_EQ(file.GetPosition(), 0u);
    file.Write("abcdefghij", 10);
    // The pointer stands at 10 after the write above, so this needs a real move back to 2. The X
    // then replaces the 'c'.
    file.WriteAt(2, "X", 1);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), ToBytes("abXdefghij"));
}

TEST_F(DataFileTest, OthersMayReadAnOpenFileButNotWriteIt) {
    const std::string path = Fixture("shared.dat", Counting(4));
    DataFile reader;
    ASSERT_EQ(reader.Open(path.c_str(), ModeRead, 0), FileSuccess);
    DataFile secondReader;
    EXPECT_EQ(secondReader.Open(path.c_str(), ModeRead, 0), FileSuccess);
    DataFile writer;
    // Open reports FileNotFound for a file that exists but is held by readers, while Create on the
    // same path passes on the sharing violation itself. Code that must tell the two apart cannot
    // do it from the status of Open.
    EXPECT_EQ(writer.Open(path.c_str(), 3, 0), FileNotFound);
    EXPECT_EQ(writer.Create(path.c_str()), platform::files::ErrorSharingViolation);
    reader.Close();
    secondReader.Close();
    // Works only once both readers are closed. The writer needs no Close first, although its Open
    // and its Create have just been refused.
    EXPECT_EQ(writer.Open(path.c_str(), 3, 0), FileSuccess);
    EXPECT_EQ(reader.Open(path.c_str(), ModeRead, 0), FileNotFound);
    writer.Close();
    // The refused Create must not have emptied the file on its way to failing.
    EXPECT_EQ(ReadFileBytes(path), Counting(4));
}

TEST(FileStatusNameTest, NamesEveryStatusOfTheFileLayer) {
    struct Case {
        uint32_t status;
        const char* name;
    };
    // The statuses are written as numbers and not as the constants, so a name that moves to
    // another number fails here.
    const Case cases[] = {
        {0, "Success"},
        {2, "FileNotFound"},
        {0xBADF0004, "BadPacketFile"},
        {0xBADF0008, "SeekOutOfRange"},
        {0xBADF0009, "SeekFailed"},
        {0xBADF000A, "ShortWrite"},
        {0xBADF000B, "BadPacketType"},
        {0xBADF000C, "NoMemoryForTable"},
        {0xBADF000D, "NoMemoryForName"},
        {0xBADF000E, "NoParent"},
        {0xBADF000F, "NoChildSlot"},
        {0xBADF0010, "FileNotOpen"},
        {0xBADF0011, "WrongFileMode"},
        {0xBADF0012, "NoMemoryForChildren"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(FileStatusName(c.status), nullptr) << std::hex << c.status;
        EXPECT_STREQ(FileStatusName(c.status), c.name);
    }
    // A number without a name gives a null pointer, also one that lies between named ones, so a
    // caller has to check before printing the result.
    EXPECT_EQ(FileStatusName(0xBADF0005), nullptr);
    EXPECT_EQ(FileStatusName(112), nullptr);
}

// A file of 4 GiB or more cannot be measured in 32 bits: every mode that opens an existing file refuses it
// with FileTooLarge instead of taking its length modulo 2^32. One byte less still opens.
TEST_F(DataFileTest, OpenRefusesAFileOfFourGibibytesOrMore) {
    const std::string path = Fixture("sparse.mpk", Counting(16));
    // Taken modulo 2^32 this length would be 16, which looks like a perfectly good small file.
    // That is why the refusal has to compare the full length and cannot rely on the shortened one
    // looking odd.
    std::filesystem::resize_file(path, 0x100000000ull + 16);
    for (const int32_t mode : {ModeRead, 3, 4, ModeUpdate, 0}) {
        SCOPED_TRACE(mode);
        LastFileError = 0;
        // Opened through PacketedFile, so the refusal is also shown to come through its Open with
        // the code, the closed state and the missing name intact.
        PacketedFile file;
        EXPECT_EQ(file.Open(path.c_str(), mode, 50), platform::files::ErrorFileTooLarge);
        EXPECT_EQ(LastFileError, platform::files::ErrorFileTooLarge);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetName(), nullptr);
        EXPECT_EQ(file.GetLength(), 0u);
    }
    // One below 2^32 is the largest length a uint32_t can hold.
    std::filesystem::resize_file(path, 0xFFFFFFFFull);
    DataFile largest;
    ASSERT_EQ(largest.Open(path.c_str(), ModeRead, 50), FileSuccess);
    EXPECT_EQ(largest.GetLength(), 0xFFFFFFFFu);
    // Origin 2 counts from the end: 0xFFFFFFFF - 1 = 0xFFFFFFFE. Both numbers lie above the
    // largest int32_t, so the range check has to work in something wider than signed 32 bits or
    // without sign.
    EXPECT_EQ(largest.Seek(-1, 2), FileSuccess);
    EXPECT_EQ(largest.GetPosition(), 0xFFFFFFFEu);
}

TEST_F(DataFileTest, OutOfMemoryGivesItsStatus) {
    const std::string path = Fixture("mem.dat", Counting(8));
    {
        // The argument picks the allocation that fails. The first one in Open is the copy of the
        // name, and without it Open leaves the file closed and nameless.
        fileio::ScopedAllocationFailure noMemory(1);
        DataFile file;
        EXPECT_EQ(file.Open(path.c_str(), ModeRead, 50), NoMemoryForName);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.GetName(), nullptr);
    }
    {
        fileio::ScopedAllocationFailure noMemory(2);  // the name passes, the children array fails
        DataFile file;
        // This status comes from a file that is open and usable but has no room for windows. A
        // caller that takes every status other than FileSuccess for a closed file would be wrong
        // here.
        EXPECT_EQ(file.Open(path.c_str(), ModeRead, 50), NoMemoryForChildren);
        EXPECT_TRUE(file.IsOpen());  // the file stays open
    }
}

// Tests of windows, which are DataFiles opened with OpenChild on a stretch of another DataFile.
// The parent holds 200 counting bytes, is open for reading and has 50 child slots. Windows are
// locals of the test bodies, so they are destroyed before the parent, which is a member of the
// fixture.
class WindowTest : public FileTest {
  protected:
    void SetUp() override {
        path = Fixture("parent.dat", Counting(200));
        ASSERT_EQ(parent.Open(path.c_str(), ModeRead, 50), FileSuccess);
    }

    std::string path;
    DataFile parent;
};

TEST_F(WindowTest, AWindowStartsAtTheParentsPositionAndCountsFromThere) {
    // The last argument of OpenChild is either a number of child slots for the window itself or
    // the special value MemoryBackedWindow. Both kinds must behave alike in everything checked
    // below.
    for (int32_t slots : {MemoryBackedWindow, 0}) {
        // The window takes its start from where the parent stands at the time of OpenChild, so
        // window position 0 is file offset 100.
        ASSERT_EQ(parent.Seek(100, 0), FileSuccess);
        DataFile window;
        ASSERT_EQ(window.OpenChild(&parent, 20, slots), FileSuccess);
        EXPECT_EQ(window.GetLength(), 20u);
        EXPECT_EQ(window.GetPosition(), 0u);
        EXPECT_EQ(window.GetMode(), ModeRead);
        EXPECT_STREQ(window.GetName(), path.c_str());
        // No second handle is opened. Parent and windows therefore share one file pointer, and a
        // transfer through the handle by one of them moves it for the others.
        EXPECT_EQ(window.GetHandle(), parent.GetHandle());
        EXPECT_EQ(window.ReadByte(), 100);
        // The position just behind the last byte is valid and counts as the end; one further is
        // refused.
        EXPECT_EQ(window.Seek(20, 0), FileSuccess);
        EXPECT_TRUE(window.AtEnd());
        EXPECT_EQ(window.Seek(21, 0), SeekOutOfRange);
        EXPECT_EQ(window.Seek(5, 0), FileSuccess);
        EXPECT_EQ(window.ReadByte(), 105);
        uint8_t rest[40];
        // ReadByte left the window at 6, so 20 - 6 = 14 bytes remain of the 40 asked for. The last
        // of them is window offset 19, file offset 119.
        EXPECT_EQ(window.Read(rest, 40), 14) << "a window never reads past its end";
        EXPECT_EQ(rest[13], 119);
        EXPECT_EQ(window.ReadAt(18, rest, 10), 2);
        EXPECT_EQ(rest[0], 118);
    }
}

TEST_F(WindowTest, AMemoryBackedWindowLeavesTheParentsPositionAndMovesThePointerPastItsBytes) {
    ASSERT_EQ(parent.Seek(10, 0), FileSuccess);
    DataFile window;
    ASSERT_EQ(window.OpenChild(&parent, 30, MemoryBackedWindow), FileSuccess);
    // OpenChild has read the window's 30 bytes through the shared handle, so the pointer stands at
    // 10 + 30 = 40 while the parent still counts from 10. The parent has to move the pointer
    // before its next read.
    EXPECT_EQ(parent.GetPosition(), 10u);
    // A move by 0 from the current place changes nothing and returns where the pointer stands.
    EXPECT_EQ(
        platform::files::Files().SetFilePointer(parent.GetHandle(), 0, platform::files::MoveMethod::Current),
        40u);
    // Later reads of the window never touch the handle.
    platform::files::Files().SetFilePointer(parent.GetHandle(), 0, platform::files::MoveMethod::Begin);
    uint8_t bytes[30];
    EXPECT_EQ(window.Read(bytes, 30), 30);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[29], 39);
}

// A move to where the handle's pointer already stands asks the services for nothing; every other move still
// goes through, also after a window that reads through the handle moved the shared pointer. A random walk
// of reads, block reads at offsets, moves and window reads gives the bytes of the file at every step.
TEST_F(WindowTest, MovesToWhereThePointerStandsAreLeftOutAndEveryReadGetsItsBytes) {
    // No failure is set up; these services are used here only to count the calls that pass through
    // them.
    platform::files::FaultInjectingFileServices counting;
    platform::files::ScopedFileServices installed(counting);
    uint8_t bytes[16];
    // Brings the parent and the pointer to a known place before the count is taken, so a move made
    // here does not disturb the comparison.
    ASSERT_EQ(parent.Seek(0, 0), FileSuccess);
    const int before = counting.CallCount(platform::files::FileCall::Seek);
    EXPECT_EQ(parent.ReadAt(0, bytes, 8), 8);    // the pointer stands at 0 already
    EXPECT_EQ(parent.ReadAt(8, bytes, 8), 8);    // and then at 8
    EXPECT_EQ(parent.Seek(16, 0), FileSuccess);  // and at 16
    EXPECT_EQ(counting.CallCount(platform::files::FileCall::Seek), before);
    // The pointer stands at 16 and the read wants 4, so exactly one move is due.
    EXPECT_EQ(parent.ReadAt(4, bytes, 1), 1);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(counting.CallCount(platform::files::FileCall::Seek), before + 1);

    // A fixed seed repeats the same walk in each run, so a failing step number can be reproduced.
    std::mt19937 random(99);
    uint32_t steps = 0;
    for (; steps < 2000; ++steps) {
        const uint32_t at = random() % 200;
        // At most 15, so a block read fits the 16 bytes of the buffer. Zero is a valid count and
        // reads nothing.
        const int32_t count = static_cast<int32_t>(random() % 16);
        switch (random() % 4) {
            case 0: {
                // Near the end fewer bytes come than were asked for: at 195 with a count of 10 the
                // result is 5.
                ASSERT_EQ(parent.ReadAt(static_cast<int32_t>(at), bytes, count),
                          std::min<int32_t>(count, 200 - at));
                for (int32_t k = 0; k < count && at + k < 200; ++k) {
                    ASSERT_EQ(bytes[k], at + k) << "step " << steps;
                }
                break;
            }
            case 1: {
                ASSERT_EQ(parent.Seek(static_cast<int32_t>(at), 0), FileSuccess);
                ASSERT_EQ(parent.ReadByte(), at) << "step " << steps;
                break;
            }
            case 2: {
                ASSERT_EQ(parent.Seek(static_cast<int32_t>(at), 0), FileSuccess);
                DataFile window;
                // Since at is below 200, the window holds at least one byte, which also keeps the
                // modulo below from dividing by zero. The window is destroyed at the end of the
                // case, so one slot is enough for the whole walk.
                ASSERT_EQ(window.OpenChild(&parent, 200 - at, random() % 2 == 0 ? 0 : MemoryBackedWindow),
                          FileSuccess);
                const uint32_t inside = random() % (200 - at);
                ASSERT_EQ(window.Seek(static_cast<int32_t>(inside), 0), FileSuccess);
                ASSERT_EQ(window.ReadByte(), at + inside) << "step " << steps;
                break;
            }
            default: {
                // Seeking to the parent's own position looks like a move that can be left out, but
                // a window from an earlier step may have moved the shared pointer. The decision
                // must rest on where the pointer really is, not on the position the parent
                // remembers.
                const uint32_t position = parent.GetPosition();
                ASSERT_EQ(parent.Seek(static_cast<int32_t>(position), 0), FileSuccess);
                // After a read that reached the end the position is 200, where there is no byte to
                // compare.
                if (position < 200) {
                    ASSERT_EQ(parent.ReadByte(), position) << "step " << steps;
                }
                break;
            }
        }
    }
    EXPECT_EQ(steps, 2000u);
}

TEST_F(WindowTest, AMemoryBackedWindowBeyondTheParentsEndReadsZeros) {
    ASSERT_EQ(parent.Seek(195, 0), FileSuccess);
    DataFile window;
    // The window covers file offsets 195 to 204 although the file ends at 200. It keeps its full
    // length of 10: the first five bytes come from the file and the other five are zeros. In the
    // counting bytes only offset 0 holds a zero, so these cannot be file data.
    ASSERT_EQ(window.OpenChild(&parent, 10, MemoryBackedWindow), FileSuccess);
    uint8_t bytes[10];
    ASSERT_EQ(window.Read(bytes, 10), 10);
    EXPECT_EQ(bytes[4], 199);
    EXPECT_EQ(bytes[5], 0);
    EXPECT_EQ(bytes[9], 0);
}

TEST_F(WindowTest, WithoutMemoryForItsBufferAWindowReadsTheSameBytesThroughTheHandle) {
    ASSERT_EQ(parent.Seek(50, 0), FileSuccess);
    DataFile window;
    {
        // The buffer is the allocation that fails. OpenChild still succeeds and the window falls
        // back to reading through the handle, so asking for MemoryBackedWindow does not guarantee
        // that the shared pointer is left alone.
        fileio::ScopedAllocationFailure noMemory(1);
        ASSERT_EQ(window.OpenChild(&parent, 20, MemoryBackedWindow), FileSuccess);
    }
    ASSERT_EQ(window.Seek(0, 0), FileSuccess);
    uint8_t bytes[40];
    // The window still ends at its 20 bytes, file offsets 50 to 69, although the parent has more
    // to give.
    ASSERT_EQ(window.Read(bytes, 40), 20);
    EXPECT_EQ(bytes[0], 50);
    EXPECT_EQ(bytes[19], 69);
    EXPECT_TRUE(window.AtEnd());
}

TEST_F(WindowTest, OnlyAParentInModeOneAcceptsWindows) {
    DataFile window;
    EXPECT_EQ(window.OpenChild(nullptr, 4, 0), NoParent);
    const std::string writable = Fixture("writable.dat", Counting(10));
    for (int32_t mode : {2, 3, 4, 5}) {
        DataFile other;
        // Mode 2 makes a new file and so goes through Create; the other modes open the existing
        // one.
        if (mode == ModeCreate) {
            ASSERT_EQ(other.Create(dir.File("created.dat").c_str()), FileSuccess);
        } else {
            // Asks for 50 slots, so the refusal below comes from the mode and not from a lack of
            // slots.
            ASSERT_EQ(other.Open(writable.c_str(), mode, 50), FileSuccess);
        }
        DataFile child;
        EXPECT_EQ(child.OpenChild(&other, 4, 0), WrongFileMode) << mode;
        // Close must also be harmless on a window that never opened.
        child.Close();
    }
}

TEST_F(WindowTest, FiftySlotsTakeFiftyWindowsAndAFreedSlotTakesTheNext) {
    // Held by pointer, so that a window keeps its address while the vector grows. The parent has
    // to find its open windows again when it closes.
    std::vector<std::unique_ptr<DataFile>> windows;
    for (int i = 0; i < 50; ++i) {
        windows.push_back(std::make_unique<DataFile>());
        ASSERT_EQ(windows.back()->OpenChild(&parent, 1, 0), FileSuccess) << i;
    }
    DataFile extra;
    EXPECT_EQ(extra.OpenChild(&parent, 1, 0), NoChildSlot);
    extra.Close();
    // Slot 17 lies in the middle, so the next OpenChild must find a gap and not just look behind
    // the last window.
    windows[17]->Close();
    DataFile next;
    EXPECT_EQ(next.OpenChild(&parent, 1, 0), FileSuccess);
    // A parent opened without child slots accepts none.
    DataFile lonely;
    ASSERT_EQ(lonely.Open(path.c_str(), ModeRead, 0), FileSuccess);
    DataFile child;
    EXPECT_EQ(child.OpenChild(&lonely, 1, 0), NoChildSlot);
    child.Close();
}

// The parent closes both kinds and clears their link to it, so a window that outlives the parent
// does not reach back to it. Even a memory-backed window, which no longer needs the handle for its
// bytes, refuses reads afterwards.
TEST_F(WindowTest, ClosingTheParentClosesItsWindows) {
    DataFile throughHandle;
    DataFile inMemory;
    ASSERT_EQ(throughHandle.OpenChild(&parent, 8, 0), FileSuccess);
    ASSERT_EQ(inMemory.OpenChild(&parent, 8, MemoryBackedWindow), FileSuccess);
    parent.Close();
    for (DataFile* window : {&throughHandle, &inMemory}) {
        EXPECT_FALSE(window->IsOpen());
        EXPECT_EQ(window->GetParent(), nullptr);
        LastFileError = 0;
        uint8_t byte;
        EXPECT_EQ(window->Read(&byte, 1), 0);
        EXPECT_EQ(LastFileError, FileNotOpen);
    }
}

TEST_F(WindowTest, AWindowWithSlotsCanBeAParentCountingFromItsOwnStart) {
    ASSERT_EQ(parent.Seek(100, 0), FileSuccess);
    DataFile middle;
    // A positive last argument gives the window child slots of its own, here 5. It reads through
    // the handle and starts at file offset 100.
    ASSERT_EQ(middle.OpenChild(&parent, 50, 5), FileSuccess);
    ASSERT_EQ(middle.Seek(10, 0), FileSuccess);
    DataFile inner;
    ASSERT_EQ(inner.OpenChild(&middle, 5, MemoryBackedWindow), FileSuccess);
    // The offsets add up through the levels: 100 for the middle window and 10 within it make 110.
    EXPECT_EQ(inner.ReadByte(), 110);
    ASSERT_EQ(middle.Seek(20, 0), FileSuccess);
    DataFile innerThroughHandle;
    ASSERT_EQ(innerThroughHandle.OpenChild(&middle, 5, 0), FileSuccess);
    ASSERT_EQ(innerThroughHandle.Seek(2, 0), FileSuccess);
    EXPECT_EQ(innerThroughHandle.ReadByte(), 122);
    // One before the end of the five bytes is position 4, which is file offset 100 + 20 + 4 = 124.
    ASSERT_EQ(innerThroughHandle.Seek(-1, 2), FileSuccess);
    EXPECT_EQ(innerThroughHandle.GetPosition(), 4u);
    EXPECT_EQ(innerThroughHandle.ReadByte(), 124);
    // Closing reaches windows of windows too, although the parent itself has only the middle one
    // as a child.
    parent.Close();
    EXPECT_FALSE(middle.IsOpen());
    EXPECT_FALSE(inner.IsOpen());
    EXPECT_FALSE(innerThroughHandle.IsOpen());
}

TEST_F(WindowTest, DestroyingAWindowFreesItsSlot) {
    DataFile single;
    // With a single slot the second OpenChild can succeed only if the destructor of the first
    // window gave the slot back.
    ASSERT_EQ(single.Open(path.c_str(), ModeRead, 1), FileSuccess);
    {
        DataFile window;
        ASSERT_EQ(window.OpenChild(&single, 1, 0), FileSuccess);
    }
    DataFile next;
    EXPECT_EQ(next.OpenChild(&single, 1, 0), FileSuccess);
    // The slot that was used again must now lead to the second window, or that one would stay
    // open.
    single.Close();
    EXPECT_FALSE(next.IsOpen());
}

// One Seek from a known position. A refused Seek leaves the file where it was, so in those cases
// the position afterwards equals from.
struct SeekCase {
    uint32_t from;
    int32_t offset;
    int32_t origin;
    uint32_t status;
    uint32_t position;  // afterwards
};

// The parameter is passed to OpenChild as its last argument for the two kinds of window; the value
// 1 stands for a file opened by name instead.
class SeekTest : public FileTest, public testing::WithParamInterface<int32_t> {};

// Every origin over a file by name, a window through the handle and a memory-backed window, all 40 long.
TEST_P(SeekTest, RangesOfEveryOrigin) {
    // A target from 0 to 40 is accepted, the end included, and one outside gives SeekOutOfRange:
    // from 2, offset -3 leads to -1, and offset 39 leads to 41. A negative offset from the start
    // and an unknown origin give SeekFailed instead.
    const SeekCase cases[] = {
        {5, 0, 0, FileSuccess, 0},   {5, 40, 0, FileSuccess, 40},    {5, 41, 0, SeekOutOfRange, 5},
        {5, -1, 0, SeekFailed, 5},   {2, -3, 1, SeekOutOfRange, 2},  {2, -2, 1, FileSuccess, 0},
        {2, 38, 1, FileSuccess, 40}, {2, 39, 1, SeekOutOfRange, 2},  {5, 0, 2, FileSuccess, 40},
        {5, -40, 2, FileSuccess, 0}, {5, -41, 2, SeekOutOfRange, 5}, {5, 1, 2, SeekOutOfRange, 5},
        {5, 0, 3, SeekFailed, 5},
    };
    const std::string path = Fixture("seek.dat", Counting(100));
    DataFile parent;
    ASSERT_EQ(parent.Open(path.c_str(), ModeRead, 2), FileSuccess);
    DataFile byName;
    DataFile window;
    DataFile* file = &window;
    if (GetParam() == 1) {
        ASSERT_EQ(byName.Open(Fixture("forty.dat", Counting(40)).c_str(), ModeRead, 0), FileSuccess);
        file = &byName;
    } else {
        // The window covers file offsets 30 to 69 of 100, so there are real bytes on both sides. A
        // range check against the file instead of the window would let the refused cases through.
        ASSERT_EQ(parent.Seek(30, 0), FileSuccess);
        ASSERT_EQ(window.OpenChild(&parent, 40, GetParam()), FileSuccess);
    }
    const uint8_t firstByte = GetParam() == 1 ? 0 : 30;
    for (const SeekCase& c : cases) {
        ASSERT_EQ(file->Seek(static_cast<int32_t>(c.from), 0), FileSuccess);
        EXPECT_EQ(file->Seek(c.offset, c.origin), c.status) << c.from << " " << c.offset << " " << c.origin;
        EXPECT_EQ(file->GetPosition(), c.position) << c.from << " " << c.offset << " " << c.origin;
        // Reading a byte shows that the data follows the reported position, also after a refused
        // move. At 40 there is nothing to read.
        if (c.position < 40) {
            EXPECT_EQ(file->ReadByte(), firstByte + c.position);
        }
    }
    EXPECT_EQ(file->SeekToEnd(), FileSuccess);
    EXPECT_TRUE(file->AtEnd());
    file->Seek(10, 0);
    // Skip counts from the current position in both directions: 10 + 5 = 15, then 15 - 15 = 0.
    file->Skip(5);
    EXPECT_EQ(file->GetPosition(), 15u);
    file->Skip(-15);
    EXPECT_EQ(file->GetPosition(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FileKinds, SeekTest, testing::Values(1, 0, MemoryBackedWindow),
                         [](const testing::TestParamInfo<int32_t>& info) {
                             return info.param == 1   ? std::string("ByName")
                                    : info.param == 0 ? std::string("WindowThroughHandle")
                                                      : std::string("MemoryBackedWindow");
                         });

TEST_F(DataFileTest, ARefusedPointerMoveIsSeekFailedAndKeepsThePosition) {
    const std::string path = Fixture("s.dat", Counting(10));
    DataFile file;
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 0), FileSuccess);
    // Moved before the services are replaced, so the first counted Seek is the one to 7. That one
    // differs from where the pointer stands and is therefore not left out.
    file.Seek(3, 0);
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    faults.FailCall(platform::files::FileCall::Seek, 1, platform::files::ErrorInvalidParameter);
    EXPECT_EQ(file.Seek(7, 0), SeekFailed);
    EXPECT_EQ(file.GetPosition(), 3u);
}

// Letter case and the backslash must not matter to FileExists, even where the file system below
// tells upper and lower case apart.
TEST_F(DataFileTest, FileExistsSeesFilesAndDirectoriesInAnyLetterCase) {
    Fixture("Mission.mpk", ToBytes("x"));
    std::filesystem::create_directory(dir.Path() / "SaveGame");
    EXPECT_TRUE(FileExists(dir.File("mission.MPK").c_str()));
    EXPECT_TRUE(FileExists((dir.Path().string() + "\\savegame").c_str()));
    EXPECT_FALSE(FileExists(dir.File("other.mpk").c_str()));
}

}  // namespace

}  // namespace fileio_tests
