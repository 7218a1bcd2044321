/*
 * Checks how list positions in a mission's slot table become the profile strings saved with it,
 * and how a mech without a pilot is given one first. The fixture writes three small catalogue
 * files and loads them; the parameterized test asks ProfilesOf about single slots, and the last
 * test runs PrepareSaveInput over a whole table. SlotEntry takes unit position, unit type and
 * pilot position, in that order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "MissionTestSupport.h"
#include "mission/CatalogueSet.h"
#include "tests/support/Bytes.h"
#include "tests/support/ScratchDirectory.h"

namespace mission_tests {

using namespace mission;
namespace {

using namespace test_support;

// Catalogues whose list order differs from their record order, so that a profile taken by record number
// instead of by list position shows: mechs (none), Anvil, Kite; vehicles (none), Skiff; pilots (none), Ash,
// Zed.
class CatalogueSetTest : public test_support::ScratchDirectoryTest {
  protected:
    void SetUp() override {
        ScratchDirectoryTest::SetUp();
        // A mech record is four lines: the name, then the profiles for types A, W and J. Kite is
        // record 1 and Anvil record 2, while in the list Anvil has position 1 and Kite position 2.
        WriteFileBytes("mech.dat",
                       ToBytes(CrLfLines({"(none)", "none_a", "none_w", "none_j", "Kite", "kite_a", "kite_w",
                                          "kite_j", "Anvil", "anvil_a", "anvil_w", "anvil_j"})));
        WriteFileBytes("vehicle.dat", ToBytes(CrLfLines({"(none)", "none_v", "Skiff", "skiff_v"})));
        WriteFileBytes("pilot.dat", ToBytes(CrLfLines({"(none)", "none_p", "Zed", "zed_p", "Ash", "ash_p"})));
        ASSERT_TRUE(mechs.Load("mech.dat") && vehicles.Load("vehicle.dat") && pilots.Load("pilot.dat"));
    }

    CatalogueSet Set() const { return {mechs, vehicles, pilots}; }

    catalogue::Catalogue mechs{catalogue::CatalogueKind::Mech};
    catalogue::Catalogue vehicles{catalogue::CatalogueKind::Vehicle};
    catalogue::Catalogue pilots{catalogue::CatalogueKind::Pilot};
};

struct ProfileCase {
    // Becomes the suffix of the generated test name, so it must be unique and a valid part of an
    // identifier.
    const char* name;
    SlotEntry entry;
    std::optional<std::string> unitProfile;
    std::optional<std::string> pilotProfile;
};

class SlotProfilesTest : public CatalogueSetTest, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(SlotProfilesTest, AreTheProfilesSaveWritesForTheSlot) {
    const SlotProfiles profiles = Set().ProfilesOf(GetParam().entry);
    EXPECT_EQ(profiles.unitProfile, GetParam().unitProfile);
    EXPECT_EQ(profiles.pilotProfile, GetParam().pilotProfile);
}

// Mech position 1 with type W must give anvil_w; taken as a record number it would give kite_w.
// The lists of mechs and pilots have positions 0 to 2, so unit 3 and pilot -1 both fall outside.
INSTANTIATE_TEST_SUITE_P(
    Slots, SlotProfilesTest,
    ::testing::Values(
        ProfileCase{"NoUnitNoKeys", SlotEntry{0, kUnitTypeA, 1}, std::nullopt, std::nullopt},
        ProfileCase{"MechTakesTheProfileOfItsVariant", SlotEntry{1, kUnitTypeW, 2}, "anvil_w", "zed_p"},
        ProfileCase{"PilotPositionZeroIsTheFirstRecord", SlotEntry{2, kUnitTypeJ, 0}, "kite_j", "none_p"},
        ProfileCase{"VehicleHasNoPilotProfile", SlotEntry{1, kUnitTypeVehicle, 1}, "skiff_v", std::nullopt},
        ProfileCase{"TypeAboveThreeCountsAsVehicle", SlotEntry{1, 7, 2}, "skiff_v", std::nullopt},
        ProfileCase{"PositionsOutsideTheListsGiveNone", SlotEntry{3, kUnitTypeA, -1}, std::nullopt,
                    std::nullopt}),
    [](const ::testing::TestParamInfo<ProfileCase>& info) { return std::string(info.param.name); });

TEST_F(CatalogueSetTest, PrepareSaveInputDrawsPilotsThenTakesTheDrawnPilotsProfiles) {
    MissionSaveInput input;
    input.missionName = "kept";
    input.slotTable[0][0] = SlotEntry{2, kUnitTypeA, 0};        // drawn: 41 % 2 + 1 = 2, Zed
    input.slotTable[0][1] = SlotEntry{1, kUnitTypeVehicle, 0};  // a vehicle draws no pilot
    input.slotTable[1][4] = SlotEntry{1, kUnitTypeJ, 1};        // has its pilot
    PilotGenerator generator;

    // The draw has to come before the profiles are taken: slot 0 of side 0 starts with pilot 0,
    // whose profile is none_p, and must end with position 2 and zed_p.
    EXPECT_EQ(PrepareSaveInput(input, Set(), generator), 1);
    EXPECT_EQ(input.slotTable[0][0], (SlotEntry{2, kUnitTypeA, 2}));
    EXPECT_EQ(input.profiles[0][0].unitProfile, "kite_a");
    EXPECT_EQ(input.profiles[0][0].pilotProfile, "zed_p");
    EXPECT_EQ(input.profiles[0][1].unitProfile, "skiff_v");
    EXPECT_EQ(input.profiles[1][4].unitProfile, "anvil_j");
    EXPECT_EQ(input.profiles[1][4].pilotProfile, "ash_p");
    EXPECT_FALSE(input.profiles[1][0].unitProfile.has_value());  // an empty slot
    EXPECT_EQ(input.missionName, "kept");
    // A generator advanced once by hand must reach the same state, which shows that the vehicle,
    // the mech with a pilot and the empty slots took no value.
    PilotGenerator oneValueTaken;
    oneValueTaken.Next();
    EXPECT_EQ(generator.State(), oneValueTaken.State());
}

}  // namespace
}  // namespace mission_tests
