/*
 * Pins down that CSourceSettings writes an empty file and takes its wavelengths from the
 * instrument module at LoadAndRebuild. The second test covers how selection codes turn into
 * options and times, and what special indexes and a null instrument give.
 */
#include "InstrumentProfiles.h"
#include "SetupTestSupport.h"

#include "app/SetupModel/CSourceSettings.h"

#include <gtest/gtest.h>

using namespace setup_test;

TEST(SourceSettings, FileIsEmptyAndEveryLoadTakesTheWavelengths)
{
    ScratchFolder folder;
    const auto path = folder.file("Orca_SourceSettings.cfg");
    CSourceSettings settings(path.c_str(), OlderSingleModeModule());
    settings.LoadAndRebuild();
    ASSERT_EQ(settings.GetWavelengthCount(), 2);
    settings.SetBlink(1);
    ASSERT_TRUE(settings.SaveFile());
    EXPECT_TRUE(readWholeFile(path).empty());
    CSourceSettings reloaded(path.c_str(), OlderSingleModeModule());
    reloaded.LoadAndRebuild();
    EXPECT_EQ(reloaded.GetWavelength(1), 1550e-9);
    // Rebuilding has to replace the two wavelengths; appending them would make four.
    reloaded.LoadAndRebuild();
    EXPECT_EQ(reloaded.GetWavelengthCount(), 2);
    EXPECT_FALSE(reloaded.IsSecondOptionOn());
}

TEST(SourceSettings, ChoicesAndTheirCodes)
{
    CSourceSettings settings("", NewerMixedModule());
    settings.LoadAndRebuild();
    settings.SetCurrentWavelengthIndex(1);
    // Index -1 stands for the current wavelength, here index 1, while an index past the end gives
    // 0.0.
    EXPECT_EQ(settings.GetWavelength(-1), 850e-9);
    EXPECT_EQ(settings.GetWavelength(5), 0.0);
    settings.SetVflSelected(2);
    EXPECT_FALSE(settings.IsFirstOptionOn());
    settings.SetVflSelected(1);
    EXPECT_TRUE(settings.IsFirstOptionOn());
    settings.SetAutoOffChoice(2);
    EXPECT_EQ(settings.GetAutoOffTime(), 1200);
    settings.SetAutoOffChoice(0);
    EXPECT_EQ(settings.GetAutoOffTime(), 0);
    CSourceSettings withoutInstrument("", nullptr);
    withoutInstrument.LoadAndRebuild();
    EXPECT_EQ(withoutInstrument.GetWavelengthCount(), 0);
}
