#include "tools/mpk/PacketArchive.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "fileio/PacketedFile.h"
#include "tools/mpk/ContainerLayout.h"
#include "tools/mpk/ContainerWriter.h"
#include "tools/mpk/Diagnostics.h"

namespace mpk {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string PacketFileName(uint32_t index) {
    return "packet-" + std::to_string(index) + ".bin";
}

// Copies `size` bytes of `in` from `offset` on into the file `to`, in pieces of at most 1 MiB.
bool CopyRange(std::ifstream& in, const std::string& inName, uint64_t offset, int64_t size,
               const fs::path& to, std::string& error) {
    constexpr int64_t Piece = int64_t{1} << 20;
    std::vector<char> bytes(static_cast<std::size_t>(std::min(size, Piece)));
    in.seekg(static_cast<std::streamoff>(offset));
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    for (int64_t done = 0; done < size;) {
        const int64_t count = std::min(size - done, Piece);
        if (!in.read(bytes.data(), count)) {
            error = inName + ": cannot read the packet at offset " + std::to_string(offset);
            return false;
        }
        if (!out.write(bytes.data(), count)) {
            error = to.string() + ": cannot write: " + std::strerror(errno);
            return false;
        }
        done += count;
    }
    if (!out.flush()) {
        error = to.string() + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool WriteTextFile(const fs::path& to, const std::string& text, std::string& error) {
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out.write(text.data(), static_cast<std::streamsize>(text.size())) || !out.flush()) {
        error = to.string() + ": cannot write: " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ReadWholeFile(const fs::path& from, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        error = from.string() + ": cannot read: " + std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = from.string() + ": cannot read";
        return false;
    }
    return true;
}

// The size of the packet file `from`, refused as ReadWholeFile refuses it when it cannot be opened, and
// when it is no regular file.
bool MeasureFile(const fs::path& from, uint64_t& size, std::string& error) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        error = from.string() + ": cannot read: " + std::strerror(errno);
        return false;
    }
    std::error_code failed;
    const fs::file_status status = fs::status(from, failed);
    if (failed || !fs::is_regular_file(status)) {
        error = from.string() + ": cannot read: not a regular file";
        return false;
    }
    size = fs::file_size(from, failed);
    if (failed) {
        error = from.string() + ": cannot read: " + failed.message();
        return false;
    }
    return true;
}

// A manifest entry's file must stay inside the folder: a plain name, no directory and no way up.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Reads the manifest into `packets` and `finished`; a reason in `error` when it does not describe a
// container.
bool ReadManifest(const fs::path& dir, std::vector<PacketData>& packets, bool& finished, std::string& error) {
    fs::path manifestPath = dir / kManifestName;
    std::vector<uint8_t> text;
    if (!ReadWholeFile(manifestPath, text, error)) {
        return false;
    }
    json manifest = json::parse(text.begin(), text.end(), nullptr, false);
    if (manifest.is_discarded() || !manifest.is_object()) {
        error = manifestPath.string() + ": not a JSON object";
        return false;
    }
    const json* container = manifest.contains("container") ? &manifest["container"] : nullptr;
    if (!container || !container->is_string() || (*container != "finished" && *container != "unfinished")) {
        error = manifestPath.string() + ": \"container\" must be \"finished\" or \"unfinished\"";
        return false;
    }
    finished = *container == "finished";
    if (!manifest.contains("packets") || !manifest["packets"].is_array()) {
        error = manifestPath.string() + ": \"packets\" must be an array";
        return false;
    }
    for (const json& entry : manifest["packets"]) {
        std::string where = manifestPath.string() + ": packet " + std::to_string(packets.size());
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
            error = where + ": \"file\" must be a file name inside " + dir.string();
            return false;
        }
        PacketData packet;
        packet.type = entry["type"].get<uint32_t>();
        // Only the size is taken now, before any data is read: the bytes go into the container piece by
        // piece when it is written.
        uint64_t size = 0;
        if (!MeasureFile(dir / entry["file"].get<std::string>(), size, error)) {
            return false;
        }
        if (packet.type == PacketTypeEmpty && size != 0) {
            error = where + ": an empty packet (type 7) must have an empty file";
            return false;
        }
        if (size >= packetfile::OffsetLimit) {
            error = where + ": more bytes than a container can hold";
            return false;
        }
        packet.file = (dir / entry["file"].get<std::string>()).string();
        packet.fileSize = static_cast<uint32_t>(size);
        packets.push_back(std::move(packet));
    }
    return true;
}

}  // namespace

int RunUnpack(const std::string& file, const std::string& dir, std::ostream& out, std::ostream& err) {
    ContainerLayout layout;
    std::string error;
    if (!ReadContainerLayout(file, layout, error)) {
        ReportFileError(err, file, "cannot read: " + error);
        return kExitProblems;
    }
    std::string why;
    if (!IsRebuildable(layout, why)) {
        ReportFileError(err, file, "cannot unpack: " + why + " (mpk info shows the layout)");
        return kExitProblems;
    }
    std::error_code made;
    fs::create_directories(dir, made);
    if (made) {
        ReportFileError(err, dir, "cannot make the folder: " + made.message());
        return kExitProblems;
    }
    std::ifstream in(file, std::ios::binary);
    nlohmann::ordered_json packets = nlohmann::ordered_json::array();
    for (const PacketEntry& entry : layout.entries) {
        std::string name = PacketFileName(entry.index);
        if (!CopyRange(in, file, entry.offset, entry.StoredSize(), fs::path(dir) / name, error)) {
            ReportError(err, error);
            return kExitProblems;
        }
        nlohmann::ordered_json packet;
        packet["index"] = entry.index;
        packet["type"] = entry.type;
        packet["file"] = name;
        packets.push_back(std::move(packet));
    }
    bool finished = layout.checkState == CheckWordState::Holds;
    nlohmann::ordered_json manifest;
    manifest["container"] = finished ? "finished" : "unfinished";
    manifest["packets"] = std::move(packets);
    if (!WriteTextFile(fs::path(dir) / kManifestName, manifest.dump(2) + "\n", error)) {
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
    if (!WriteContainerSafely(file, packets, finished, error)) {
        ReportFileError(err, file, error);
        return kExitProblems;
    }
    out << file << ": " << packets.size() << (packets.size() == 1 ? " packet" : " packets") << ", "
        << (finished ? "finished" : "unfinished") << ", packed from " << dir << '\n';
    return kExitGood;
}

}  // namespace mpk
