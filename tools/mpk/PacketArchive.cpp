#include "tools/mpk/PacketArchive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "fileio/PacketedFile.h"
#include "platform/files/NativePathString.h"
#include "tools/mpk/ContainerLayout.h"
#include "tools/mpk/ContainerWriter.h"
#include "tools/mpk/Diagnostics.h"
#include "tools/mpk/FolderWriter.h"
#include "tools/mpk/InputFiles.h"
#include "tools/mpk/InputOpen.h"
#include "tools/mpk/JsonInput.h"
#include "tools/mpk/JsonOutput.h"
#include "tools/mpk/StandardInput.h"
#include "tools/mpk/StandardOutput.h"

namespace mpk {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using platform::files::NativePathString;

// A manifest is JSON, so its file names are UTF-8 on every system (and the folder can go from one to
// another); the system's own form of a path may be another encoding (the ANSI code page on Windows).
fs::path PathOfManifestName(const std::string& name) {
    return fs::path(std::u8string(name.begin(), name.end()));
}

std::string PacketFileName(uint32_t index) {
    return "packet-" + std::to_string(index) + ".bin";
}

// Reads exactly `count` bytes of `fd` at `offset`.
bool ReadAt(int fd, uint64_t offset, char* into, std::size_t count) {
    while (count > 0) {
        const long long got = ReadAtOffset(fd, into, count, offset);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        into += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

// Copies `size` bytes of `in` from `offset` on into the file `to` of `folder`, in pieces of at most 1 MiB,
// and gives their byte sum in `sum` (the manifest's check of the packet file).
bool CopyRange(int in, const std::string& inName, uint64_t offset, int64_t size, const FolderWriter& folder,
               const std::string& to, uint32_t& sum, std::string& error) {
    bool readFailed = false;
    uint64_t at = offset;
    sum = 0;
    const bool written = folder.WritePieces(
        to, static_cast<std::size_t>(size),
        [in, &at, &sum, &readFailed](char* into, std::size_t count) {
            readFailed = !ReadAt(in, at, into, count);
            at += count;
            sum = fileio::AddBytes(sum, reinterpret_cast<const uint8_t*>(into), count);
            return !readFailed;
        },
        error);
    if (readFailed) {
        error = inName + ": cannot read the packet at offset " + std::to_string(offset);
    }
    return written;
}

bool ReadWholeFile(const fs::path& from, uint64_t limit, const std::string& limitText,
                   std::vector<uint8_t>& bytes, std::string& error) {
    std::string text;
    if (!ReadWholeInput(NativePathString(from), limit, limitText, text, error)) {
        error = NativePathString(from) + ": " + error;
        return false;
    }
    bytes.assign(text.begin(), text.end());
    return true;
}

// A manifest entry's file must stay inside the folder: a plain name, no directory and no way up.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Why a packet file and its manifest entry disagree, and what to do about it.
std::string MixtureHint() {
    return ": the folder mixes two unpacks (unpack again), or the file was edited (then remove \"size\" and "
           "\"sum\" from its entry)";
}

// Pack reads only what lies in the folder itself: a symbolic link there (to anywhere) is refused.
bool RefuseLink(const fs::path& path, std::string& error) {
    if (IsSymbolicLink(NativePathString(path))) {
        error = NativePathString(path) + ": is a symbolic link: pack reads no file through a link";
        return false;
    }
    return true;
}

// Every packet file is measured before one is read, so that a file too big for a packet, or one that
// takes the container past what a packet offset reaches, is refused without reading it. The limits are the
// file layer's: a packet is smaller than 512 MiB, starts below 512 MiB, and one that another follows ends
// there too.
bool CheckPacketSizes(const fs::path& dir, const std::vector<std::string>& files,
                      const std::vector<PacketData>& packets, std::string& error) {
    uint64_t end = fileio::TableOffset + uint64_t{fileio::EntrySize} * packets.size();
    for (std::size_t i = 0; i < files.size(); ++i) {
        uint64_t size = 0;
        fs::path path = dir / PathOfManifestName(files[i]);
        if (!RefuseLink(path, error)) {
            return false;
        }
        if (!InputSize(NativePathString(path), size, error)) {
            error = NativePathString(path) + ": " + error;
            return false;
        }
        std::string where = NativePathString(dir / kManifestName) + ": packet " + std::to_string(i);
        if (packets[i].type == fileio::PacketTypeEmpty && size != 0) {
            error = where + ": an empty packet (type 7) must have an empty file";
            return false;
        }
        bool last = i + 1 == files.size();
        if (size >= fileio::OffsetLimit || end >= fileio::OffsetLimit ||
            (!last && end + size > fileio::OffsetMask)) {
            error = where + ": more bytes than a container can hold (" + NativePathString(path) + " holds " +
                    std::to_string(size) + ")";
            return false;
        }
        if (packets[i].expectedSize.has_value() && *packets[i].expectedSize != size) {
            error = NativePathString(path) + ": holds " + std::to_string(size) +
                    " bytes, the manifest says " + std::to_string(*packets[i].expectedSize) + MixtureHint();
            return false;
        }
        end += size;
    }
    return true;
}

// The packet files are not read here: the container writer copies them into the new container and compares
// them with it piece by piece (ContainerWriter.h), so a pack holds no packet whole.
bool PointAtPacketFiles(const fs::path& dir, const std::vector<std::string>& files,
                        std::vector<PacketData>& packets, std::string& error) {
    for (std::size_t i = 0; i < files.size(); ++i) {
        const fs::path path = dir / PathOfManifestName(files[i]);
        uint64_t size = 0;
        if (!InputSize(NativePathString(path), size, error)) {
            error = NativePathString(path) + ": " + error;
            return false;
        }
        packets[i].file = NativePathString(path);
        packets[i].fileSize = static_cast<uint32_t>(size);  // CheckPacketSizes kept it below 512 MiB
    }
    return true;
}

// Reads the manifest into `packets` and `finished`; a reason in `error` when it does not describe a
// container.
bool ReadManifest(const fs::path& dir, std::vector<PacketData>& packets, bool& finished, std::string& error) {
    fs::path manifestPath = dir / kManifestName;
    std::vector<uint8_t> text;
    if (!RefuseLink(manifestPath, error) ||
        !ReadWholeFile(manifestPath, kMaxWholeInput, "mpk reads of a manifest", text, error)) {
        return false;
    }
    json manifest;
    if (!ParseJsonText(std::string(text.begin(), text.end()), manifest, error)) {
        error = NativePathString(manifestPath) + ": " + error;
        return false;
    }
    if (!manifest.is_object()) {
        error = NativePathString(manifestPath) + ": not a JSON object";
        return false;
    }
    if (manifest.contains("format") && manifest["format"] != kManifestFormat) {
        error = NativePathString(manifestPath) + ": \"format\" must be \"" + kManifestFormat + "\", not " +
                manifest["format"].dump();
        return false;
    }
    const json* container = manifest.contains("container") ? &manifest["container"] : nullptr;
    if (!container || !container->is_string() || (*container != "finished" && *container != "unfinished")) {
        error = NativePathString(manifestPath) + ": \"container\" must be \"finished\" or \"unfinished\"";
        return false;
    }
    finished = *container == "finished";
    if (!manifest.contains("packets") || !manifest["packets"].is_array()) {
        error = NativePathString(manifestPath) + ": \"packets\" must be an array";
        return false;
    }
    std::vector<std::string> files;
    for (const json& entry : manifest["packets"]) {
        std::string where = NativePathString(manifestPath) + ": packet " + std::to_string(packets.size());
        if (!entry.is_object() || !entry.contains("index") || !entry["index"].is_number_unsigned() ||
            entry["index"].get<uint64_t>() != packets.size()) {
            error =
                where + ": \"index\" must be " + std::to_string(packets.size()) + " (packets in index order)";
            return false;
        }
        if (!entry.contains("type") || !entry["type"].is_number_unsigned() ||
            entry["type"].get<uint64_t>() > 7) {
            error = where + ": \"type\" must be a number from 0 to 7";
            return false;
        }
        if (!entry.contains("file") || !entry["file"].is_string() ||
            !IsPlainFileName(entry["file"].get<std::string>())) {
            error = where + ": \"file\" must be a file name inside " + NativePathString(dir);
            return false;
        }
        PacketData packet;
        packet.type = entry["type"].get<uint32_t>();
        // Unpack writes each file's size and byte sum, so that a folder whose files come from two unpacks
        // (one that failed or was killed over an earlier one) is not taken for either container.
        if (entry.contains("size")) {
            if (!entry["size"].is_number_unsigned()) {
                error = where + ": \"size\" must be a number of bytes";
                return false;
            }
            packet.expectedSize = entry["size"].get<uint64_t>();
        }
        if (entry.contains("sum")) {
            if (!entry["sum"].is_number_unsigned() || entry["sum"].get<uint64_t>() > UINT32_MAX) {
                error = where + ": \"sum\" must be a number from 0 to 4294967295";
                return false;
            }
            packet.fileSum = entry["sum"].get<uint32_t>();
        }
        packets.push_back(std::move(packet));
        files.push_back(entry["file"].get<std::string>());
    }
    return CheckPacketSizes(dir, files, packets, error) && PointAtPacketFiles(dir, files, packets, error);
}

// The input file, open for the copies and known by its identity.
class InputFile {
  public:
    ~InputFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool Open(const std::string& path, std::string& error) {
        fd_ = ::open(path.c_str(), kInputOpenFlags);
        if (fd_ < 0 || ::fstat(fd_, &status_) != 0) {
            error = "cannot read: " + std::string(std::strerror(errno));
            return false;
        }
        return true;
    }
    int fd() const { return fd_; }
    const struct stat& status() const { return status_; }

  private:
    int fd_ = -1;
    struct stat status_ {};
};

// Whether the folder of `path` is the folder `folder` opened: unpack refuses to write where its input is.
bool FolderHolds(const FolderWriter& folder, const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    struct stat status;
    return ::stat(parent.empty() ? "." : NativePathString(parent).c_str(), &status) == 0 &&
           folder.IsFolder(static_cast<unsigned long long>(status.st_dev),
                           static_cast<unsigned long long>(status.st_ino));
}

}  // namespace

int RunUnpack(const std::string& file, const std::string& dir, std::ostream& out, std::ostream& err) {
    MissionInput input = ResolveMissionInput(file);
    ContainerLayout layout;
    std::string error = input.refusal;
    InputFile in;
    if (!error.empty() || !in.Open(input.path, error) || !ReadContainerLayout(input.path, layout, error)) {
        ReportFileError(err, file, error);
        return kExitProblems;
    }
    std::string why;
    if (!IsRebuildable(layout, why)) {
        ReportFileError(err, file, "cannot unpack: " + why + " (mpk info shows the layout)");
        return kExitProblems;
    }
    // Every name is checked before the first file is written, so that a refusal leaves the folder as it was.
    FolderWriter folder;
    folder.GuardFile(static_cast<unsigned long long>(in.status().st_dev),
                     static_cast<unsigned long long>(in.status().st_ino));
    std::vector<std::string> names;
    for (const PacketEntry& entry : layout.entries) {
        names.push_back(PacketFileName(entry.index));
    }
    names.push_back(kManifestName);  // moved into place last
    if (!folder.Open(dir, error)) {
        ReportError(err, error);
        return kExitProblems;
    }
    if (file != kStandardInputName && FolderHolds(folder, input.path)) {
        ReportFileError(err, file, "lies in " + dir + ": unpack writes into no folder that holds its input");
        return kExitProblems;
    }
    if (!folder.CheckNames(names, error) || !folder.Stage(error)) {
        ReportError(err, error);
        return kExitProblems;
    }
    nlohmann::ordered_json packets = nlohmann::ordered_json::array();
    for (const PacketEntry& entry : layout.entries) {
        std::string name = PacketFileName(entry.index);
        uint32_t sum = 0;
        if (!CopyRange(in.fd(), file, entry.offset, entry.StoredSize(), folder, name, sum, error)) {
            ReportError(err, error);
            return kExitProblems;
        }
        nlohmann::ordered_json packet;
        packet["index"] = entry.index;
        packet["type"] = entry.type;
        packet["file"] = name;
        packet["size"] = entry.StoredSize();
        packet["sum"] = sum;
        packets.push_back(std::move(packet));
    }
    bool finished = layout.checkState == CheckWordState::Holds;
    nlohmann::ordered_json manifest;
    manifest["format"] = kManifestFormat;
    manifest["container"] = finished ? "finished" : "unfinished";
    manifest["packets"] = std::move(packets);
    std::string manifestText = DumpJson(manifest);
    if (!folder.Write(kManifestName, manifestText.data(), manifestText.size(), error) ||
        !folder.MoveStagedIntoPlace(names, error)) {
        ReportError(err, error);
        return kExitProblems;
    }
    out << file << ": " << layout.entries.size() << (layout.entries.size() == 1 ? " packet" : " packets")
        << ", " << (finished ? "finished" : "unfinished") << ", unpacked into " << dir << '\n';
    return kExitGood;
}

int RunPack(const std::string& dir, const std::string& file, std::ostream& out, std::ostream& err) {
    std::vector<PacketData> packets;
    bool finished = true;
    std::string error;
    if (!ReadManifest(dir, packets, finished, error)) {
        ReportError(err, error);
        return kExitProblems;
    }
    auto write = [&](const std::string& path, std::string& why) {
        return WriteContainerSafely(path, packets, finished, why);
    };
    std::string report = file + ": " + std::to_string(packets.size()) +
                         (packets.size() == 1 ? " packet" : " packets") + ", " +
                         (finished ? "finished" : "unfinished") + ", packed from " + dir;
    return WriteOutputAndReport(file, write, report, out, err);
}

}  // namespace mpk
