#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fileio/PacketedFile.h"
#include "fileio/WrittenContainerCheck.h"
#include "mission/CheckOrExit.h"
#include "mission/MissionSchema.h"
#include "mission/MissionWriter.h"
#include "platform/files/ReplacementFile.h"
#include "typedini/IniLineFormat.h"
#include "typedini/TypedIniFile.h"

namespace mission {

namespace {

// Packet 1: the description up to its first zero byte, then that zero byte.
std::vector<uint8_t> DescriptionPacket(const std::optional<std::string>& description) {
    const std::string text = description.has_value() ? description->substr(0, description->find('\0'))
                                                     : std::string(kNoDescriptionText);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The status of a transfer that fell short: the code it left, else `otherwise`.
uint32_t TransferFailure(uint32_t otherwise) {
    return fileio::LastFileError != fileio::FileSuccess ? fileio::LastFileError : otherwise;
}

// One Save. Everything it writes goes into the private new file of one replacement of the target: first the
// mission text, which is read back into memory, then the container that takes the target's place.
class SaveSteps {
  public:
    SaveSteps(const std::string& targetPath, SaveFailure& failure)
        : targetPath_(targetPath), failure_(failure) {}

    bool Run(const MissionSaveInput& input) {
        platform::files::ReplacementFile replacement;
        if (const uint32_t status = replacement.Open(targetPath_); status != 0) {
            return Fail(status, "open");
        }
        newFile_ = replacement.Path();
        description_ = DescriptionPacket(input.description);
        if (!WriteMissionText(input) || !ReadMissionText() || !WriteContainer()) {
            return false;  // the replacement discards the new file
        }
        const uint32_t status = replacement.Commit([this](const std::string& path) {
            return fileio::CheckWrittenContainer(
                path.c_str(),
                {fileio::PacketInMemory(fileio::PacketTypeStored, missionText_.data(),
                                        static_cast<uint32_t>(missionText_.size())),
                 fileio::PacketInMemory(fileio::PacketTypeStored, description_.data(),
                                        static_cast<uint32_t>(description_.size()))},
                true);
        });
        if (status != 0) {
            return Fail(status, platform::files::ReplacementStepText(replacement.FailedStep(), "file"));
        }
        return true;
    }

  private:
    // The mission text through the typed ini writer; closing adds the footer line.
    bool WriteMissionText(const MissionSaveInput& input) {
        typedini::TypedIniFile text;
        if (const uint32_t status = text.Create(newFile_.c_str()); status != 0) {
            return Fail(status, "create the mission text");
        }
        // Create writes the header line but does not report that write.
        if (text.GetLength() != typedini::HeaderLine().size()) {
            return Fail(TransferFailure(0), "write the header line");
        }
        if (!mission::WriteMissionText(text, input, failure_, &textBytes_)) {
            return Fail(failure_.status, failure_.what);
        }
        text.Close();
        return true;
    }

    // Packet 0 is the exact bytes of the text file. Neither the header line (written by Create) nor the
    // footer line (written by Close) reports its write, so the file's length shows whether both are there;
    // a size query that fails gives a length that is not the one expected, and the read stops there.
    bool ReadMissionText() {
        fileio::DataFile text;
        if (const uint32_t status = text.Open(newFile_.c_str(), fileio::ModeRead, 0); status != 0) {
            return Fail(status, "read back the mission text");
        }
        const std::size_t expected =
            typedini::HeaderLine().size() + textBytes_ + typedini::FooterLine().size();
        const uint32_t length = text.GetLength();
        if (length != expected) {
            return Fail(TransferFailure(fileio::ShortWrite), "write the mission text");
        }
        missionText_.assign(length, 0);
        if (text.Seek(0, 0) != fileio::FileSuccess ||
            text.Read(missionText_.data(), static_cast<int32_t>(length)) != static_cast<int32_t>(length)) {
            return Fail(TransferFailure(0), "read back the mission text");
        }
        return true;
    }

    // The container in place of the text: a table of two packets, packet 0 the mission text, packet 1 the
    // description. Closing writes the table and the checksum.
    bool WriteContainer() {
        fileio::PacketedFile container;
        if (const uint32_t status = container.Create(newFile_.c_str()); status != 0) {
            return Fail(status, "create the container");
        }
        fileio::LastFileError = fileio::FileSuccess;
        container.ReserveTable(kMissionPacketCount, 0);
        if (!WritePacket(container, kMissionTextPacket, missionText_) ||
            !WritePacket(container, kDescriptionPacket, description_)) {
            return false;
        }
        // Every transfer must have succeeded, the unreported ones too (the reads that sum the checksum).
        const uint32_t status = container.FinishAndClose();
        if (status != fileio::FileSuccess || fileio::LastFileError != fileio::FileSuccess) {
            return Fail(TransferFailure(status), "finish the container");
        }
        return true;
    }

    bool WritePacket(fileio::PacketedFile& container, int32_t index, const std::vector<uint8_t>& bytes) {
        const int32_t length = static_cast<int32_t>(bytes.size());
        const int32_t written = container.WritePacket(index, bytes.data(), length, fileio::PacketTypeStored);
        if (written <= 0 || written != length) {
            return Fail(TransferFailure(0), "write packet " + std::to_string(index));
        }
        return true;
    }

    // `what` names the step; the message ends with the path concerned.
    bool Fail(uint32_t status, const std::string& what) {
        failure_.status = status;
        failure_.what = what + (what == "open" ? " " : " for ") + targetPath_;
        failure_.statusName = StatusName(status);
        return false;
    }

    const std::string& targetPath_;
    SaveFailure& failure_;
    std::string newFile_;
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
