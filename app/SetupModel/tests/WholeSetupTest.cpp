/*
 * Exercises a whole setup, the image that joins eight part records behind a version and one
 * presence flag each. savedSetup() builds the reference image, partOffsets() finds where its parts
 * begin so that a test can alter one chosen byte, and SetupRecords gives each load records of its
 * own. The tests cover round trips, setups and parts of other versions, refusals that must change
 * nothing, and parts the setup has to create itself. Writing and reading need the same kind of
 * instrument, or the parts no longer line up.
 */
#include "InstrumentProfiles.h"
#include "SetupRecords.h"
#include "SetupTestSupport.h"

#include "app/SetupModel/CSrzSetup.h"

#include <gtest/gtest.h>

using namespace setup_test;

namespace {

// A setup with a value changed in every part, saved.
std::vector<BYTE> savedSetup(InstrumentRef instrument = {})
{
    SetupRecords records(std::move(instrument));
    records.cables.GetCurrentCable().GetInfo().m_cableId = "Saved µ";
    records.acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
    records.acquisition.m_spanEnd = 2000.0;
    // Without an instrument this value does not survive: it reads back as 0.0.
    records.specific.SetIor(0, 1.4712);
    records.eventTable.Set(CSerializableSetupEventTable::SpanEndMemory, 1);
    records.general.SetLossDecimals(2);
    records.mode.SetMode(CSrzSetupMode::Auto);
    records.switchPlan.SetLoops(40);
    return records.bind().SaveImage();
}

// Where each part begins in savedSetup() without an instrument.
std::vector<std::size_t> partOffsets(const std::vector<BYTE>& image)
{
    // Part lengths are measured, not read: each record loads from the rest of the image, and the
    // size of its own saved image then gives the next start. The records must be taken in file
    // order, which is also the order of the CSrzSetup part indexes applied to the result.
    SetupRecords records;
    std::vector<std::size_t> offsets;
    // Two bytes of version and eight flags of four bytes: 2 + 8 * 4 = 34.
    std::size_t at = 34;
    for (COTDRSerialize* part : std::initializer_list<COTDRSerialize*>{&records.cables, &records.acceptance,
             &records.acquisition, &records.specific, &records.eventTable, &records.general, &records.mode,
             &records.switchPlan}) {
        offsets.push_back(at);
        EXPECT_TRUE(part->LoadImage({image.begin() + static_cast<std::ptrdiff_t>(at), image.end()}));
        at += part->SaveImage().size();
    }
    return offsets;
}

} // namespace

TEST(WholeSetup, AllEightPartsBeginWithTheirFlags)
{
    const auto image = savedSetup();
    EXPECT_EQ(ToHex({image.begin(), image.begin() + 34}),
        "03 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00");
}

TEST(WholeSetup, RoundTripOfTheEightParts)
{
    // The reading records get the writer's instrument, because the layout of the specific part
    // depends on it.
    for (const auto& instrument : {InstrumentRef(), NewerMixedModule()}) {
        const auto image = savedSetup(instrument);
        SetupRecords records(instrument);
        auto setup = records.bind();
        ASSERT_TRUE(setup.LoadImage(image)) << setup.GetLoadError()->what();
        EXPECT_EQ(records.cables.GetCurrentCable().GetInfo().m_cableId, CString("Saved µ"));
        EXPECT_EQ(records.acceptance.Get(CSerializableSetupAcceptance::FailActive), 1);
        EXPECT_EQ(records.acquisition.m_spanEnd, 2000.0);
        EXPECT_EQ(records.eventTable.Get(CSerializableSetupEventTable::SpanEndMemory), 1);
        EXPECT_EQ(records.general.GetLossDecimals(), 2);
        EXPECT_EQ(records.mode.GetMode(), CSrzSetupMode::Auto);
        EXPECT_EQ(records.switchPlan.GetLoops(), 40);
        EXPECT_EQ(records.specific.GetIor(0), instrument ? 1.4712 : 0.0);
        EXPECT_EQ(setup.SaveImage(), image);
    }
}

TEST(WholeSetup, LastPartOfAnotherVersionTakesItsDefaults)
{
    auto image = savedSetup();
    // The switch part is the last one, so no later part has to be found behind a layout that
    // cannot be read.
    image[partOffsets(image)[CSrzSetup::Switch]] = 6;
    SetupRecords records;
    // 7 is neither the saved 40 nor the default 2, so ending at 2 proves that the part was reset
    // and not just left alone.
    records.switchPlan.SetLoops(7);
    auto setup = records.bind();
    ASSERT_TRUE(setup.LoadImage(image)) << setup.GetLoadError()->what();
    EXPECT_EQ(records.general.GetLossDecimals(), 2);
    EXPECT_EQ(records.switchPlan.GetLoops(), 2);
}

TEST(WholeSetup, AnotherVersionForgetsThePartsAndSavesEightZeroFlags)
{
    auto image = savedSetup();
    image[0] = 2;
    SetupRecords records;
    auto setup = records.bind();
    EXPECT_TRUE(setup.LoadImage(image));
    // The image holds 2 decimals; 3 shows that the general part was not taken from it although the
    // load reports success.
    EXPECT_EQ(records.general.GetLossDecimals(), 3);
    EXPECT_EQ(ToHex(setup.SaveImage()),
        "03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

// Damaged or misplaced setups are refused whole: not one part changes.
TEST(WholeSetup, RefusedSetupsLeaveEveryPartAsItWas)
{
    const auto image = savedSetup();
    const auto offsets = partOffsets(image);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        bool withoutGeneral;
        InstrumentRef instrument;
        const char* reason;
    };
    auto eventTableVersion = image;
    eventTableVersion[offsets[CSrzSetup::EventTable]] = 1;
    auto cableVersion = image;
    cableVersion[offsets[CSrzSetup::Cables] + 10] = 4; // the cable inside the list
    // Each reason is a piece of the expected message, looked for with find. The count 65538 is
    // 0x00010002, the bytes 02 00 01 00 read low byte first as one number.
    const Case cases[] = {
        // After an acquisition-specific part read without an instrument either fault is possible.
        {"event table of another version", eventTableVersion, false, {}, "or CSerializableSetupEventTable has version 1"},
        {"cable of another version", cableVersion, false, {}, "the fields after it cannot be placed"},
        {"cut in the mode part", {image.begin(), image.begin() + static_cast<std::ptrdiff_t>(offsets[CSrzSetup::Mode] + 5)},
            false, {}, "early"},
        {"general part flagged without its record", image, true, {}, "no record was given"},
        {"specific part written without an instrument", image, false, NewerMixedModule(), "count 65538 outside 0 to 64"},
        // Two wavelengths: the count reads as the event table's version, and the fields after it
        // give the mismatch away.
        {"specific part written with an instrument", savedSetup(NewerMixedModule()), false, {}, "cannot be placed"},
    };
    for (const auto& c : cases) {
        SetupRecords records(c.instrument);
        // These values differ from the saved 2, Auto and Saved µ. In the image cut in the mode
        // part the earlier parts are complete, so a load that filled the records while still
        // reading would show here.
        records.general.SetLossDecimals(6);
        records.mode.SetMode(CSrzSetupMode::Template);
        records.cables.GetCurrentCable().GetInfo().m_cableId = "Before";
        // Constructed directly because bind() passes all eight records and cannot leave out the
        // general one.
        CSrzSetup setup(&records.cables, &records.acceptance, &records.acquisition, &records.specific,
            &records.eventTable, c.withoutGeneral ? nullptr : &records.general, &records.mode, &records.switchPlan);
        EXPECT_FALSE(setup.LoadImage(c.bytes)) << c.what;
        ASSERT_TRUE(setup.GetLoadError()) << c.what;
        EXPECT_NE(setup.GetLoadError()->reason().find(c.reason), std::string::npos) << setup.GetLoadError()->what();
        EXPECT_EQ(records.general.GetLossDecimals(), 6) << c.what;
        EXPECT_EQ(records.mode.GetMode(), CSrzSetupMode::Template) << c.what;
        EXPECT_EQ(records.cables.GetCurrentCable().GetInfo().m_cableId, CString("Before")) << c.what;
        EXPECT_EQ(setup.GetPart(CSrzSetup::Switch), &records.switchPlan) << c.what;
    }
}

TEST(WholeSetup, PartsCreatedOnDemandLiveWithTheSetup)
{
    const auto image = savedSetup();
    SetupRecords records;
    // Acquisition, specific and switch get no record although the image flags them, so the setup
    // must make its own. GetPart returns the base type, and the casts below rely on the index
    // matching the class.
    CSrzSetup setup(&records.cables, &records.acceptance, nullptr, nullptr, &records.eventTable, &records.general,
        &records.mode, nullptr);
    ASSERT_TRUE(setup.LoadImage(image)) << setup.GetLoadError()->what();
    auto* acquisition = static_cast<CSrzSetupAcquisition*>(setup.GetPart(CSrzSetup::Acquisition));
    ASSERT_NE(acquisition, nullptr);
    EXPECT_EQ(acquisition->m_spanEnd, 2000.0);
    EXPECT_EQ(static_cast<CSrzSetupSwitch*>(setup.GetPart(CSrzSetup::Switch))->GetLoops(), 40);
}
