// PacketedFile::ReplacePacket: rebuilding a container with one packet replaced or appended.
//
// The new container is built in the private new file of a ReplacementFile, checked against what it was meant
// to hold and only then renamed over the old one in one step, so that every failure leaves the container on
// disk as it was, and a writer that replaced it meanwhile keeps its update.

#include "fileio/Allocation.h"
#include "fileio/PacketedFile.h"
#include "fileio/WrittenContainerCheck.h"
#include "platform/files/ReplacementFile.h"

#include <string>

namespace fileio {

namespace {

constexpr uint32_t CopyBufferSize = 0xFFFF;

// The status of a rebuild step that fell short: the code the failed transfer left, else `otherwise`.
uint32_t TransferFailure(uint32_t otherwise) {
    return LastFileError != FileSuccess ? LastFileError : otherwise;
}

platform::files::FileAccess AccessOfMode(int32_t mode) {
    if (mode == ModeRead) {
        return platform::files::FileAccess::Read;
    }
    return mode >= ModeCreate && mode <= ModeUpdate ? platform::files::FileAccess::ReadWrite
                                                    : platform::files::FileAccess::None;
}

}  // namespace

uint32_t PacketedFile::CopyPacketsInto(PacketedFile& target, int32_t newCount, int32_t index,
                                       const void* data, int32_t length, uint32_t type,
                                       std::vector<fileio::ExpectedPacket>& expected) {
    std::unique_ptr<uint8_t[]> buffer = fileio::TryAllocateUninitialized<uint8_t>(CopyBufferSize);
    if (buffer == nullptr) {
        return platform::files::ErrorNotEnoughMemory;
    }
    for (int32_t i = 0; i < newCount; ++i) {
        if (i == index) {
            if (target.WritePacket(i, data, length, type) != length) {
                return TransferFailure(ShortWrite);
            }
            // WritePacket stores an empty packet's type as a stored one.
            const uint32_t written = type == PacketTypeEmpty ? PacketTypeStored : type;
            expected.push_back(fileio::PacketInMemory(written, data, static_cast<uint32_t>(length)));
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
                return platform::files::ErrorNotEnoughMemory;
            }
            into = large.get();
        }
        if (static_cast<uint32_t>(ReadStoredBytes(into, size)) != size) {
            return TransferFailure(BadPacketFile);
        }
        if (target.WritePacket(i, into, static_cast<int32_t>(size), packetType_) !=
            static_cast<int32_t>(size)) {
            return TransferFailure(ShortWrite);
        }
        // The rebuilt packet is compared with this file's bytes, read again.
        const uint32_t from = packetOffset_;
        const uint32_t written = packetType_ == PacketTypeEmpty ? PacketTypeStored : packetType_;
        expected.push_back(fileio::ExpectedPacket{
            written, size, [this, from](uint32_t offset, uint8_t* bytes, uint32_t count) {
                const int32_t wanted = static_cast<int32_t>(count);
                return ReadAt(static_cast<int32_t>(from + offset), bytes, wanted) == wanted;
            }});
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
    const std::string name = GetName() != nullptr ? GetName() : "";
    const int32_t mode = GetMode();
    platform::files::ReplacementFile replacement;
    // This file's own handle holds the shared lock that the replacement turns into the exclusive one.
    uint32_t status = replacement.Open(name, GetHandle(), AccessOfMode(mode));
    if (status != FileSuccess) {
        return status;
    }
    const int32_t newCount = index == packetCount_ ? packetCount_ + 1 : packetCount_;
    std::vector<fileio::ExpectedPacket> expected;
    // Every transfer of the rebuild must succeed, the unreported ones included (the reads that sum the
    // checksum at the close): the first failure's code is what LastFileError holds afterwards.
    LastFileError = FileSuccess;
    {
        PacketedFile rebuilt;
        status = rebuilt.Create(replacement.Path().c_str());
        if (status == FileSuccess) {
            rebuilt.ReserveTable(newCount, 0);
            if (rebuilt.GetPacketCount() != newCount ||
                rebuilt.GetLength() != fileio::DataStartFor(static_cast<uint32_t>(newCount))) {
                status = TransferFailure(ShortWrite);
            } else {
                status = CopyPacketsInto(rebuilt, newCount, index, data, length, type, expected);
            }
        }
        if (status == FileSuccess) {
            status = rebuilt.FinishAndClose();
        }
        if (status == FileSuccess || status == ShortWrite) {
            status = TransferFailure(status);
        }
    }
    if (status != FileSuccess) {
        return status;  // the replacement discards the new file
    }
    status = replacement.Commit([&expected](const std::string& path) {
        return fileio::CheckWrittenContainer(path.c_str(), expected, true);
    });
    if (status != FileSuccess) {
        return status;
    }
    // The new container is in place: that is the result, whatever the reopening gives.
    Close();
    // A container being written (mode 2) is opened again for update: opening it in mode 2 would empty it.
    const int32_t reopenMode = mode == ModeCreate ? ModeUpdate : mode;
    if (Open(name.c_str(), reopenMode, StandardChildSlots) == FileSuccess) {
        SeekPacket(index);
    } else {
        Close();
    }
    return FileSuccess;
}

}  // namespace fileio
