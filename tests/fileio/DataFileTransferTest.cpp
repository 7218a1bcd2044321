// DataFile: block, fixed-width, string and line reads, the line count, and every write, on each kind of file.

#include "fileio/DataFile.h"

#include "tests/fileio/FileioTestSupport.h"
#include "tests/support/FaultInjectingFileServices.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace fileio_tests {

using namespace fileio;

namespace {

// The three ways a DataFile gets its bytes. The tests of ReadTest run once for each, with the same
// expected results unless a test says otherwise.
enum class Kind { ByName, WindowThroughHandle, MemoryBackedWindow };

std::string KindName(const testing::TestParamInfo<Kind>& info) {
    switch (info.param) {
        case Kind::ByName:
            return "ByName";
        case Kind::WindowThroughHandle:
            return "WindowThroughHandle";
        case Kind::MemoryBackedWindow:
            return "MemoryBackedWindow";
    }
    return "";
}

// Opens `contents` as the chosen kind of file. Windows sit on a parent whose bytes before and after the
// window are '#', so a read that strays outside the window shows.
class ReadTest : public FileTest, public testing::WithParamInterface<Kind> {
  protected:
    // Returns a member of the fixture, so the reference is good for the whole test. The checks are
    // EXPECT because the fatal ASSERT forms can only be used in functions that return nothing.
    DataFile& OpenContents(const Bytes& contents) {
        if (GetParam() == Kind::ByName) {
            EXPECT_EQ(byName.Open(Fixture("plain.dat", contents).c_str(), ModeRead, 0), FileSuccess);
            return byName;
        }
        // The 300 bytes behind the window are more than the longest read in these tests, so a
        // stray read meets '#' and not the end of the file, which could hide the mistake.
        Bytes padded(7 + contents.size() + 300, '#');
        std::copy(contents.begin(), contents.end(), padded.begin() + 7);
        EXPECT_EQ(parent.Open(Fixture("parent.dat", padded).c_str(), ModeRead, 5), FileSuccess);
        EXPECT_EQ(parent.Seek(7, 0), FileSuccess);
        const int32_t slots = GetParam() == Kind::MemoryBackedWindow ? MemoryBackedWindow : 0;
        EXPECT_EQ(window.OpenChild(&parent, static_cast<uint32_t>(contents.size()), slots), FileSuccess);
        return window;
    }

    DataFile byName;
    // Declared before the window, so it is destroyed after it.
    DataFile parent;
    DataFile window;
};

TEST_P(ReadTest, ReadLineTakesCrLfAndCrAsOneEnding) {
    DataFile& file = OpenContents(ToBytes("abc\r\nde"));
    char line[255];
    // ReadLine returns the length of the line plus one for the terminating zero, so "abc" gives 4.
    // The limit does not count that zero, which is why the buffer has one byte more than the
    // limit.
    EXPECT_EQ(file.ReadLine(line, 254), 4);
    EXPECT_STREQ(line, "abc");
    EXPECT_EQ(file.ReadLine(line, 254), 3);
    EXPECT_STREQ(line, "de");
    EXPECT_TRUE(file.AtEnd());
    // At the end an empty line.
    EXPECT_EQ(file.ReadLine(line, 254), 1);
    EXPECT_STREQ(line, "");
}

TEST_P(ReadTest, ReadLineWithOtherEndings) {
    DataFile& file = OpenContents(ToBytes("one\rtwo\n\r\r\nthree\r"));
    char line[255];
    EXPECT_EQ(file.ReadLine(line, 254), 4);
    EXPECT_STREQ(line, "one");
    EXPECT_EQ(file.ReadLine(line, 254), 5);  // LF alone is no ending and stays in the line
    EXPECT_STREQ(line, "two\n");
    // This is the CR LF behind the CR that ended the line before. The first CR is not followed by
    // an LF, so it is an ending of its own and the pair makes one empty line.
    EXPECT_EQ(file.ReadLine(line, 254), 1);
    EXPECT_EQ(file.ReadLine(line, 254), 6);
    EXPECT_STREQ(line, "three");
    // A CR as the very last byte ends the line without an LF to look for, and no further line
    // follows.
    EXPECT_TRUE(file.AtEnd());
}

TEST_P(ReadTest, ReadLineGivesBackLinesOfEveryShortLength) {
    // Lines of 0 to 9 characters, each of its own letter, so a line copied short, long or from the wrong
    // place shows.
    std::string text;
    for (int length = 0; length < 10; ++length) {
        text += std::string(static_cast<std::size_t>(length), static_cast<char>('a' + length)) + "\r\n";
    }
    DataFile& file = OpenContents(ToBytes(text));
    char line[255];
    for (int length = 0; length < 10; ++length) {
        // Fills the buffer with a visible character, so a missing terminator cannot be covered up
        // by a zero from the round before.
        std::memset(line, '?', sizeof line);
        EXPECT_EQ(file.ReadLine(line, 254), length + 1);
        EXPECT_EQ(std::string(line),
                  std::string(static_cast<std::size_t>(length), static_cast<char>('a' + length)));
    }
    EXPECT_TRUE(file.AtEnd());
}

TEST_P(ReadTest, ALongLineIsCutAndTheByteAfterTheCutIsDropped) {
    std::string text;
    for (int i = 0; i < 300; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    DataFile& file = OpenContents(ToBytes(text + "\r\nnext\r\n"));
    char line[255];
    // The limit of 254 fills the line with the letters at offsets 0 to 253, and the letter at 254
    // is lost. The next call starts at 255 and finds the remaining 45 letters, which gives 46.
    EXPECT_EQ(file.ReadLine(line, 254), 255);
    EXPECT_EQ(std::string(line), text.substr(0, 254));
    EXPECT_EQ(file.ReadLine(line, 254), 46);
    EXPECT_EQ(std::string(line), text.substr(255));
    EXPECT_EQ(file.ReadLine(line, 254), 5);
    EXPECT_STREQ(line, "next");
}

TEST_P(ReadTest, ALineEndingRightAtTheReadLimitIsStillOneEnding) {
    DataFile& file = OpenContents(ToBytes("abcd\r\nef\r\n"));
    char line[6];
    EXPECT_EQ(file.ReadLine(line, 5), 5);  // the CR is the fifth byte read; its LF lies beyond
    EXPECT_STREQ(line, "abcd");
    // If the LF had been left behind, it would start this line and the result would be 4 instead
    // of 3.
    EXPECT_EQ(file.ReadLine(line, 5), 3);
    EXPECT_STREQ(line, "ef");
    EXPECT_TRUE(file.AtEnd());
}

TEST_P(ReadTest, ALastLineWithoutEndingLeavesThePositionPastTheEnd) {
    DataFile& file = OpenContents(ToBytes("xy"));
    char line[16];
    EXPECT_EQ(file.ReadLine(line, 15), 3);
    EXPECT_STREQ(line, "xy");
    // The position moves by the two letters and by one more for the ending that is not there. It
    // can therefore exceed the length, and a test for the end must not ask for equality.
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_TRUE(file.AtEnd());
}

// Unlike ReadLine this form loses no byte at a cut: "cdef" is followed by "gh" in the next call.
// The result again counts the terminating zero, and here also the LF, so "ab" with its LF gives 4.
TEST_P(ReadTest, ReadLineLFKeepsTheLFAndContinuesAfterACut) {
    DataFile& file = OpenContents(ToBytes("ab\ncdefgh\nij"));
    char line[5];
    EXPECT_EQ(file.ReadLineLF(line, 4), 4);
    EXPECT_STREQ(line, "ab\n");
    EXPECT_EQ(file.ReadLineLF(line, 4), 5);  // no LF within 4 bytes: stored as far as it goes
    EXPECT_STREQ(line, "cdef");
    EXPECT_EQ(file.ReadLineLF(line, 4), 4);
    EXPECT_STREQ(line, "gh\n");
    EXPECT_EQ(file.ReadLineLF(line, 4), 3);
    EXPECT_STREQ(line, "ij");
    EXPECT_EQ(file.ReadLineLF(line, 4), 1);
    EXPECT_STREQ(line, "");
}

TEST_P(ReadTest, FixedWidthReadsAreLittleEndianAndShortOnesReadZeros) {
    DataFile& file = OpenContents(Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99});
    EXPECT_EQ(file.ReadByte(), 0x11);
    EXPECT_EQ(file.ReadWord(), 0x3322);
    EXPECT_EQ(file.ReadDword(), 0x77665544u);
    // The first three reads took 1 + 2 + 4 = 7 of the nine bytes. The last two, 0x88 and 0x99,
    // become the low half and the missing high half is zero. The position goes to 7 + 4 = 11, past
    // the length of 9.
    EXPECT_EQ(file.ReadDword(), 0x00009988u);  // two bytes were left
    EXPECT_EQ(file.GetPosition(), 11u);        // advanced by the width all the same
    EXPECT_EQ(file.ReadWord(), 0);
}

TEST_P(ReadTest, ReadStringStopsAfterTheZeroAndRespectsTheCapacity) {
    // The explicit length of 16 keeps the zeros inside the text; without it the string would end
    // after "hello".
    DataFile& file = OpenContents(ToBytes(std::string("hello\0world\0tail", 16)));
    char small[4] = {'x', 'x', 'x', 'x'};
    char guard[4] = {'g', 'g', 'g', 'g'};
    // The capacity includes the terminating zero, so 4 leaves room for three letters. The result
    // counts the stored letters without the zero, unlike that of ReadLine.
    EXPECT_EQ(file.ReadString(small, 4), 3);
    EXPECT_STREQ(small, "hel");
    EXPECT_EQ(file.GetPosition(), 6u);  // the rest of the string was read and dropped
    char big[16];
    EXPECT_EQ(file.ReadString(big, 16), 5);
    EXPECT_STREQ(big, "world");
    EXPECT_EQ(file.ReadString(big, 16), 4);  // the end of the data ends the string
    EXPECT_STREQ(big, "tail");
    EXPECT_EQ(std::string(guard, 4), "gggg");
}

TEST_P(ReadTest, BlockReadsAndReadAt) {
    DataFile& file = OpenContents(ToBytes("0123456789"));
    char bytes[16] = {};
    EXPECT_EQ(file.Read(bytes, 4), 4);
    EXPECT_EQ(std::string(bytes, 4), "0123");
    EXPECT_EQ(file.Read(bytes, 16), 6);
    EXPECT_EQ(file.Read(bytes, 16), 0);
    EXPECT_EQ(file.ReadAt(3, bytes, 2), 2);
    EXPECT_EQ(std::string(bytes, 2), "34");
    // The read before moved the handle's pointer on to 5, so the second one has to go back to 3
    // first.
    EXPECT_EQ(file.ReadAt(3, bytes, 2), 2);  // again at the same offset: the same bytes
    EXPECT_EQ(std::string(bytes, 2), "34");
    // ReadAt leaves the position at the offset it was given and does not advance it by what it
    // read. A Read that follows should not be expected to continue behind the block. The
    // memory-backed kind is not held to this here.
    if (GetParam() != Kind::MemoryBackedWindow) {
        EXPECT_EQ(file.GetPosition(), 3u);
    }
    // A negative count reads nothing and must not turn into a huge unsigned length.
    EXPECT_EQ(file.Read(bytes, -1), 0);
}

// ReadExactly tells all bytes from fewer: the data ending first is SeekOutOfRange, with the position moved
// by what came.
TEST_P(ReadTest, ReadExactlyReportsWhetherEveryByteCame) {
    DataFile& file = OpenContents(ToBytes("0123456789"));
    char bytes[16] = {};
    EXPECT_EQ(file.ReadExactly(bytes, 4), FileSuccess);
    EXPECT_EQ(std::string(bytes, 4), "0123");
    EXPECT_EQ(file.GetPosition(), 4u);
    // Asking for no bytes succeeds.
    EXPECT_EQ(file.ReadExactly(bytes, 0), FileSuccess);
    // Only six of the seven bytes are left. They are still delivered, so the buffer has changed
    // although the status is not FileSuccess.
    EXPECT_EQ(file.ReadExactly(bytes, 7), SeekOutOfRange);
    EXPECT_EQ(std::string(bytes, 6), "456789");
    EXPECT_EQ(file.GetPosition(), 10u);
}

TEST_P(ReadTest, CountLinesCountsEveryLFAndRestoresThePosition) {
    DataFile& file = OpenContents(ToBytes("a\nb\r\n\nc"));
    // Position 2 lies behind the first LF. Counting from here would give 2, so the result of 3
    // shows that the count starts at the beginning of the file. The last line has no LF and is not
    // counted.
    file.Seek(2, 0);
    EXPECT_EQ(file.CountLines(), 3);
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(file.ReadByte(), 'b');
}

INSTANTIATE_TEST_SUITE_P(FileKinds, ReadTest,
                         testing::Values(Kind::ByName, Kind::WindowThroughHandle, Kind::MemoryBackedWindow),
                         KindName);

class InPlaceLineTest : public FileTest {};

// The in-place line read of a memory-backed window against ReadLine of a second window on the same bytes:
// random texts of CR, LF, NUL and letters (long lines too), read with limits round the line lengths until
// both have gone past the end; every step gives the same result, the same bytes and the same position.
TEST_F(InPlaceLineTest, AMemoryBackedWindowGivesReadLinesLinesWithoutCopying) {
    std::mt19937 random(12);
    // The zero byte is in the set because a line may contain it. Lines are therefore compared by
    // their length and not as zero-terminated strings.
    const char alphabet[] = {'\r', '\n', '\0', 'a', 'b', 'c', 'd', 'e'};
    const int32_t limits[] = {0, 1, 2, 3, 5, 11, 40, 254};
    for (int text = 0; text < 300; ++text) {
        Bytes contents(random() % 600);
        const bool longRuns = text % 3 == 0;
        for (uint8_t& byte : contents) {
            // In every third text about 49 of 50 bytes are 'x', which gives lines longer than the
            // smaller limits and often longer than 254. The other texts are dense with endings and
            // give very short lines.
            byte = static_cast<uint8_t>(longRuns && random() % 50 != 0 ? 'x' : alphabet[random() % 8]);
        }
        DataFile parent;
        // The two '#' behind the contents belong to the parent only, so a look at the next byte
        // that goes past the window would show.
        ASSERT_EQ(parent.Open(Fixture("lines.dat", Concat(contents, ToBytes("##"))).c_str(), ModeRead, 5),
                  FileSuccess);
        DataFile copied;
        DataFile inPlace;
        ASSERT_EQ(copied.OpenChild(&parent, static_cast<uint32_t>(contents.size()), MemoryBackedWindow),
                  FileSuccess);
        ASSERT_EQ(parent.Seek(0, 0), FileSuccess);
        ASSERT_EQ(inPlace.OpenChild(&parent, static_cast<uint32_t>(contents.size()), MemoryBackedWindow),
                  FileSuccess);
        char buffer[255];
        // A last line without an ending leaves the position at the size plus one, so the loop goes
        // on until reads have also been made from there. It ends only because reads at the end
        // still move the position.
        while (copied.GetPosition() <= contents.size() + 1) {
            const int32_t limit = limits[random() % 8];
            std::string_view line;
            const int32_t expected = copied.ReadLine(buffer, limit);
            ASSERT_EQ(inPlace.ReadLineInPlace(line, limit), expected) << "text " << text;
            // The result counts the terminating zero that ReadLine stores, so the text itself is
            // one shorter. The in-place line has to match that length without having a zero behind
            // it.
            ASSERT_EQ(line, std::string_view(buffer, static_cast<std::size_t>(expected - 1)))
                << "text " << text;
            ASSERT_EQ(inPlace.GetPosition(), copied.GetPosition()) << "text " << text;
        }
    }
}

// ReadLineInPlace needs the bytes in memory, so a file read through the handle gives 0 and changes
// neither the line nor the position. A line that was read gives at least 1, so a caller can tell
// the cases apart and fall back to ReadLine.
TEST_F(InPlaceLineTest, AFileReadThroughTheHandleReadsNothingInPlace) {
    DataFile parent;
    ASSERT_EQ(parent.Open(Fixture("lines.dat", ToBytes("ab\r\ncd\r\n")).c_str(), ModeRead, 5), FileSuccess);
    DataFile window;
    ASSERT_EQ(window.OpenChild(&parent, 8, 0), FileSuccess);
    for (DataFile* file : {&parent, &window}) {
        std::string_view line = "unchanged";
        EXPECT_EQ(file->ReadLineInPlace(line, 254), 0);
        EXPECT_EQ(line, "unchanged");
        EXPECT_EQ(file->GetPosition(), 0u);
    }
}

// Transfers that cannot be done: writes on windows, transfers on a closed file and a read that
// fails.
class ClosedFileTest : public FileTest {};

TEST_F(ClosedFileTest, WritesOnEitherKindOfWindowAreRefusedWithWrongFileMode) {
    const std::string path = Fixture("parent.dat", ToBytes("abcdef"));
    for (int32_t slots : {0, MemoryBackedWindow}) {
        DataFile parent;
        ASSERT_EQ(parent.Open(path.c_str(), ModeRead, 1), FileSuccess);
        DataFile window;
        ASSERT_EQ(window.OpenChild(&parent, 6, slots), FileSuccess);
        struct Refusal {
            const char* what;
            int32_t result;
            int32_t expected;
        };
        // The calls run in the order written while the array is filled. The forms refuse
        // differently: the block writes return a count of 0, the fixed-width ones the status
        // itself, and the string and line writes -1.
        const Refusal refusals[] = {
            {"Write", window.Write("x", 1), 0},
            {"WriteAt", window.WriteAt(0, "x", 1), 0},
            {"WriteByte", static_cast<int32_t>(window.WriteByte(1)), static_cast<int32_t>(WrongFileMode)},
            {"WriteWord", static_cast<int32_t>(window.WriteWord(1)), static_cast<int32_t>(WrongFileMode)},
            {"WriteDword", static_cast<int32_t>(window.WriteDword(1)), static_cast<int32_t>(WrongFileMode)},
            {"WriteString", window.WriteString("x"), -1},
            {"WriteLine", window.WriteLine("x"), -1},
        };
        for (const Refusal& refusal : refusals) {
            EXPECT_EQ(refusal.result, refusal.expected) << refusal.what;
        }
        // Shows that the status is also stored, which is the only way to learn the reason from the
        // forms that return a count or -1.
        LastFileError = 0;
        window.WriteByte(1);
        EXPECT_EQ(LastFileError, WrongFileMode);
    }
    EXPECT_EQ(ReadFileBytes(path), ToBytes("abcdef"));
}

TEST_F(ClosedFileTest, TransfersOnAClosedFileStoreFileNotOpen) {
    DataFile file;
    char bytes[8];
    LastFileError = 0;
    EXPECT_EQ(file.Read(bytes, 8), 0);
    EXPECT_EQ(LastFileError, FileNotOpen);
    LastFileError = 0;
    // A closed file gives 0, while an open one at its end gives 1 for an empty line.
    EXPECT_EQ(file.ReadLine(bytes, 7), 0);
    EXPECT_EQ(LastFileError, FileNotOpen);
    LastFileError = 0;
    EXPECT_EQ(file.ReadDword(), 0u);
    // On an open file a short ReadDword still advances by four; on a closed one the position
    // stays.
    EXPECT_EQ(file.GetPosition(), 0u);
    EXPECT_EQ(LastFileError, FileNotOpen);
    LastFileError = 0;
    EXPECT_EQ(file.WriteLine("x"), -1);
    EXPECT_EQ(LastFileError, FileNotOpen);
    EXPECT_EQ(file.WriteDword(5), FileNotOpen);
    EXPECT_EQ(file.Write("x", 1), 0);
    LastFileError = 0;
    EXPECT_EQ(file.ReadExactly(bytes, 8), FileNotOpen);
    EXPECT_EQ(LastFileError, FileNotOpen);
}

TEST_F(ClosedFileTest, ReadExactlyReportsAFailedReadWithItsCode) {
    DataFile file;
    ASSERT_EQ(file.Open(Fixture("plain.dat", ToBytes("0123456789")).c_str(), ModeRead, 0), FileSuccess);
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    char bytes[10] = {};
    // Makes the first Read fail; later ones go through.
    faults.FailCall(platform::files::FileCall::Read, 1, platform::files::ErrorIoDevice);
    LastFileError = 0;
    EXPECT_EQ(file.ReadExactly(bytes, 4), platform::files::ErrorIoDevice);
    EXPECT_EQ(LastFileError, platform::files::ErrorIoDevice);
    EXPECT_EQ(file.GetPosition(), 0u);
    // Starts again from a known place before the read is repeated.
    ASSERT_EQ(file.Seek(0, 0), FileSuccess);
    EXPECT_EQ(file.ReadExactly(bytes, 10), FileSuccess);
    EXPECT_EQ(std::string(bytes, 10), "0123456789");
    // One call for the failed read and one for all ten bytes: ReadExactly neither retries after a
    // failure nor splits the block.
    EXPECT_EQ(faults.CallCount(platform::files::FileCall::Read), 2);
}

// Starts each test on a new, empty file open for writing. The tests close it themselves before
// they compare its bytes on disk.
class WriteTest : public FileTest {
  protected:
    void SetUp() override {
        path = dir.File("out.dat");
        ASSERT_EQ(file.Create(path.c_str()), FileSuccess);
    }

    std::string path;
    DataFile file;
};

TEST_F(WriteTest, EveryWriteFormLandsItsBytes) {
    // The result is the length of the text alone, although three bytes are written with the CR and
    // LF.
    EXPECT_EQ(file.WriteLine("x"), 1);
    EXPECT_EQ(file.WriteByte(0xAB), FileSuccess);
    EXPECT_EQ(file.WriteWord(0x1234), FileSuccess);
    EXPECT_EQ(file.WriteDword(0xDEADBEEF), FileSuccess);
    EXPECT_EQ(file.WriteString("hi"), 2);
    EXPECT_EQ(file.WriteString(""), 0);
    EXPECT_EQ(file.Write("!!", 2), 2);
    // The sum of all forms: 3 for the line, 1, 2 and 4 for the fixed widths, 2 for "hi", 0 for the
    // empty string and 2 for the block.
    EXPECT_EQ(file.GetPosition(), 14u);
    EXPECT_EQ(file.WriteAt(3, "Z", 1), 1);
    // WriteAt leaves the position at its offset, while the handle's pointer has gone on to 4. The
    // second WriteAt must not take the equal position as a reason to skip its move.
    EXPECT_EQ(file.GetPosition(), 3u);
    EXPECT_EQ(file.WriteAt(3, "Y", 1), 1);  // the same offset again: the same byte, not the next
    file.Close();
    EXPECT_EQ(ReadFileBytes(path),
              (Bytes{'x', 13, 10, 'Y', 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 'h', 'i', '!', '!'}));
}

TEST_F(WriteTest, WriteAtBeyondTheEndWritesNothing) {
    file.Write("abc", 3);
    LastFileError = 0;
    // The file is 3 long, so offset 10 is refused before anything is written, and no gap is filled
    // in between.
    EXPECT_EQ(file.WriteAt(10, "z", 1), 0);
    EXPECT_EQ(LastFileError, SeekOutOfRange);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), ToBytes("abc"));
}

TEST_F(WriteTest, AFailedWriteReportsTheServicesCode) {
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    faults.FailCall(platform::files::FileCall::Write, 1, platform::files::ErrorDiskFull);
    LastFileError = 0;
    EXPECT_EQ(file.Write("abc", 3), 0);
    EXPECT_EQ(LastFileError, platform::files::ErrorDiskFull);
    EXPECT_EQ(file.GetPosition(), 0u);

    // Write calls are numbered through the whole test. This second one lands only two of four
    // bytes, and Write returns that count, so a caller has to compare it with what was asked.
    faults.ShortWrite(2, 2, platform::files::ErrorDiskFull);
    EXPECT_EQ(file.Write("abcd", 4), 2);
    EXPECT_EQ(file.GetPosition(), 2u);

    // Without an error code the services report success but fewer bytes, which DataFile turns into
    // its own status ShortWrite. The low byte 0x01 comes first and is the one that lands.
    faults.ShortWrite(3, 1);
    LastFileError = 0;
    EXPECT_EQ(file.WriteDword(0x04030201), ShortWrite);
    EXPECT_EQ(file.GetPosition(), 3u);  // by what was written, so it still equals the pointer

    faults.FailCall(platform::files::FileCall::Write, 4, platform::files::ErrorDiskFull);
    LastFileError = 0;
    EXPECT_EQ(file.WriteLine("line"), -1);
    EXPECT_EQ(LastFileError, platform::files::ErrorDiskFull);

    // A string cut short gives -1 and not the number of bytes that landed, yet its first letter is
    // in the file.
    faults.ShortWrite(5, 1);
    LastFileError = 0;
    EXPECT_EQ(file.WriteString("text"), -1);
    EXPECT_EQ(LastFileError, ShortWrite);

    file.Close();
    // What the five calls left: nothing, "ab", 0x01, nothing and 't'.
    EXPECT_EQ(ReadFileBytes(path), (Bytes{'a', 'b', 0x01, 't'}));
}

TEST_F(WriteTest, ALineIsOneWriteWithItsEnding) {
    platform::files::FaultInjectingFileServices faults;
    platform::files::ScopedFileServices installed(faults);
    // The text and its CR LF go out in a single call, so a call that fails as a whole cannot leave
    // a line without its ending. The 7 again leaves the ending out.
    EXPECT_EQ(file.WriteLine("[Block]"), 7);
    EXPECT_EQ(file.WriteString("key=1"), 5);
    EXPECT_EQ(faults.CallCount(platform::files::FileCall::Write), 2);
}

}  // namespace

}  // namespace fileio_tests
