#include "tools/mpk/ContainerWriter.h"

#include "fileio/PacketedFile.h"
#include "fileio/WrittenContainerCheck.h"
#include "platform/files/ReplacementFile.h"
#include "tools/mpk/Diagnostics.h"

#include <algorithm>
#include <memory>

namespace mpk {

namespace {

std::string StatusText(uint32_t status) {
    return StatusInWords(status);
}

// The code a failed transfer left, else `otherwise`.
uint32_t TransferFailure(uint32_t otherwise) {
    return fileio::LastFileError != 0 ? fileio::LastFileError : otherwise;
}

// The piece in which a packet file is copied and compared: 1 MiB, so that a pack holds at most that much of
// its packets at a time.
constexpr uint32_t CopyPiece = 1u << 20;

// Appends the bytes of the packet file of `packet` as packet `index` of `container`, piece by piece: the
// first piece through WritePacket (which points the entry at it), the rest after it.
bool WritePacketFromFile(fileio::PacketedFile& container, int32_t index, const PacketData& packet,
                         std::vector<uint8_t>& piece, uint32_t& dataSum, std::string& error) {
    const std::string where = "cannot write packet " + std::to_string(index) + ": ";
    // The 29-bit offsets must hold the whole packet, as WritePacket checks for a packet given whole.
    const uint32_t start = container.GetLength();
    if (start >= fileio::OffsetLimit ||
        (index + 1 < container.GetPacketCount() && uint64_t{start} + packet.fileSize > fileio::OffsetMask)) {
        error = where + StatusText(fileio::ShortWrite);
        return false;
    }
    fileio::DataFile source;
    if (const uint32_t status = source.Open(packet.file.c_str(), fileio::ModeRead, 0); status != 0) {
        error = packet.file + ": cannot read: " + StatusText(status);
        return false;
    }
    if (source.GetLength() != packet.fileSize) {
        error = packet.file + ": changed while it was packed";
        return false;
    }
    uint32_t done = 0;
    uint32_t fileSum = 0;
    do {
        const uint32_t count = std::min(CopyPiece, packet.fileSize - done);
        if (source.Read(piece.data(), static_cast<int32_t>(count)) != static_cast<int32_t>(count)) {
            error = packet.file + ": cannot read: " + StatusText(TransferFailure(fileio::BadPacketFile));
            return false;
        }
        const int32_t written =
            done == 0 ? container.WritePacket(index, piece.data(), static_cast<int32_t>(count), packet.type)
                      : container.Write(piece.data(), static_cast<int32_t>(count));
        if (written != static_cast<int32_t>(count)) {
            error = where + StatusText(TransferFailure(fileio::ShortWrite));
            return false;
        }
        dataSum = fileio::AddBytes(dataSum, piece.data(), count);
        fileSum = fileio::AddBytes(fileSum, piece.data(), count);
        done += count;
    } while (done < packet.fileSize);
    if (packet.fileSum.has_value() && *packet.fileSum != fileSum) {
        error = packet.file +
                ": differs from what the manifest says of it (its byte sum): the folder mixes two unpacks "
                "(unpack again), or the file was edited (then remove \"size\" and \"sum\" from its entry)";
        return false;
    }
    return true;
}

// The expected bytes of a packet file, read piece by piece through a file of its own while the written
// container is checked.
fileio::ExpectedPacket PacketInFile(const PacketData& packet) {
    auto source = std::make_shared<fileio::DataFile>();
    const std::string file = packet.file;
    const uint32_t size = packet.fileSize;
    return fileio::ExpectedPacket{
        packet.type, size, [source, file, size](uint32_t offset, uint8_t* into, uint32_t count) {
            if (offset > size || count > size - offset) {
                return false;
            }
            if (!source->IsOpen() &&
                (source->Open(file.c_str(), fileio::ModeRead, 0) != 0 || source->GetLength() != size)) {
                return false;
            }
            return source->ReadAt(static_cast<int32_t>(offset), into, static_cast<int32_t>(count)) ==
                   static_cast<int32_t>(count);
        }};
}

bool WritePackets(const std::string& path, const std::vector<PacketData>& packets, std::string& error) {
    fileio::PacketedFile container;
    uint32_t status = container.Create(path.c_str());
    if (status != 0) {
        error = "cannot create the new container: " + StatusText(status);
        return false;
    }
    fileio::LastFileError = 0;
    container.ReserveTable(static_cast<int32_t>(packets.size()), 0);
    if (container.GetPacketCount() != static_cast<int32_t>(packets.size())) {
        error = "cannot write the table: " + StatusText(TransferFailure(fileio::ShortWrite));
        return false;
    }
    std::vector<uint8_t> piece;
    // The sum of the packets' bytes as they are written, so that closing need not read them again for the
    // check word; the read-back check of the safe writer sums the file itself.
    uint32_t dataSum = 0;
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const PacketData& packet = packets[i];
        if (packet.type == fileio::PacketTypeEmpty) {
            continue;
        }
        if (!packet.file.empty()) {
            piece.resize(std::min(CopyPiece, std::max<uint32_t>(packet.fileSize, 1)));
            if (!WritePacketFromFile(container, static_cast<int32_t>(i), packet, piece, dataSum, error)) {
                return false;
            }
            continue;
        }
        int32_t length = static_cast<int32_t>(packet.bytes.size());
        int32_t written =
            container.WritePacket(static_cast<int32_t>(i), packet.bytes.data(), length, packet.type);
        if (written != length) {
            error = "cannot write packet " + std::to_string(i) + ": " +
                    StatusText(TransferFailure(fileio::ShortWrite));
            return false;
        }
        dataSum = fileio::AddBytes(dataSum, packet.bytes.data(), packet.bytes.size());
    }
    // Every transfer must have succeeded, the unreported ones too (the reads that sum the checksum).
    const uint32_t finished = container.FinishAndClose(dataSum);
    if (finished != 0 || fileio::LastFileError != 0) {
        error = "cannot write the table and check word: " + StatusText(TransferFailure(finished));
        return false;
    }
    return true;
}

// An unfinished container keeps the mark as its check word instead of the checksum that closing wrote.
bool MarkUnfinished(const std::string& path, std::string& error) {
    fileio::DataFile file;
    // Mode 3: read and write, and a plain DataFile writes nothing at its close.
    uint32_t status = file.Open(path.c_str(), 3, 0);
    if (status == 0) {
        uint8_t mark[4];
        fileio::PutLittleEndian32(mark, fileio::PacketFileMark);
        fileio::LastFileError = 0;
        if (file.WriteAt(0, mark, sizeof mark) != static_cast<int32_t>(sizeof mark)) {
            status = TransferFailure(fileio::ShortWrite);
        }
    }
    if (status != 0) {
        error = "cannot mark the new container unfinished: " + StatusText(status);
        return false;
    }
    return true;
}

}  // namespace

bool WriteContainerSafely(const std::string& target, const std::vector<PacketData>& packets, bool finished,
                          std::string& error) {
    platform::files::ReplacementFile replacement;
    if (const uint32_t status = replacement.Open(target); status != 0) {
        error = "cannot replace: " + StatusText(status);
        return false;
    }
    const std::string& path = replacement.Path();
    if (!WritePackets(path, packets, error) || (!finished && !MarkUnfinished(path, error))) {
        return false;  // the replacement discards the new file
    }
    std::vector<fileio::ExpectedPacket> expected;
    for (const PacketData& packet : packets) {
        expected.push_back(packet.file.empty()
                               ? fileio::PacketInMemory(packet.type, packet.bytes.data(),
                                                        static_cast<uint32_t>(packet.bytes.size()))
                               : PacketInFile(packet));
    }
    const uint32_t status = replacement.Commit([&expected, finished](const std::string& written) {
        return fileio::CheckWrittenContainer(written.c_str(), expected, finished);
    });
    if (status != 0) {
        error = "cannot " + platform::files::ReplacementStepText(replacement.FailedStep(), "container") +
                ": " + StatusText(status);
        return false;
    }
    return true;
}

}  // namespace mpk
