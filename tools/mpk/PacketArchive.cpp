#include "tools/mpk/PacketArchive.h"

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

bool CopyRange(std::ifstream& in, const std::string& inName, uint64_t offset, int64_t size,
               const fs::path& to, std::string& error) {
    std::vector<char> bytes(static_cast<std::size_t>(size));
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in.read(bytes.data(), size)) {
        error = inName + ": cannot read the packet at offset " + std::to_string(offset);
        return false;
    }
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), size) || !out.flush()) {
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
        if (!ReadWholeFile(dir / entry["file"].get<std::string>(), packet.bytes, error)) {
            return false;
        }
        if (packet.type == PacketTypeEmpty && !packet.bytes.empty()) {
            error = where + ": an empty packet (type 7) must have an empty file";
            return false;
        }
        if (packet.bytes.size() >= packetfile::OffsetLimit) {
            error = where + ": more bytes than a container can hold";
            return false;
        }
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
