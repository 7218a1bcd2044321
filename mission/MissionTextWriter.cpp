#include <string>
#include <string_view>

#include "mission/CheckOrExit.h"
#include "mission/MissionSchema.h"
#include "mission/MissionWriter.h"
#include "typedini/IniLineFormat.h"
#include "typedini/TypedIniFile.h"

namespace mission {

namespace {

// The value as it can stand in a text key line: up to its first zero byte (the writer takes a zero-ended
// text), and cut so that key name and value fit the line limit.
std::string FitValue(std::string_view key, std::string_view value) {
    value = value.substr(0, value.find('\0'));
    const std::size_t room = key.size() < kMaxKeyAndValueLength ? kMaxKeyAndValueLength - key.size() : 0;
    return std::string(value.substr(0, room));
}

// The writes of one mission text. Each must transfer its whole line: the writer reports the bytes written,
// and a line written in part would leave a text that reads back differently.
class TextWrites {
  public:
    TextWrites(TypedIniFile& file, SaveFailure& failure) : file_(file), failure_(failure) {}

    bool Block(const std::string& name) {
        return Expect(file_.WriteBlock(name.c_str()), typedini::BlockLines(name), "write block " + name);
    }

    bool String(const std::string& key, std::string_view value) {
        const std::string fitted = FitValue(key, value);
        return Expect(file_.WriteKeyString(key.c_str(), fitted.c_str()), typedini::StringKeyLine(key, fitted),
                      "write " + key);
    }

    bool Long(const std::string& key, int32_t value) {
        return Expect(file_.WriteKeyLong(key.c_str(), value, -1), typedini::LongKeyLine(key, value, -1),
                      "write " + key);
    }

    bool ULong(const std::string& key, uint32_t value) {
        return Expect(file_.WriteKeyULong(key.c_str(), value), typedini::ULongKeyLine(key, value),
                      "write " + key);
    }

    uint32_t BytesWritten() const { return bytesWritten_; }

  private:
    bool Expect(int32_t written, const std::string& line, const std::string& what) {
        if (written > 0) {
            bytesWritten_ += static_cast<uint32_t>(written);
        }
        if (written <= 0 || static_cast<std::size_t>(written) != line.size()) {
            // The code the failed write left (DiskFull, ...); 0 for a write that moved nothing without one.
            failure_.status = LastFileError;
            failure_.what = what;
            failure_.statusName = StatusName(failure_.status);
            return false;
        }
        return true;
    }

    TypedIniFile& file_;
    SaveFailure& failure_;
    uint32_t bytesWritten_ = 0;
};

// The keys of one slot: the three numbers always, the profiles where the schema has them and the caller
// resolved one.
bool WriteSlot(TextWrites& writes, int slot, const SlotEntry& entry, const SlotProfiles& profiles) {
    if (!writes.ULong(SlotTypeKey(slot), entry.unitType) ||
        !writes.ULong(SlotUnitDataKey(slot), static_cast<uint32_t>(entry.unitPosition)) ||
        !writes.ULong(SlotPilotDataKey(slot), static_cast<uint32_t>(entry.pilotPosition))) {
        return false;
    }
    if (entry.unitPosition == 0) {
        return true;
    }
    if (profiles.unitProfile.has_value() && !writes.String(SlotUnitProfileKey(slot), *profiles.unitProfile)) {
        return false;
    }
    if (IsMechType(entry.unitType) && profiles.pilotProfile.has_value() &&
        !writes.String(SlotPilotProfileKey(slot), *profiles.pilotProfile)) {
        return false;
    }
    return true;
}

bool WriteAll(TextWrites& writes, const MissionSaveInput& input) {
    if (!writes.Block(kBlockGeneral) || !writes.String(kKeyPurchaseFile, input.purchaseFile) ||
        !writes.String(kKeyGameStateName, kGameStateNameValue) ||
        !writes.Long(kKeyMissionNumber, kMissionNumberValue) || !writes.Block(kBlockMultiplayer) ||
        !writes.String(kKeyMissionName, input.missionName) ||
        !writes.String(kKeyLongMissionName, input.longMissionName) ||
        !writes.String(kKeyLongMapName, input.longMapName) ||
        !writes.String(kKeyMapFileName, input.mapFileName) || !writes.Block(kBlockResourcePoints) ||
        !writes.ULong(kKeyNumPoints, input.numPoints) || !writes.Block(kBlockQuickStart) ||
        !writes.Block(input.dropCheat ? kBlockDropCheatOn : kBlockDropCheatOff)) {
        return false;
    }
    for (int side = 0; side < kSideCount; ++side) {
        if (!writes.Block(ForceBlockName(side))) {
            return false;
        }
        for (int slot = 0; slot < kSlotsPerSide; ++slot) {
            if (!WriteSlot(writes, slot, input.slotTable[side][slot], input.profiles[side][slot])) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool WriteMissionText(TypedIniFile& file, const MissionSaveInput& input, SaveFailure& failure,
                      uint32_t* bytesWritten) {
    // The writes stop at the first failure, so what LastFileError holds then is that write's code.
    LastFileError = FileSuccess;
    TextWrites writes(file, failure);
    const bool written = WriteAll(writes, input);
    if (bytesWritten != nullptr) {
        *bytesWritten = writes.BytesWritten();
    }
    return written;
}

}  // namespace mission
