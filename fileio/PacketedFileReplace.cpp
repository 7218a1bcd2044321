// PacketedFile::ReplacePacket: rebuilding a container with one packet replaced or appended.
//
// The new container is built in a temporary file, copied beside the old one and renamed over it in one step,
// so that every failure leaves the container on disk as it was.

#include "fileio/Allocation.h"
#include "fileio/PacketedFile.h"
#include "platform/files/Paths.h"

#include <string>

namespace {

constexpr const char* ReplacementTemporaryName = "AF3456AF.788";
constexpr uint32_t CopyBufferSize = 0xFFFF;

uint32_t LastServicesError() {
    const uint32_t error = platform::Files().GetLastError();
    return error != 0 ? error : platform::ErrorGeneralFailure;
}

// Makes the copy's bytes durable before it takes the container's name.
uint32_t FlushFile(const std::string& path) {
    platform::FileServices& files = platform::Files();
    const platform::FileHandle handle =
        files.CreateFile(path, platform::FileAccess::ReadWrite, platform::FileDisposition::OpenExisting);
    if (handle == platform::InvalidFileHandle) {
        return LastServicesError();
    }
    const bool flushed = files.FlushFileBuffers(handle);
    const uint32_t status = flushed ? FileSuccess : LastServicesError();
    files.CloseHandle(handle);
    return status;
}

// Copies the finished temporary beside `containerName` and renames it over the container.
uint32_t InstallReplacement(const std::string& containerName) {
    platform::FileServices& files = platform::Files();
    const std::string replacement = platform::ReplacementPathFor(containerName);
    uint32_t status = FileSuccess;
    if (!files.CopyFile(ReplacementTemporaryName, replacement)) {
        status = LastServicesError();
        files.DeleteFile(replacement);
        files.DeleteFile(ReplacementTemporaryName);
        return status;
    }
    status = FlushFile(replacement);
    if (status == FileSuccess && !files.DeleteFile(ReplacementTemporaryName)) {
        status = LastServicesError();
    }
    if (status == FileSuccess && !files.ReplaceFile(replacement, containerName)) {
        status = LastServicesError();
    }
    if (status != FileSuccess) {
        files.DeleteFile(replacement);
        files.DeleteFile(ReplacementTemporaryName);
    }
    return status;
}

}  // namespace

uint32_t PacketedFile::CopyPacketsInto(PacketedFile& target, int32_t newCount, int32_t index,
                                       const void* data, int32_t length, uint32_t type) {
    std::unique_ptr<uint8_t[]> buffer = fileio::TryAllocateUninitialized<uint8_t>(CopyBufferSize);
    if (buffer == nullptr) {
        return platform::ErrorNotEnoughMemory;
    }
    for (int32_t i = 0; i < newCount; ++i) {
        if (i == index) {
            if (target.WritePacket(i, data, length, type) != length) {
                return ShortWrite;
            }
            continue;
        }
        const uint32_t status = SeekPacket(i);
        // Packets of types 1 to 6 are copied as they stand; a packet that cannot be positioned on is damaged.
        if (status != FileSuccess && status != BadPacketType) {
            return status;
        }
        const uint32_t size = packetType_ == PacketTypeEmpty ? 0 : packetStoredSize_;
        std::unique_ptr<uint8_t[]> large;
        uint8_t* into = buffer.get();
        if (size >= CopyBufferSize) {
            large = fileio::TryAllocateUninitialized<uint8_t>(size);
            if (large == nullptr) {
                return platform::ErrorNotEnoughMemory;
            }
            into = large.get();
        }
        if (static_cast<uint32_t>(ReadStoredBytes(into, size)) != size) {
            return BadPacketFile;
        }
        if (target.WritePacket(i, into, static_cast<int32_t>(size), packetType_) !=
            static_cast<int32_t>(size)) {
            return ShortWrite;
        }
    }
    return FileSuccess;
}

uint32_t PacketedFile::ReplacePacket(int32_t index, const void* data, int32_t length, uint32_t type) {
    if (index < 0 || index > packetCount_) {
        return FileSuccess;
    }
    // A container inside another file cannot be rebuilt under its own name.
    if (GetParent() != nullptr) {
        return WrongFileMode;
    }
    if (!IsOpen()) {
        return FileNotOpen;
    }
    // Without the table in memory (modes 3 and 4) every packet looks empty: the rebuild would copy each of
    // them as an empty packet and lose its bytes.
    if (packetCount_ > 0 && table_ == nullptr) {
        return WrongFileMode;
    }
    PacketedFile temporary;
    uint32_t status = temporary.Create(ReplacementTemporaryName);
    if (status != FileSuccess) {
        return status;
    }
    const int32_t newCount = index == packetCount_ ? packetCount_ + 1 : packetCount_;
    temporary.ReserveTable(newCount, 0);
    if (temporary.GetPacketCount() != newCount ||
        temporary.GetLength() != packetfile::DataStartFor(newCount)) {
        status = ShortWrite;
    } else {
        status = CopyPacketsInto(temporary, newCount, index, data, length, type);
    }
    if (status == FileSuccess) {
        status = temporary.FinishAndClose();
    }
    if (status != FileSuccess) {
        temporary.DataFile::Close();
        platform::Files().DeleteFile(ReplacementTemporaryName);
        return status;
    }

    const std::string name = GetName() != nullptr ? GetName() : "";
    const int32_t mode = GetMode();
    Close();
    status = InstallReplacement(name);
    // A container being written (mode 2) is opened again for update: opening it in mode 2 would empty it.
    const int32_t reopenMode = mode == ModeCreate ? ModeUpdate : mode;
    const uint32_t reopened = Open(name.c_str(), reopenMode, 50);
    if (status != FileSuccess) {
        return status;
    }
    if (reopened != FileSuccess) {
        return reopened;
    }
    SeekPacket(index);
    return FileSuccess;
}
