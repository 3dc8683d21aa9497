/*
 * Checks two acquisition records: the general one, whose bytes do not depend on a module, and the
 * specific one, whose positions come from the instrument it is built with. Files are made by
 * saving one record and loaded into another, which must be built for the same module or the load
 * is refused. After a refusal the tests look at the reason or the byte offset, and where a value
 * was set beforehand, at whether it is still there.
 */
#include "InstrumentProfiles.h"
#include "SetupTestSupport.h"

#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/FiberDefaults.h"

#include <gtest/gtest.h>

using namespace setup_test;

TEST(AcquisitionRecord, DefaultBytesForASingleModeModule)
{
    EXPECT_EQ(ToHex(CSrzSetupAcquisition().SaveImage()),
        "0B 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
        "00 00 7B 14 AE 47 E1 7A 94 3F 00 00 00 00 00 00 52 C0 00 00 00 00 00 00 14 40 00 00 00 00 00 00 00 00 00 00 "
        "00 00");
    EXPECT_EQ(CSrzSetupAcquisition(true).m_endOfFiberThreshold, 3.0);
}

TEST(AcquisitionRecord, RoundTripWithValueLists)
{
    CSrzSetupAcquisition acquisition;
    acquisition.SetBeepWhenComplete(0);
    acquisition.m_spanEnd = 12500.5;
    // Two lists are the most a file may hold, and the second is empty, so a zero-length list has
    // to survive as well.
    acquisition.m_valueLists = {{1.0, 2.0}, {}};
    acquisition.m_furtherList = {3.5};
    CSrzSetupAcquisition loaded;
    ASSERT_TRUE(loaded.LoadImage(acquisition.SaveImage()));
    EXPECT_EQ(loaded.m_valueLists, acquisition.m_valueLists);
    EXPECT_EQ(loaded.m_furtherList, acquisition.m_furtherList);
    EXPECT_EQ(loaded.SaveImage(), acquisition.SaveImage());
}

TEST(AcquisitionRecord, MoreThanTwoValueListsAreRefused)
{
    auto image = CSrzSetupAcquisition().SaveImage();
    // A default image ends with two 4-byte counts, both zero: the value lists' count, then the
    // further list's. Writing 3 into the low byte of the first exceeds the limit of 2, and the
    // error stands at the count itself.
    image[image.size() - 8] = 3;
    CSrzSetupAcquisition loaded;
    loaded.m_spanEnd = 99.0;
    EXPECT_FALSE(loaded.LoadImage(image));
    ASSERT_TRUE(loaded.GetLoadError());
    EXPECT_EQ(loaded.GetLoadError()->reason(), "count 3 outside 0 to 2");
    EXPECT_EQ(loaded.GetLoadError()->offset(), image.size() - 8);
    EXPECT_EQ(loaded.m_spanEnd, 99.0);
}

TEST(AcquisitionRecord, VariantsPinTheirFlags)
{
    CBidirSrzSetupAcquisition bidir;
    // The setter has no effect on this variant, so the flag still reads 1.
    bidir.SetAnalyzeAfterAcquisition(0);
    EXPECT_EQ(bidir.GetAnalyzeAfterAcquisition(), 1);
    EXPECT_EQ(bidir.GetFirstConnectorCheck(), 0);
    CAutoSrzSetupAcquisition automatic;
    EXPECT_EQ(automatic.GetFirstConnectorCheck(), 1);
}

TEST(AcquisitionSpecificRecord, WithoutAnInstrumentOnlyTheVersionIsWritten)
{
    EXPECT_EQ(ToHex(CSrzSetupAcquisitionSpecific().SaveImage()), "05 00");
}

TEST(AcquisitionSpecificRecord, MultimodeWavelengthTakesTwoPositions)
{
    CSrzSetupAcquisitionSpecific record(NewerMixedModule());
    // One position for 1310 nm and two for 850 nm, one per multimode fibre code, give 3 positions
    // from 2 entries.
    EXPECT_EQ(record.GetPositionCount(), 3);
    EXPECT_EQ(record.GetEntryCount(), 2);
    EXPECT_DOUBLE_EQ(record.GetRbsFor(850e-9, 2), DefaultBackscatterNm(850, 2));
    EXPECT_DOUBLE_EQ(record.GetRbs(2), DefaultBackscatterNm(850, 2));
    // Position 2 is 850 nm with fibre code 2, so the value set by position must come back when
    // asked for by wavelength and code.
    record.SetRbs(2, -60.0);
    EXPECT_EQ(record.GetRbsFor(850e-9, 2), -60.0);
    EXPECT_EQ(record.GetIorFor(1310e-9, 0), 1.4677);
    // The module has no 1625 nm, so the answer comes from the general defaults instead of a
    // position.
    EXPECT_DOUBLE_EQ(record.GetIorFor(1625e-9, 0), DefaultIorNm(1625, 0));
}

TEST(AcquisitionSpecificRecord, RoundTripOnEachModuleProfile)
{
    for (const auto& module : {OlderSingleModeModule(), NewerMixedModule(), PortedModule()}) {
        CSrzSetupAcquisitionSpecific record(module);
        record.SetHelixFactorBits(0x3F800000);
        // Each position gets its own value, 1.460, 1.461 and so on, so exchanged positions would
        // show in the saved image.
        for (int position = 0; position < record.GetPositionCount(); ++position)
            record.SetIor(position, 1.46 + position / 1000.0);
        CSrzSetupAcquisitionSpecific loaded(module);
        ASSERT_TRUE(loaded.LoadImage(record.SaveImage())) << loaded.GetLoadError()->what();
        EXPECT_EQ(loaded.GetHelixFactor(), 1.0F);
        EXPECT_EQ(loaded.SaveImage(), record.SaveImage());
    }
}

TEST(AcquisitionSpecificRecord, AnotherModulesFileIsRefused)
{
    CSrzSetupAcquisitionSpecific written(NewerMixedModule());
    written.SetIor(0, 1.5);
    CSrzSetupAcquisitionSpecific loaded(OlderSingleModeModule());
    loaded.SetIor(0, 1.47);
    EXPECT_FALSE(loaded.LoadImage(written.SaveImage()));
    ASSERT_TRUE(loaded.GetLoadError());
    EXPECT_EQ(loaded.GetLoadError()->reason(), "written for another module: its wavelength 850 nm is not this module's");
    EXPECT_EQ(loaded.GetIor(0), 1.47);
}

TEST(AcquisitionSpecificRecord, FileWrittenWithoutAnInstrumentIsRefusedWithOne)
{
    CSrzSetupAcquisitionSpecific loaded(OlderSingleModeModule());
    EXPECT_FALSE(loaded.LoadImage(CSrzSetupAcquisitionSpecific().SaveImage()));
    ASSERT_TRUE(loaded.GetLoadError());
    // The file ends after its 2-byte version, where a record with an instrument expects more.
    EXPECT_EQ(loaded.GetLoadError()->offset(), 2u);
}
