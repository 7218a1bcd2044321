// Fuzz target of the container reader: the input as a container opened by name in mode 1 and in mode 5, and
// as a window of a parent file. Every packet is positioned on, read whole with ReadPacket and read again
// through a memory-backed window and a window on the container's handle; the three must give the same
// bytes. Then the current packet is walked back and forth. A container that opened in mode 5 has its table
// and checksum finished by Close, so it must open in mode 1 afterwards with the same packet count.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fileio/DataFile.h"
#include "fileio/FileStatus.h"
#include "fileio/PacketedFile.h"
#include "fuzz/ScratchFile.h"

namespace fuzz {

namespace {

using fuzz::Require;

// The window's bytes, read in two parts so that the window's own end is also tested.
std::vector<uint8_t> ReadWindow(fileio::DataFile& window, uint32_t length) {
    std::vector<uint8_t> bytes(length + 1u);
    const int32_t head = window.Read(bytes.data(), static_cast<int32_t>(length / 2));
    const int32_t tail = window.Read(bytes.data() + head, static_cast<int32_t>(length - head + 1));
    Require(head >= 0 && tail >= 0, "a window read returns a count");
    bytes.resize(static_cast<std::size_t>(head) + static_cast<std::size_t>(tail));
    Require(window.AtEnd(), "a window read whole is at its end");
    return bytes;
}

void CompareWindow(fileio::PacketedFile& container, int32_t index, int32_t childSlots,
                   const std::vector<uint8_t>& bytes) {
    if (container.SeekPacket(index) != fileio::FileSuccess) {
        Require(false, "a packet that was positioned on once is positioned on again");
    }
    fileio::DataFile window;
    const uint32_t length = container.GetPacketSize();
    if (window.OpenChild(&container, length, childSlots) == fileio::FileSuccess) {
        Require(window.GetLength() == length, "a window is as long as asked");
        Require(ReadWindow(window, length) == bytes, "a window over a packet reads what ReadPacket read");
        window.Seek(0, 0);
        // Reads of any result: they must only keep within the window and the buffers.
        (void)window.ReadDword();
        char line[64];
        (void)window.ReadLine(line, sizeof line - 1);
        // A string runs to its zero byte or to the window's end, and through a handle each of its bytes is
        // a read of its own: it is read from the last bytes of the window, so that it meets the end.
        window.Seek(static_cast<int32_t>(length > sizeof line ? length - sizeof line : 0), 0);
        (void)window.ReadString(line, sizeof line);
    }
    window.Close();
}

void ExercisePackets(fileio::PacketedFile& container, uint32_t inputSize) {
    const int32_t count = container.GetPacketCount();
    Require(count >= 0, "the packet count is not negative");
    if (count > 0) {
        Require(fileio::DataStartFor(static_cast<uint32_t>(count)) <= inputSize, "the table fits the file");
    }
    Require(container.GetPacketOffset(-1) == -1 && container.GetPacketOffset(count) == -1,
            "entries outside the table have no offset");
    Require(container.SeekPacket(-1) != fileio::FileSuccess, "a negative packet index is refused");
    Require(container.SeekPacket(count) != fileio::FileSuccess, "an index past the table is refused");
    for (int32_t index = 0; index < count; ++index) {
        const uint32_t status = container.SeekPacket(index);
        Require(container.GetCurrentPacket() == index, "SeekPacket makes the packet current");
        const uint32_t size = container.GetPacketSize();
        Require(container.GetPacketStoredSize() <= inputSize, "a stored size lies within the file");
        if (status != fileio::FileSuccess) {
            uint8_t scrap[16];
            // Reading a packet that did not seek must fail cleanly; its count is not what is tested.
            (void)container.ReadPacket(-1, scrap, sizeof scrap);
            continue;
        }
        Require(size <= inputSize, "a packet lies within the file");
        std::vector<uint8_t> bytes(size + 1u);
        const int32_t read = container.ReadPacket(index, bytes.data(), size + 1u);
        Require(read == static_cast<int32_t>(size), "ReadPacket reads the packet's size");
        bytes.resize(static_cast<std::size_t>(read));
        CompareWindow(container, index, fileio::MemoryBackedWindow, bytes);
        CompareWindow(container, index, 2, bytes);
    }
    if (count > 0) {
        // Walking is bounded by the table: once at an end, another step stays there.
        container.SeekPacket(count - 1);
        for (int32_t step = 0; step <= count; ++step) {
            (void)container.PreviousPacket();
        }
        Require(container.GetCurrentPacket() == 0, "PreviousPacket stops at packet 0");
        for (int32_t step = 0; step <= count; ++step) {
            (void)container.NextPacket();
        }
        Require(container.GetCurrentPacket() == count - 1, "NextPacket stops at the last packet");
    }
    // The checksum of damaged input is any value; the sum must only keep within the file.
    (void)container.Checksum();
}

void ReadByName(const char* path, uint32_t size) {
    fileio::PacketedFile container;
    if (container.Open(path, fileio::ModeRead, 50) == fileio::FileSuccess) {
        ExercisePackets(container, size);
    }
    container.Close();
}

void ReadAsWindow(const char* path, uint32_t size) {
    fileio::DataFile parent;
    if (parent.Open(path, fileio::ModeRead, 4) != fileio::FileSuccess) {
        return;
    }
    fileio::PacketedFile container;
    if (container.OpenChild(&parent, size, 50) == fileio::FileSuccess) {
        ExercisePackets(container, size);
    }
    container.Close();
    parent.Close();
}

void UpdateAndReopen(const char* path, uint32_t size) {
    int32_t count = -1;
    {
        fileio::PacketedFile container;
        if (container.Open(path, fileio::ModeUpdate, 50) == fileio::FileSuccess) {
            ExercisePackets(container, size);
            count = container.GetPacketCount();
        }
        container.Close();
    }
    if (count < 0) {
        return;
    }
    fileio::PacketedFile reopened;
    Require(reopened.Open(path, fileio::ModeRead, 50) == fileio::FileSuccess,
            "a container closed in mode 5 opens again");
    Require(reopened.GetPacketCount() == count, "closing in mode 5 keeps the packet count");
    reopened.Close();
}

}  // namespace

}  // namespace fuzz

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static fuzz::ScratchFile file("container.mpk");
    if (size > UINT32_MAX / 2 || !file.Write(data, size)) {
        return 0;
    }
    const uint32_t length = static_cast<uint32_t>(size);
    ReadByName(file.path().c_str(), length);
    ReadAsWindow(file.path().c_str(), length);
    UpdateAndReopen(file.path().c_str(), length);
    return 0;
}
