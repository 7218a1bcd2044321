/*
 * Pins down the pilot generator's exact number sequence and the way DrawPilots turns those numbers
 * into pilot positions. Each drawing test starts from a new generator, so the expected positions
 * follow from the fixed sequence 41, 18467, 6334, 26500. Checking the generator after a draw also
 * shows how many values were taken, which matters because an extra draw would shift every later
 * pilot.
 */
#include "mission/PilotDraw.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace mission_tests {

using namespace mission;
namespace {

// The first value can be worked out by hand: state 1 becomes 1 * 214013 + 2531011 = 2745024, and
// its bits from 16 upwards give 41.
TEST(PilotGeneratorTest, NewGeneratorGivesTheFixedSequence) {
    PilotGenerator generator;
    const std::vector<uint32_t> expected = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    std::vector<uint32_t> drawn;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        drawn.push_back(generator.Next());
    }
    EXPECT_EQ(drawn, expected);
}

TEST(PilotGeneratorTest, StateWrapsModulo2To32AndValuesStayBelow32768) {
    PilotGenerator generator(0xFFFFFFFFu);
    // 0xFFFFFFFF * 214013 + 2531011 modulo 2^32 is 2316998 (0x235AC6).
    EXPECT_EQ(generator.Next(), 0x23u);
    EXPECT_EQ(generator.State(), 2316998u);
    PilotGenerator high(0x7FFFFFFFu);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(high.Next(), 32768u);
    }
}

TEST(PilotGeneratorTest, ProcessGeneratorStartsAtStateOneInEveryRun) {
    // The death-test child is a fresh run of this program, so the process-wide generator has drawn nothing
    // there, whatever other tests did here.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child process runs the program again from the start instead of only
    // forking, so it does not inherit numbers drawn by earlier tests. The previous style is put
    // back below for the tests that follow.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool fresh = ProcessPilotGenerator().State() == 1 && ProcessPilotGenerator().Next() == 41 &&
                               ProcessPilotGenerator().Next() == 18467;
            std::exit(fresh ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
    // Both calls must return the same object, or separate callers would each restart the sequence.
    EXPECT_EQ(&ProcessPilotGenerator(), &ProcessPilotGenerator());
}

SlotEntry Slot(int32_t unit, uint32_t type, int32_t pilot) {
    return SlotEntry{unit, type, pilot};
}

// The record count includes position 0, which means no pilot, so 5 records leave positions 1 to 4
// and the divisor is 4.
TEST(DrawPilotsTest, OnlyMechSlotsWithAUnitAndNoPilotGetOneInSlotOrder) {
    SlotTable table{};
    table[0][0] = Slot(1, kUnitTypeA, 0);        // draws 41 % 4 + 1 = 2
    table[0][1] = Slot(2, kUnitTypeW, 3);        // has a pilot: kept
    table[0][2] = Slot(0, kUnitTypeJ, 0);        // empty slot: none
    table[0][3] = Slot(4, kUnitTypeVehicle, 0);  // vehicle: none
    table[0][4] = Slot(5, 7, 0);                 // an unknown type counts as a vehicle
    table[0][5] = Slot(6, 0xFFFFFFFFu, 0);       // compared unsigned: not a mech
    table[0][11] = Slot(-1, kUnitTypeJ, 0);      // any unit position but 0 counts: 18467 % 4 + 1 = 4
    table[1][0] = Slot(9, kUnitTypeW, 0);        // side 1 after side 0: 6334 % 4 + 1 = 3
    table[1][11] = Slot(3, kUnitTypeA, -2);      // a pilot position other than 0 is kept

    // Copied before the draw, so the comparison also catches changes to slots or fields that
    // should stay untouched.
    SlotTable expected = table;
    expected[0][0].pilotPosition = 2;
    expected[0][11].pilotPosition = 4;
    expected[1][0].pilotPosition = 3;

    PilotGenerator generator;
    EXPECT_EQ(DrawPilots(table, 5, generator), 3);
    EXPECT_EQ(table, expected);
    EXPECT_EQ(generator.Next(), 26500u);  // exactly three values were taken
}

// With 2 records the divisor is 1, so every remainder is 0 and every position is 1. Side 0 has no
// units and must stay without pilots.
TEST(DrawPilotsTest, TwoPilotRecordsAlwaysGivePositionOne) {
    SlotTable table{};
    for (SlotEntry& slot : table[1]) {
        slot = Slot(1, kUnitTypeA, 0);
    }
    PilotGenerator generator;
    EXPECT_EQ(DrawPilots(table, 2, generator), 12);
    for (const SlotEntry& slot : table[1]) {
        EXPECT_EQ(slot.pilotPosition, 1);
    }
    for (const SlotEntry& slot : table[0]) {
        EXPECT_EQ(slot.pilotPosition, 0);
    }
}

// One record would make the divisor 0, so the draw has to stop before dividing. The state still
// being 1 proves that the generator was not advanced.
TEST(DrawPilotsTest, FewerThanTwoPilotRecordsGiveNoPilotAndTakeNoValue) {
    for (uint32_t records : {0u, 1u}) {
        SlotTable table{};
        table[0][0] = Slot(1, kUnitTypeA, 0);
        const SlotTable before = table;
        PilotGenerator generator;
        EXPECT_EQ(DrawPilots(table, records, generator), 0) << records << " records";
        EXPECT_EQ(table, before) << records << " records";
        EXPECT_EQ(generator.State(), 1u) << records << " records";
    }
}

TEST(DrawPilotsTest, LargeCatalogueUsesTheWholeValue) {
    SlotTable table{};
    table[0][0] = Slot(1, kUnitTypeA, 0);
    PilotGenerator generator;
    generator.Next();  // skip 41
    DrawPilots(table, 20000, generator);
    // 18467 % 19999 + 1 = 18468: the divisor is larger than the value, so nothing is reduced.
    EXPECT_EQ(table[0][0].pilotPosition, 18468);
}

}  // namespace
}  // namespace mission_tests
