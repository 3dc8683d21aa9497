/*
 * Checks the byte images of the general and the mode record, and what the automatic and
 * bidirectional variants make of them. Images pass through memory, from SaveImage to LoadImage, so
 * a test can change single bytes in between. A value that is out of range, or a record of another
 * version, does not fail the load but falls back to zero or to the defaults.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"

#include <gtest/gtest.h>

using namespace setup_test;

TEST(GeneralRecord, DefaultBytes)
{
    EXPECT_EQ(ToHex(CSrzSetupGeneral().SaveImage()),
        "08 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 03 00 00 00 01 00 00 00 03 00 00 00 "
        "04 00 00 00 02 00 00 00 00 00 00 00");
}

TEST(GeneralRecord, RoundTripKeepsEveryField)
{
    CSrzSetupGeneral general;
    general.SetGrid(0);
    general.SetZoomWindow(0);
    general.SetTraceDisplayMode(2);
    general.SetDistanceUnit(1);
    general.SetPulseWidthDisplay(1);
    general.SetConfigurationSource(0);
    general.SetSavedSetupName("Campus µ");
    general.SetInvertedColours(1);
    general.SetLossDecimals(2);
    general.SetReflectanceDecimals(2);
    general.SetAttenuationDecimals(4);
    general.SetDistanceDecimals(5);
    general.SetOrlDecimals(1);
    general.SetLossMethods(2);
    general.SetAttenuationMethods(1);
    CSrzSetupGeneral loaded;
    ASSERT_TRUE(loaded.LoadImage(general.SaveImage()));
    // Comparing images covers the fields without naming each one. A field lost on loading would
    // fall back to its default, such as 3 loss decimals in place of the 2 set here, and the images
    // would differ.
    EXPECT_EQ(loaded.SaveImage(), general.SaveImage());
    EXPECT_EQ(loaded.GetDistanceUnitName(), CString("Miles"));
    EXPECT_EQ(loaded.GetLoadedVersion(), 8);
}

TEST(GeneralRecord, ChoicesOutsideTheirValuesTravelAsZero)
{
    CSrzSetupGeneral general;
    general.SetPulseWidthDisplay(5);
    general.SetLossMethods(7);
    const auto image = general.SaveImage();
    // Byte 14 is the low byte of the pulse width display. The loss methods start four bytes before
    // the end and the attenuation methods two, so both are counted from there.
    EXPECT_EQ(image[14], 0);
    EXPECT_EQ(image[image.size() - 4], 0);
    auto file = image;
    file[14] = 1;
    file[image.size() - 4] = 7; // 7 in field 14 reads as 0
    // The neighbour gets a valid 2, which shows that the bad loss method is set to zero alone and
    // the fields around it are kept.
    file[image.size() - 2] = 2;
    CSrzSetupGeneral loaded;
    ASSERT_TRUE(loaded.LoadImage(file));
    EXPECT_EQ(loaded.GetPulseWidthDisplay(), 1);
    EXPECT_EQ(loaded.GetLossMethods(), 0);
    EXPECT_EQ(loaded.GetAttenuationMethods(), 2);
}

TEST(GeneralRecord, AnotherVersionGivesTheDefaults)
{
    CSrzSetupGeneral general;
    general.SetLossDecimals(6);
    auto image = general.SaveImage();
    // The first byte is the low byte of the version. The load still returns true and remembers the
    // 7, but takes no field: the 6 loss decimals of the image are ignored, and the 5 ORL decimals
    // set before the load go back to 2.
    image[0] = 7;
    CSrzSetupGeneral loaded;
    loaded.SetOrlDecimals(5);
    EXPECT_TRUE(loaded.LoadImage(image));
    EXPECT_EQ(loaded.GetLoadedVersion(), 7);
    EXPECT_EQ(loaded.GetLossDecimals(), 3);
    EXPECT_EQ(loaded.GetOrlDecimals(), 2);
}

TEST(GeneralRecord, VariantsPinTheirSettings)
{
    CAutoSrzSetupGeneral automatic;
    automatic.SetGrid(0);
    automatic.SetSavedSetupName("Kept");
    // The setters of the automatic variant have no lasting effect on pinned settings. The
    // bidirectional one leaves the grid free.
    EXPECT_EQ(automatic.GetGrid(), 1);
    EXPECT_EQ(automatic.GetConfigurationSource(), 1);
    EXPECT_EQ(automatic.GetSavedSetupName(), CString());
    CBidirSrzSetupGeneral bidir;
    EXPECT_EQ(bidir.GetZoomWindow(), 0);
    bidir.SetGrid(0);
    EXPECT_EQ(bidir.GetGrid(), 0);
}

TEST(ModeRecord, DefaultBytesAreNineFields)
{
    const auto image = CSrzSetupMode().SaveImage();
    EXPECT_EQ(image.size(), 32u);
    EXPECT_EQ(ToHex(image),
        "07 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00");
}

TEST(ModeRecord, TextAndFlagAreNotInTheFileAndSurviveALoad)
{
    CSrzSetupMode written;
    written.SetMode(CSrzSetupMode::Auto);
    written.SetSwitchAfterCount(9);
    CSrzSetupMode mode;
    mode.SetText("Kept");
    mode.SetTemplateEnabled(0);
    ASSERT_TRUE(mode.LoadImage(written.SaveImage()));
    EXPECT_EQ(mode.GetMode(), CSrzSetupMode::Auto);
    EXPECT_EQ(mode.GetSwitchAfterCount(), 9);
    EXPECT_EQ(mode.GetText(), CString("Kept"));
    EXPECT_EQ(mode.GetTemplateEnabled(), 0);
    CSrzSetupMode copy;
    copy = mode;
    EXPECT_EQ(copy.GetText(), CString("Kept"));
    // Assignment carries the text over but not the flag: the copy keeps its own 1 although the
    // source holds 0.
    EXPECT_EQ(copy.GetTemplateEnabled(), 1);
}

TEST(ModeRecord, BidirectionalModeIsAlwaysThree)
{
    CBidirSrzSetupMode mode;
    CSrzSetupMode written;
    written.SetMode(CSrzSetupMode::Advanced);
    written.SetAlwaysStartInAuto(1);
    ASSERT_TRUE(mode.LoadImage(written.SaveImage()));
    // The file says Advanced with the start in Auto on; the bidirectional record overrides both
    // after the load.
    EXPECT_EQ(mode.GetMode(), CSrzSetupMode::Bidirectional);
    EXPECT_EQ(mode.GetAlwaysStartInAuto(), 0);
}
