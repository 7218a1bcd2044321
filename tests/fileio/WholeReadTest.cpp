// A file read whole as it is opened (DataFile::SetWholeReadLimit) against the same file read through its
// handle: random bytes and random operations on the file, its windows and their windows must give the same
// results, bytes, positions and LastFileError, and so must containers opened as PacketedFile. Beside it what
// the whole read is for (one read, no pointer move) and the ways back to the plain reads: no memory, a
// failing read, a file too large or empty. The seeds are fixed, so every run sees the same cases.

#include "fileio/Allocation.h"
#include "fileio/PacketedFile.h"
#include "tests/fileio/FileioTestSupport.h"
#include "tests/support/FaultInjectingFileServices.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fileio_tests {

using namespace fileio;

namespace {

constexpr uint32_t Limit = 1 << 20;

// What one operation left behind, written out so that two runs can be compared as texts.
std::string Outcome(DataFile& file, const std::string& result) {
    return result + " @" + std::to_string(file.GetPosition()) + " len " + std::to_string(file.GetLength()) +
           " err " + std::to_string(LastFileError);
}

std::string BytesText(const void* bytes, int32_t count) {
    return count > 0 ? std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(count)) : "";
}

// One random operation on `file` (the names say which); the same random numbers give the same operation.
std::string RandomOperation(std::mt19937& random, DataFile& file) {
    const uint32_t length = file.GetLength();
    const auto offset = static_cast<int32_t>(random() % (length + 8)) - 3;
    char buffer[300] = {};
    switch (random() % 12) {
        case 0:
            return Outcome(file,
                           "seek " + std::to_string(file.Seek(offset, static_cast<int32_t>(random() % 4))));
        case 1: {
            const int32_t got = file.Read(buffer, static_cast<int32_t>(random() % 40));
            return Outcome(file, "read " + BytesText(buffer, got));
        }
        case 2: {
            const int32_t got = file.ReadAt(offset, buffer, static_cast<int32_t>(random() % 40));
            return Outcome(file, "readat " + BytesText(buffer, got));
        }
        case 3: {
            const uint32_t status = file.ReadExactly(buffer, static_cast<int32_t>(random() % 20));
            return Outcome(file, "exactly " + std::to_string(status) + " " + BytesText(buffer, 20));
        }
        case 4: {
            const int32_t stored = file.ReadLine(buffer, static_cast<int32_t>(random() % 260));
            return Outcome(file, "line " + std::to_string(stored) + " " + std::string(buffer));
        }
        case 5: {
            const int32_t stored = file.ReadLineLF(buffer, static_cast<int32_t>(random() % 30));
            return Outcome(file, "lineLF " + std::to_string(stored) + " " + std::string(buffer));
        }
        case 6: {
            const int32_t stored = file.ReadString(buffer, static_cast<int32_t>(random() % 12));
            return Outcome(file, "string " + std::to_string(stored) + " " + std::string(buffer));
        }
        case 7:
            return Outcome(file, "dword " + std::to_string(file.ReadDword()) + " word " +
                                     std::to_string(file.ReadWord()) + " byte " +
                                     std::to_string(file.ReadByte()));
        case 8:
            return Outcome(file, "lines " + std::to_string(file.CountLines()));
        case 9:
            file.Skip(offset);
            return Outcome(file, "skip");
        case 10:
            return Outcome(file,
                           "end " + std::to_string(file.AtEnd()) + " " + std::to_string(file.SeekToEnd()));
        default:
            return Outcome(file, "write " + std::to_string(file.Write("x", 1)));
    }
}

// Random operations on a file and on windows opened at random places of it and of one another, in turns,
// as the readers of a container move between a file and its windows.
std::vector<std::string> Exercise(DataFile& file, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::string> seen;
    std::vector<std::unique_ptr<DataFile>> windows;
    for (int step = 0; step < 120; ++step) {
        const unsigned pick = random() % 10;
        if (pick == 0 && windows.size() < 4) {
            DataFile& parent = windows.empty() || random() % 2 == 0 ? file : *windows.back();
            auto window = std::make_unique<DataFile>();
            const uint32_t room = parent.GetLength() - std::min(parent.GetLength(), parent.GetPosition());
            const uint32_t status =
                window->OpenChild(&parent, random() % (room + 3), random() % 2 == 0 ? MemoryBackedWindow : 2);
            seen.push_back(Outcome(*window, "window " + std::to_string(status)));
            windows.push_back(std::move(window));
            continue;
        }
        DataFile& target = pick < 5 || windows.empty() ? file : *windows[random() % windows.size()];
        seen.push_back(RandomOperation(random, target));
    }
    // The last opened first: a window that failed to open may still refer to its parent until closed.
    while (!windows.empty()) {
        windows.pop_back();
    }
    return seen;
}

std::string RandomBytes(std::mt19937& random) {
    static const char Alphabet[] = "ab\r\n\r\n\0xy[]=";
    std::string bytes(1 + random() % 700, '\0');
    for (char& c : bytes) {
        c = Alphabet[random() % (sizeof Alphabet - 1)];
    }
    return bytes;
}

class WholeReadTest : public FileTest {};

TEST_F(WholeReadTest, AFileReadWholeAnswersEveryReadAsTheHandleDoes) {
    std::mt19937 random(20261230);
    for (int c = 0; c < 300; ++c) {
        const std::string bytes = RandomBytes(random);
        const std::string path = Fixture("case.dat", ToBytes(bytes));
        const uint32_t seed = random();
        std::vector<std::string> seen[2];
        for (int whole = 0; whole < 2; ++whole) {
            DataFile file;
            file.SetWholeReadLimit(whole == 1 ? Limit : 0);
            ASSERT_EQ(file.Open(path.c_str(), ModeRead, 8), FileSuccess);
            ASSERT_EQ(file.IsReadWhole(), whole == 1);
            LastFileError = 0;
            seen[whole] = Exercise(file, seed);
        }
        ASSERT_EQ(seen[0].size(), seen[1].size());
        for (std::size_t i = 0; i < seen[0].size(); ++i) {
            ASSERT_EQ(seen[1][i], seen[0][i]) << "case " << c << ", step " << i;
        }
    }
}

// What a reader of a container sees: the open's status and, packet by packet, SeekPacket's status, the
// sizes and the bytes read through both kinds of window and by ReadPacket.
std::vector<std::string> ContainerView(const std::string& path, uint32_t limit, bool* readWhole = nullptr) {
    std::vector<std::string> seen;
    PacketedFile file;
    file.SetWholeReadLimit(limit);
    LastFileError = 0;
    const uint32_t status = file.Open(path.c_str(), ModeRead, 50);
    if (readWhole != nullptr) {
        *readWhole = file.IsReadWhole();
    }
    seen.push_back(
        Outcome(file, "open " + std::to_string(status) + " count " + std::to_string(file.GetPacketCount())));
    for (int32_t index = -1; index <= file.GetPacketCount(); ++index) {
        const uint32_t seek = file.SeekPacket(index);
        seen.push_back(Outcome(file, "packet " + std::to_string(index) + " " + std::to_string(seek) +
                                         " size " + std::to_string(file.GetPacketSize()) + " type " +
                                         std::to_string(file.GetPacketType())));
        for (const int32_t slots : {MemoryBackedWindow, 2}) {
            file.SeekPacket(index);
            DataFile window;
            const uint32_t opened = window.OpenChild(&file, file.GetPacketSize(), slots);
            std::string bytes(file.GetPacketSize(), '\0');
            const int32_t got = window.Read(bytes.data(), static_cast<int32_t>(bytes.size()));
            seen.push_back(Outcome(window, std::to_string(opened) + " " + BytesText(bytes.data(), got)));
        }
        std::string stored(64, '\0');
        const int32_t got = file.ReadPacket(index, stored.data(), static_cast<uint32_t>(stored.size()));
        seen.push_back(Outcome(file, "stored " + BytesText(stored.data(), got)));
    }
    seen.push_back(Outcome(file, "checksum " + std::to_string(file.Checksum())));
    return seen;
}

// Containers whole and damaged: finished, unfinished, a wrong check word, a table past the end, a packet
// past the end, types that cannot be read, a file too short for a table, and no container at all.
std::vector<Bytes> Containers() {
    const Bytes helloAbc = {0x6F, 0x03, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00,
                            0x15, 0x00, 0x00, 0x00, 0x68, 0x65, 0x6C, 0x6C, 0x6F, 0x61, 0x62, 0x63};
    std::vector<Bytes> containers = {helloAbc};
    Bytes marked = helloAbc;
    marked[0] = 0xCE, marked[1] = 0xFA, marked[2] = 0xED, marked[3] = 0xFE;
    containers.push_back(marked);
    Bytes wrongSum = helloAbc;
    wrongSum[0] ^= 1;
    containers.push_back(wrongSum);
    containers.push_back(Concat(Dwords({PacketFileMark, 0x100, 0x10}), ToBytes("abcd")));
    containers.push_back(Concat(Dwords({PacketFileMark, 0x10, 0x10, 0x400}), ToBytes("abcd")));
    containers.push_back(Concat(Dwords({PacketFileMark, 0x10, 0x20000010, 0xE0000014}), ToBytes("abcd")));
    containers.push_back(Dwords({PacketFileMark, 0x4}));
    containers.push_back(ToBytes("KELini \r\n[General]\r\n"));
    return containers;
}

TEST_F(WholeReadTest, ContainersReadWholeGiveWhatTheirReadsThroughTheHandleGive) {
    const std::vector<Bytes> containers = Containers();
    for (std::size_t c = 0; c < containers.size(); ++c) {
        const std::string path = Fixture("case.mpk", containers[c]);
        bool readWhole = false;
        const std::vector<std::string> whole = ContainerView(path, Limit, &readWhole);
        EXPECT_TRUE(readWhole) << "container " << c;
        EXPECT_EQ(whole, ContainerView(path, 0)) << "container " << c;
    }
}

TEST_F(WholeReadTest, OpeningAndReadingAContainerReadWholeIsOneReadAndNoPointerMove) {
    const std::string path = Fixture("one.mpk", Containers()[0]);
    platform::files::FaultInjectingFileServices counting;
    platform::files::ScopedFileServices installed(counting);
    const std::vector<std::string> seen = ContainerView(path, Limit);
    EXPECT_EQ(counting.CallCount(platform::files::FileCall::Open), 1);
    EXPECT_EQ(counting.CallCount(platform::files::FileCall::Read), 1);
    EXPECT_EQ(counting.CallCount(platform::files::FileCall::Seek), 0);
    EXPECT_EQ(counting.CallCount(platform::files::FileCall::Size), 1);
    EXPECT_EQ(counting.CallCount(platform::files::FileCall::Close), 1);
}

TEST_F(WholeReadTest, WithoutMemoryOrAfterAFailedReadTheFileIsReadThroughTheHandle) {
    for (const Bytes& container : Containers()) {
        const std::string path = Fixture("case.mpk", container);
        const std::vector<std::string> plain = ContainerView(path, 0);
        {
            // The name, the children and then the bytes: the third allocation of the open.
            ScopedAllocationFailure noBytes(3);
            bool readWhole = true;
            EXPECT_EQ(ContainerView(path, Limit, &readWhole), plain);
            EXPECT_FALSE(readWhole);
        }
        {
            platform::files::FaultInjectingFileServices faults;
            platform::files::ScopedFileServices installed(faults);
            faults.FailCall(platform::files::FileCall::Read, 1, platform::files::ErrorIoDevice);
            bool readWhole = true;
            std::vector<std::string> afterFailure = ContainerView(path, Limit, &readWhole);
            EXPECT_FALSE(readWhole);
            EXPECT_EQ(faults.FaultsHit(), 1);
            // The failed read leaves its code behind in the services; every result after it is the plain one.
            EXPECT_EQ(afterFailure, plain);
        }
    }
}

TEST_F(WholeReadTest, OnlyFilesOfOneByteToTheLimitAreReadWhole) {
    struct Case {
        std::size_t length;
        uint32_t limit;
        bool whole;
    };
    const Case cases[] = {
        {0, Limit, false}, {1, Limit, true}, {100, 100, true}, {101, 100, false}, {5, 0, false}};
    for (const Case& c : cases) {
        const std::string path = Fixture("sized.dat", Bytes(c.length, 'x'));
        DataFile file;
        file.SetWholeReadLimit(c.limit);
        ASSERT_EQ(file.Open(path.c_str(), ModeRead, 0), FileSuccess);
        EXPECT_EQ(file.IsReadWhole(), c.whole) << c.length << " bytes, limit " << c.limit;
        file.Close();
        // Not in other modes: a file that may be written is never held in memory.
        ASSERT_EQ(file.Open(path.c_str(), ModeUpdate, 0), FileSuccess);
        EXPECT_FALSE(file.IsReadWhole());
    }
}

// The POSIX services, except that the first read brings only half the bytes asked for (a file that
// shrinks while it is opened) and, when told, every pointer move fails.
class HalfFirstRead : public platform::files::FileServices {
  public:
    explicit HalfFirstRead(bool movesFail) : movesFail_(movesFail) {}

    platform::files::FileHandle CreateFile(std::string_view path, platform::files::FileAccess access,
                                           platform::files::FileDisposition disposition) override {
        return inner_.CreateFile(path, access, disposition);
    }
    bool ReadFile(platform::files::FileHandle handle, void* buffer, uint32_t count, uint32_t* got) override {
        const uint32_t asked = reads_++ == 0 ? count / 2 : count;
        return inner_.ReadFile(handle, buffer, asked, got);
    }
    bool WriteFile(platform::files::FileHandle handle, const void* buffer, uint32_t count,
                   uint32_t* written) override {
        return inner_.WriteFile(handle, buffer, count, written);
    }
    uint32_t SetFilePointer(platform::files::FileHandle handle, int32_t distance,
                            platform::files::MoveMethod method) override {
        if (movesFail_) {
            error_ = platform::files::ErrorIoDevice;
            return platform::files::InvalidSetFilePointer;
        }
        return inner_.SetFilePointer(handle, distance, method);
    }
    uint32_t GetFileSize(platform::files::FileHandle handle) override { return inner_.GetFileSize(handle); }
    bool CloseHandle(platform::files::FileHandle handle) override { return inner_.CloseHandle(handle); }
    uint32_t GetLastError() override { return error_ != 0 ? error_ : inner_.GetLastError(); }
    uint32_t GetFileAttributes(std::string_view path) override { return inner_.GetFileAttributes(path); }
    bool CopyFile(std::string_view from, std::string_view to) override { return inner_.CopyFile(from, to); }
    bool DeleteFile(std::string_view path) override { return inner_.DeleteFile(path); }
    bool FlushFileBuffers(platform::files::FileHandle handle) override {
        return inner_.FlushFileBuffers(handle);
    }
    std::unique_ptr<platform::files::PendingReplacement> BeginReplacement(
        std::string_view target, platform::files::FileHandle held,
        platform::files::FileAccess access) override {
        return inner_.BeginReplacement(target, held, access);
    }
    bool CommitReplacement(platform::files::PendingReplacement& replacement) override {
        return inner_.CommitReplacement(replacement);
    }
    bool EndReplacement(platform::files::PendingReplacement& replacement) override {
        return inner_.EndReplacement(replacement);
    }

  private:
    platform::files::FileServices& inner_ = platform::files::DefaultFileServices();
    bool movesFail_;
    int reads_ = 0;
    uint32_t error_ = 0;
};

TEST_F(WholeReadTest, AShortWholeReadGoesBackToTheStartOrFailsTheOpen) {
    const std::string path = Fixture("hello.mpk", Containers()[0]);
    const std::vector<std::string> plain = ContainerView(path, 0);
    {
        HalfFirstRead shrinking(false);
        platform::files::ScopedFileServices installed(shrinking);
        bool readWhole = true;
        EXPECT_EQ(ContainerView(path, Limit, &readWhole), plain);
        EXPECT_FALSE(readWhole);
    }
    // Reading on from the middle of the file would give wrong bytes: the open fails with the move's code.
    HalfFirstRead stuck(true);
    platform::files::ScopedFileServices installed(stuck);
    PacketedFile file;
    file.SetWholeReadLimit(Limit);
    EXPECT_EQ(file.Open(path.c_str(), ModeRead, 50), platform::files::ErrorIoDevice);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetName(), nullptr);
    EXPECT_EQ(LastFileError, platform::files::ErrorIoDevice);
}

TEST_F(WholeReadTest, AWriteOnAFileReadWholeGoesThroughTheHandleAtItsPosition) {
    // A file in ModeRead has no write access, so the write fails as it always did; the reads after it go
    // through the handle from the same position.
    const std::string path = Fixture("text.dat", ToBytes("first\r\nsecond\r\n"));
    DataFile file;
    file.SetWholeReadLimit(Limit);
    ASSERT_EQ(file.Open(path.c_str(), ModeRead, 0), FileSuccess);
    ASSERT_TRUE(file.IsReadWhole());
    ASSERT_EQ(file.Seek(7, 0), FileSuccess);
    EXPECT_EQ(file.Write("x", 1), 0);
    EXPECT_EQ(LastFileError, platform::files::ErrorAccessDenied);
    EXPECT_FALSE(file.IsReadWhole());
    char line[16];
    EXPECT_EQ(file.ReadLine(line, 15), 7);
    EXPECT_STREQ(line, "second");
    EXPECT_EQ(ReadFileText(path), "first\r\nsecond\r\n");
}

}  // namespace

}  // namespace fileio_tests
