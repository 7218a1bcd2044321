#include "tools/mpk/ContainerWriter.h"

#include "fileio/PacketedFile.h"
#include "mission/CheckOrExit.h"
#include "platform/files/FileServices.h"
#include "platform/files/Paths.h"
#include "tools/mpk/ContainerLayout.h"
#include "tools/mpk/Diagnostics.h"

namespace mpk {

namespace {

std::string StatusText(uint32_t status) {
    return "status " + Hex32(status) + " (" + mission::StatusName(status) + ")";
}

bool WritePackets(const std::string& path, const std::vector<PacketData>& packets, std::string& error) {
    PacketedFile container;
    uint32_t status = container.Create(path.c_str());
    if (status != 0) {
        error = "cannot create " + path + ": " + StatusText(status);
        return false;
    }
    container.ReserveTable(static_cast<int32_t>(packets.size()), 0);
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const PacketData& packet = packets[i];
        if (packet.type == PacketTypeEmpty) {
            continue;
        }
        int32_t length = static_cast<int32_t>(packet.bytes.size());
        int32_t written =
            container.WritePacket(static_cast<int32_t>(i), packet.bytes.data(), length, packet.type);
        if (written != length) {
            error = "cannot write packet " + std::to_string(i) + ": " + StatusText(LastFileError);
            return false;
        }
    }
    container.Close();
    return true;
}

// Closing reports nothing, so the table and the checksum it wrote are checked by reading them back.
bool ReadsBackAsWritten(const std::string& path, const std::vector<PacketData>& packets, std::string& error) {
    ContainerLayout layout;
    std::string readError;
    if (!ReadContainerLayout(path, layout, readError)) {
        error = "cannot read back " + path + ": " + readError;
        return false;
    }
    bool same = layout.checkState == CheckWordState::Holds && layout.entries.size() == packets.size();
    for (std::size_t i = 0; same && i < packets.size(); ++i) {
        same = layout.entries[i].type == packets[i].type &&
               layout.entries[i].StoredSize() == static_cast<int64_t>(packets[i].bytes.size());
    }
    if (!same) {
        error = "the new container " + path + " did not read back as written";
    }
    return same;
}

bool FinishOnDisk(const std::string& path, bool finished, std::string& error) {
    platform::FileServices& files = platform::Files();
    platform::FileHandle handle =
        files.CreateFile(path, platform::FileAccess::ReadWrite, platform::FileDisposition::OpenExisting);
    if (handle == platform::InvalidFileHandle) {
        error = "cannot open " + path + ": " + StatusText(files.GetLastError());
        return false;
    }
    bool good = true;
    if (!finished) {
        uint8_t mark[4];
        packetfile::PutLittleEndian32(mark, PacketFileMark);
        uint32_t written = 0;
        good = files.SetFilePointer(handle, 0, platform::MoveMethod::Begin) == 0 &&
               files.WriteFile(handle, mark, sizeof mark, &written) && written == sizeof mark;
    }
    good = good && files.FlushFileBuffers(handle);
    if (!good) {
        error = "cannot finish " + path + ": " + StatusText(files.GetLastError());
    }
    files.CloseHandle(handle);
    return good;
}

}  // namespace

bool WriteContainerSafely(const std::string& target, const std::vector<PacketData>& packets, bool finished,
                          std::string& error) {
    std::string newPath = platform::ReplacementPathFor(target);
    bool good = WritePackets(newPath, packets, error) && ReadsBackAsWritten(newPath, packets, error) &&
                FinishOnDisk(newPath, finished, error);
    if (good && !platform::Files().ReplaceFile(newPath, target)) {
        error = "cannot put the new container in place: " + StatusText(platform::Files().GetLastError());
        good = false;
    }
    if (!good) {
        platform::Files().DeleteFile(newPath);
    }
    return good;
}

}  // namespace mpk
