// The lists the editor fills from its catalogues: the same texts in the same order as a list that takes
// each name on its own, the list map that the control's own search gives, and profiles reached through it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EditorFixture.h"

namespace app_tests {

using namespace app;

using namespace test_support;
namespace {

namespace id = app::id;

class CatalogueLists : public EditorTest {};

// Names that compare equal, hyphens and apostrophes passed over, and a group at the top of the list.
CatalogueFiles TrickyCatalogues() {
    CatalogueFiles files = SmallCatalogues();
    files.mech =
        "heron\nh1a\nh1w\nh1j\n"
        "(none)\nna\nnw\nnj\n"
        "HERON\nh2a\nh2w\nh2j\n"
        "Co-op\nca\ncw\ncj\n"
        "coop\nda\ndw\ndj\n"
        "(NONE)\nma\nmw\nmj\n"
        "O'Dell\noa\now\noj\n"
        "Heron\nh3a\nh3w\nh3j\n";
    return files;
}

TEST_F(CatalogueLists, HoldWhatAFillOneNameAtATimeGives) {
    StartEditor(TrickyCatalogues());
    platform::ui::DropDownList& filled = dialog->UnitList(0);
    platform::ui::DropDownList& oneByOne = dialog->UnitList(1);
    oneByOne.ResetContent();
    std::vector<std::string> names;
    for (uint32_t r = 0; r < dialog->mechCatalogue.RecordCount(); ++r) {
        names.push_back(dialog->mechCatalogue.MechName(static_cast<int32_t>(r)));
        oneByOne.AddString(names.back());
    }
    EXPECT_EQ(filled.Texts(), oneByOne.Texts());

    // The map as the control's own exact search defines it: from position 1 on, wrapping round to 0.
    std::vector<int32_t> expectedMap(names.size(), 0);
    for (std::size_t r = 0; r < names.size(); ++r) {
        int32_t position = oneByOne.FindStringExact(0, names[r]);
        ASSERT_NE(position, platform::ui::ListError);
        expectedMap[static_cast<std::size_t>(position)] = static_cast<int32_t>(r);
    }
    EXPECT_EQ(dialog->mechCatalogue.listMap(), expectedMap);
}

TEST_F(CatalogueLists, PositionsLeadToTheRecordsProfiles) {
    StartEditor();
    ASSERT_TRUE(user->Click(id::TypeButton(2, 1)));
    ASSERT_TRUE(user->Choose(id::UnitList(2), "Kite"));
    ASSERT_TRUE(user->Choose(id::PilotList(2), "Ash"));
    const mission::SlotEntry& entry = Entry(0, 2);
    std::optional<int32_t> mech = dialog->mechCatalogue.RecordAtPosition(entry.unitPosition);
    std::optional<int32_t> pilot = dialog->pilotCatalogue.RecordAtPosition(entry.pilotPosition);
    ASSERT_TRUE(mech && pilot);
    EXPECT_STREQ(dialog->mechCatalogue.MechProfile(*mech, entry.unitType), "kite_w");
    EXPECT_STREQ(dialog->pilotCatalogue.PilotProfile(*pilot), "ash_p");

    ASSERT_TRUE(user->Click(id::TypeButton(3, 3)));
    ASSERT_TRUE(user->Choose(id::UnitList(3), "Skiff"));
    std::optional<int32_t> vehicle = dialog->vehicleCatalogue.RecordAtPosition(Entry(0, 3).unitPosition);
    ASSERT_TRUE(vehicle);
    EXPECT_STREQ(dialog->vehicleCatalogue.VehicleProfile(*vehicle), "skiff_v");
}

TEST_F(CatalogueLists, AreReadFromTheCataloguePathsWhateverTheirCase) {
    scratch.WriteFile("Data/OSTREL/MECH.DAT", *SmallCatalogues().mech);
    scratch.WriteFile("Data/OSTREL/Pilot.Dat", *SmallCatalogues().pilot);
    CatalogueFiles none;
    StartEditor(none);
    EXPECT_EQ(user->ListTexts(id::UnitList(0)), MechNames());
    EXPECT_EQ(user->ListTexts(id::PilotList(11)), PilotNames());
    EXPECT_EQ(dialog->vehicleCatalogue.RecordCount(), 0u);
}

// A catalogue saved as UTF-8 shows its names decoded; a single-byte one byte for byte. Only the showing
// changes: the names' bytes, their order (the byte collation of the file's own bytes) and every byte Save
// writes are the file's.
TEST_F(CatalogueLists, AUtf8CatalogueIsShownDecodedAndKeepsItsBytesAndOrder) {
    using platform::ui::TextEncoding;
    struct Case {
        const char* name;
        std::string zoe;  // the pilot's name as the file has it
        TextEncoding pilots;
    };
    const Case cases[] = {{"Utf8", "Zo\xC3\xAB", TextEncoding::Utf8},
                          {"SingleByte", "Zo\xEB", TextEncoding::SingleByte}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        user.reset();
        dialog.reset();
        CatalogueFiles files = SmallCatalogues();
        files.pilot = "Zed\nzed_p\n(none)\nnone_p\n" + c.zoe + "\nzoe_p\nAsh\nash_p\n";
        StartEditor(files);
        for (int32_t slot = 0; slot < 12; ++slot) {
            EXPECT_EQ(dialog->PilotList(slot).Encoding(), c.pilots);
            EXPECT_EQ(dialog->UnitList(slot).Encoding(), TextEncoding::SingleByte);  // plain ASCII
        }
        EXPECT_EQ(user->ListTexts(id::PilotList(0)),
                  (std::vector<std::string>{"(none)", "Ash", "Zed", c.zoe}));
        ASSERT_TRUE(user->Choose(id::UnitList(0), "Kite"));
        ASSERT_TRUE(user->Choose(id::PilotList(0), 3));
        EXPECT_EQ(Entry(0, 0).pilotPosition, 3);
        EXPECT_EQ(dialog->pilotCatalogue.PilotName(dialog->pilotCatalogue.listMap()[3]), c.zoe);
    }
}

}  // namespace
}  // namespace app_tests
