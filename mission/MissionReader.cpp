#include "mission/MissionReader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "fileio/DataFile.h"
#include "fileio/PacketedFile.h"
#include "mission/CheckOrExit.h"
#include "mission/MissionSchema.h"
#include "typedini/TypedIniFile.h"

namespace mission {

namespace {

// A mission file of up to this size is read with one read as it is opened, and every later read of Open is
// answered from those bytes (fileio::DataFile::SetWholeReadLimit): mission files hold a few kilobytes.
constexpr uint32_t kWholeReadLimit = 1 << 20;
// The description is read in pieces of this size, up to its first zero byte.
constexpr uint32_t kDescriptionPiece = 64 * 1024;

// The diagnostic texts of Open's checks, blanks included.
constexpr const char* kTextOpenContainer = " Couldn't open .MPK file ";
constexpr const char* kTextFindPacket0 = " Couldn't find packet 0 in .MPK file ";
constexpr const char* kTextOpenPacket0 = " Couldn't open packet 0 in .MPK file ";
constexpr const char* kTextFindMultiplayer = " Couldn't find Multiplayer block in file ";
constexpr const char* kTextLongMissionName = " Couldn't read mission name in Multiplayer file ";
constexpr const char* kTextLongMapName = " Couldn't read map name in Multiplayer file ";
constexpr const char* kTextMapFileName = " Couldn't read map file name in Multiplayer file ";
constexpr const char* kTextMissionName = " Couldn't find mission name ";
constexpr const char* kTextFindResourcePoints = " Couldn't find ResourcePoints block in MPK file ";
constexpr const char* kTextNumPoints = " Couldn't find points in ResourcePoints block in MPK file ";
constexpr const char* kTextFindGeneral = "Couldn't find General block";
constexpr const char* kTextPurchaseFile = "Couldn't find purchase file string ";
constexpr const char* kTextFindPacket1 = " Couldn't find packet 1 in .MPK file ";
constexpr const char* kTextOpenPacket1 = " Couldn't open packet 1 in .MPK file ";
constexpr const char* kTextReadDescription = "Could not read Mission Description";

// The names of the force blocks and of the number keys of every slot, made once: every Open reads them all.
struct ForceKeys {
    std::array<std::string, kSideCount> blocks;
    std::array<std::string, kSlotsPerSide> type;
    std::array<std::string, kSlotsPerSide> unitData;
    std::array<std::string, kSlotsPerSide> pilotData;
};

const ForceKeys& ForceKeyNames() {
    static const ForceKeys keys = [] {
        ForceKeys made;
        for (int side = 0; side < kSideCount; ++side) {
            made.blocks[side] = ForceBlockName(side);
        }
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            made.type[slot] = SlotTypeKey(slot);
            made.unitData[slot] = SlotUnitDataKey(slot);
            made.pilotData[slot] = SlotPilotDataKey(slot);
        }
        return made;
    }();
    return keys;
}

// One Open: the steps share the record, the failure and the block being read, and each check that fails
// fills the failure once.
class OpenSteps {
  public:
    OpenSteps(MissionRecord& record, ReadFailure& failure) : record_(record), failure_(failure) {}

    bool Run(const std::string& path) {
        fileio::PacketedFile container;
        container.SetWholeReadLimit(kWholeReadLimit);
        if (!Check(container.Open(path.c_str(), fileio::ModeRead, fileio::StandardChildSlots),
                   kTextOpenContainer)) {
            return false;
        }
        if (!Check(container.SeekPacket(kMissionTextPacket), kTextFindPacket0)) {
            failure_.packetMissing = true;
            return false;
        }
        if (!ReadMissionText(container)) {
            return false;
        }
        return ReadDescription(container);
    }

  private:
    // Packet 0: the values of the mission text, in Open's order.
    bool ReadMissionText(fileio::PacketedFile& container) {
        typedini::TypedIniFile text;
        if (!Check(text.OpenChild(&container, container.GetPacketSize(), fileio::StandardChildSlots),
                   kTextOpenPacket0)) {
            return false;
        }
        const bool read =
            SelectBlock(text, kBlockMultiplayer, kTextFindMultiplayer) &&
            ReadText(text, kKeyLongMissionName, record_.longMissionName, kTextLongMissionName) &&
            ReadText(text, kKeyLongMapName, record_.longMapName, kTextLongMapName) &&
            ReadText(text, kKeyMapFileName, record_.mapFileName, kTextMapFileName) &&
            ReadText(text, kKeyMissionName, record_.missionName, kTextMissionName) &&
            SelectBlock(text, kBlockResourcePoints, kTextFindResourcePoints) &&
            ReadNumber(text, kKeyNumPoints, record_.numPoints, kTextNumPoints) &&
            SelectBlock(text, kBlockGeneral, kTextFindGeneral) &&
            ReadText(text, kKeyPurchaseFile, record_.purchaseFile, kTextPurchaseFile) && ReadForces(text);
        if (read) {
            // Only a probe: every later step selects its own block, so the selection it leaves does not
            // matter.
            record_.hasDropCheat = text.SeekBlock(kBlockDropCheatOn) == 0;
            record_.hasDropCheatOff = text.SeekBlock(kBlockDropCheatOff) == 0;
        }
        text.Close();
        return read;
    }

    // The force blocks, read only when MPQuickStart is present; without it the slot table stays all zero.
    bool ReadForces(typedini::TypedIniFile& text) {
        record_.slotTable = SlotTable{};
        record_.hasQuickStart = text.SeekBlock(kBlockQuickStart) == 0;
        if (!record_.hasQuickStart) {
            return true;
        }
        const ForceKeys& keys = ForceKeyNames();
        for (int side = 0; side < kSideCount; ++side) {
            if (!SelectBlock(text, keys.blocks[side], std::nullopt)) {
                return false;
            }
            for (int slot = 0; slot < kSlotsPerSide; ++slot) {
                SlotEntry& entry = record_.slotTable[side][slot];
                uint32_t unitPosition = 0;
                uint32_t pilotPosition = 0;
                if (!ReadNumber(text, keys.type[slot], entry.unitType, std::nullopt) ||
                    !ReadNumber(text, keys.unitData[slot], unitPosition, std::nullopt) ||
                    !ReadNumber(text, keys.pilotData[slot], pilotPosition, std::nullopt)) {
                    return false;
                }
                entry.unitPosition = static_cast<int32_t>(unitPosition);
                entry.pilotPosition = static_cast<int32_t>(pilotPosition);
            }
        }
        return true;
    }

    // Packet 1: its bytes up to its first zero byte, where the description ends, read through a window on
    // the container in pieces, with one zero byte appended. What follows the zero is never read: a file
    // padded after it costs no memory, and a packet of 2 GiB or more reads as one of a few bytes does.
    bool ReadDescription(fileio::PacketedFile& container) {
        packet_ = 1;
        block_.clear();
        key_.clear();
        if (!Check(container.SeekPacket(kDescriptionPacket), kTextFindPacket1)) {
            failure_.packetMissing = true;
            return false;
        }
        const uint32_t length = container.GetPacketSize();
        fileio::DataFile window;
        if (!Check(window.OpenChild(&container, length, fileio::StandardChildSlots), kTextOpenPacket1)) {
            return false;
        }
        std::vector<uint8_t> description;
        std::vector<uint8_t> piece(std::min(length, kDescriptionPiece));
        bool ended = false;
        for (uint32_t done = 0; done < length && !ended;) {
            const uint32_t count = std::min(kDescriptionPiece, length - done);
            const int32_t bytesRead = window.Read(piece.data(), static_cast<int32_t>(count));
            // A short read would leave part of the description unread: it fails like a read of nothing.
            if (bytesRead <= 0 || static_cast<uint32_t>(bytesRead) != count) {
                window.Close();
                Fail(0, kTextReadDescription);
                return false;
            }
            auto end = std::find(piece.begin(), piece.begin() + count, uint8_t{0});
            ended = end != piece.begin() + count;
            description.insert(description.end(), piece.begin(), ended ? end + 1 : end);
            done += count;
        }
        window.Close();
        if (length == 0) {
            Fail(0, kTextReadDescription);
            return false;
        }
        description.push_back(0);
        record_.description = std::move(description);
        return true;
    }

    bool SelectBlock(typedini::TypedIniFile& text, const std::string& block, std::optional<const char*> why) {
        block_ = block;
        key_.clear();
        return Check(text.SeekBlock(block.c_str()), why);
    }

    bool ReadText(typedini::TypedIniFile& text, const char* key, std::string& value, const char* why) {
        key_ = key;
        std::array<char, kTextCapacity> buffer{};
        if (!Check(text.ReadKeyString(key, buffer.data(), kTextCapacity), why)) {
            return false;
        }
        value = buffer.data();
        return true;
    }

    bool ReadNumber(typedini::TypedIniFile& text, const std::string& key, uint32_t& value,
                    std::optional<const char*> why) {
        key_ = key;
        return Check(text.ReadKeyULong(key.c_str(), value), why);
    }

    // The status check: passes on 0, otherwise records the failure.
    bool Check(uint32_t status, std::optional<const char*> why) {
        if (status == 0) {
            return true;
        }
        Fail(status, why);
        return false;
    }

    void Fail(uint32_t status, std::optional<const char*> why) {
        failure_.status = status;
        failure_.text = why.has_value() ? std::optional<std::string>(*why) : std::nullopt;
        failure_.packet = packet_;
        failure_.block = block_;
        failure_.key = key_;
        failure_.statusName = StatusName(status);
    }

    MissionRecord& record_;
    ReadFailure& failure_;
    int packet_ = 0;
    std::string block_;
    std::string key_;
};

}  // namespace

bool ReadMissionFile(const std::string& path, MissionRecord& record, ReadFailure& failure) {
    record = MissionRecord{};
    failure = ReadFailure{};
    return OpenSteps(record, failure).Run(path);
}

}  // namespace mission
