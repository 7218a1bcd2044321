#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fileio/PacketedFile.h"
#include "mission/CheckOrExit.h"
#include "mission/MissionWriter.h"
#include "platform/files/FileServices.h"
#include "platform/files/Paths.h"
#include "typedini/IniLineFormat.h"
#include "typedini/TypedIniFile.h"

namespace mission {

namespace {

constexpr int32_t kChildSlots = 50;
constexpr int32_t kMissionTextPacket = 0;
constexpr int32_t kDescriptionPacket = 1;
constexpr int32_t kPacketCount = 2;

// Packet 1: the description up to its first zero byte, then that zero byte.
std::vector<uint8_t> DescriptionPacket(const std::optional<std::string>& description) {
    const std::string text = description.has_value() ? description->substr(0, description->find('\0'))
                                                     : std::string(kNoDescriptionText);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// One Save. What it has made on disk ("tmp.dat", the new container) it removes again when a step fails, so
// that a failed Save leaves the directory and the target as they were.
class SaveSteps {
  public:
    SaveSteps(const std::string& targetPath, SaveFailure& failure)
        : targetPath_(targetPath), failure_(failure) {}

    bool Run(const MissionSaveInput& input) {
        const bool saved = WriteMissionTextFile(input) && ReadMissionTextFile() &&
                           WriteContainer(DescriptionPacket(input.description)) && CheckAndFlushContainer() &&
                           ReplaceTarget();
        if (!saved && containerCreated_) {
            platform::Files().DeleteFile(containerPath_);
        }
        // Whether the Save succeeded or not, "tmp.dat" has done its work; its removal is not checked.
        if (textCreated_) {
            platform::Files().DeleteFile(kMissionTextTempName);
        }
        return saved;
    }

  private:
    // "tmp.dat" in the current directory, written through the typed ini writer and closed, which adds the
    // footer line.
    bool WriteMissionTextFile(const MissionSaveInput& input) {
        TypedIniFile text;
        if (const uint32_t status = text.Create(kMissionTextTempName); status != 0) {
            return Fail(status, std::string("create ") + kMissionTextTempName);
        }
        textCreated_ = true;
        // Create writes the header line but does not report that write.
        if (text.GetLength() != typedini::HeaderLine().size()) {
            return Fail(0, std::string("write header of ") + kMissionTextTempName);
        }
        const bool written = WriteMissionText(text, input, failure_, &textBytes_);
        text.Close();
        return written;
    }

    // Packet 0 is the exact bytes of "tmp.dat". Neither the header line (written by Create) nor the footer
    // line (written by Close) reports its write, so the file's length shows whether both are there.
    bool ReadMissionTextFile() {
        TypedIniFile text;
        if (const uint32_t status = text.Open(kMissionTextTempName, ModeRead, kChildSlots); status != 0) {
            return Fail(status, std::string("open ") + kMissionTextTempName);
        }
        const std::size_t expected =
            typedini::HeaderLine().size() + textBytes_ + typedini::FooterLine().size();
        const uint32_t length = text.GetLength();
        if (length != expected) {
            return Fail(0, std::string("incomplete ") + kMissionTextTempName);
        }
        missionText_.assign(length, 0);
        text.Seek(0, 0);
        const int32_t bytesRead = text.Read(missionText_.data(), static_cast<int32_t>(length));
        text.Close();
        if (bytesRead <= 0 || static_cast<uint32_t>(bytesRead) != length) {
            return Fail(0, std::string("read ") + kMissionTextTempName);
        }
        return true;
    }

    // The new container, beside the target: a table of two packets, packet 0 the mission text, packet 1
    // the description. Closing writes the table and the checksum.
    bool WriteContainer(const std::vector<uint8_t>& description) {
        description_ = description;
        containerPath_ = platform::ReplacementPathFor(targetPath_);
        PacketedFile container;
        // The name was free, so whatever stands under it from here on is ours to remove.
        containerCreated_ = true;
        if (const uint32_t status = container.Create(containerPath_.c_str()); status != 0) {
            return Fail(status, "create " + containerPath_);
        }
        container.ReserveTable(kPacketCount, 0);
        if (!WritePacket(container, kMissionTextPacket, missionText_) ||
            !WritePacket(container, kDescriptionPacket, description_)) {
            return false;
        }
        container.Close();
        return true;
    }

    bool WritePacket(PacketedFile& container, int32_t index, const std::vector<uint8_t>& bytes) {
        const int32_t length = static_cast<int32_t>(bytes.size());
        const int32_t written = container.WritePacket(index, bytes.data(), length, PacketTypeStored);
        if (written <= 0 || written != length) {
            return Fail(0, "write packet " + std::to_string(index));
        }
        return true;
    }

    // Closing a container reports nothing, so the new file is read back: a checksum as its check word, two
    // stored packets with exactly the bytes written. Then it is flushed to disk before it replaces anything.
    bool CheckAndFlushContainer() {
        PacketedFile written;
        if (const uint32_t status = written.Open(containerPath_.c_str(), ModeRead, kChildSlots);
            status != 0) {
            return Fail(status, "reopen " + containerPath_);
        }
        uint8_t checkWord[4] = {};
        if (written.ReadAt(0, checkWord, 4) != 4 ||
            packetfile::GetLittleEndian32(checkWord) != written.Checksum() ||
            written.GetPacketCount() != kPacketCount ||
            !PacketReadsBack(written, kMissionTextPacket, missionText_) ||
            !PacketReadsBack(written, kDescriptionPacket, description_)) {
            return Fail(0, "check " + containerPath_);
        }
        if (!platform::Files().FlushFileBuffers(written.GetHandle())) {
            return Fail(platform::Files().GetLastError(), "flush " + containerPath_);
        }
        return true;
    }

    static bool PacketReadsBack(PacketedFile& container, int32_t index,
                                const std::vector<uint8_t>& expected) {
        if (container.SeekPacket(index) != 0 || container.GetPacketType() != PacketTypeStored ||
            container.GetPacketSize() != expected.size()) {
            return false;
        }
        std::vector<uint8_t> bytes(expected.size());
        const int32_t read = container.ReadPacket(index, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return read >= 0 && static_cast<std::size_t>(read) == bytes.size() && bytes == expected;
    }

    // One rename: the target names either its previous contents or the complete new file.
    bool ReplaceTarget() {
        if (!platform::Files().ReplaceFile(containerPath_, targetPath_)) {
            return Fail(platform::Files().GetLastError(), "replace " + targetPath_);
        }
        containerCreated_ = false;
        return true;
    }

    bool Fail(uint32_t status, const std::string& what) {
        failure_.status = status;
        failure_.what = what;
        failure_.statusName = StatusName(status);
        return false;
    }

    const std::string& targetPath_;
    SaveFailure& failure_;
    bool textCreated_ = false;
    bool containerCreated_ = false;
    std::string containerPath_;
    uint32_t textBytes_ = 0;
    std::vector<uint8_t> missionText_;
    std::vector<uint8_t> description_;
};

}  // namespace

bool SaveMissionFile(const std::string& targetPath, const MissionSaveInput& input, SaveFailure& failure) {
    failure = SaveFailure{};
    return SaveSteps(targetPath, failure).Run(input);
}

}  // namespace mission
