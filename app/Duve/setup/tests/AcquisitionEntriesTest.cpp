// The acquisition page's wavelength entries: a multimode wavelength gives one entry per core,
// in the order of the module-dependent record's values.

#include "app/Duve/setup/CSetupAcquisition.h"
#include "app/Duve/setup/SetupNames.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<double, LONG>>;

// Wavelengths are turned from metres to nanometres, so that a test can write 1310 for 1310e-9.
Entries entriesOf(const InstrumentProfile& profile)
{
    Entries entries;
    for (const auto& entry : CSetupAcquisition::EntriesOf(profile))
        entries.emplace_back(entry.wavelength * 1e9, entry.code);
    return entries;
}

TEST(AcquisitionEntries, MultimodeWavelengthsGiveOneEntryPerCore)
{
    InstrumentProfile profile;
    profile.hasFiberCodes = true;
    // Code 0 gives one entry. The wavelengths with codes 1 and 2 each give two, with codes 1 and 2
    // in that order, whichever of the two they carry themselves.
    profile.wavelengths = { { 1310e-9, 0, 0 }, { 850e-9, 1, 0 }, { 1300e-9, 2, 0 } };
    const Entries expected = { { 1310, 0 }, { 850, 1 }, { 850, 2 }, { 1300, 1 }, { 1300, 2 } };
    const auto entries = entriesOf(profile);
    // Stops the test on a wrong count, so that the loop cannot index past the shorter list.
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(entries[i].first, expected[i].first, 1e-6) << i;
        EXPECT_EQ(entries[i].second, expected[i].second) << i;
    }
}

TEST(AcquisitionEntries, WithoutFibreCodesEachWavelengthTakesTheModulesCode)
{
    InstrumentProfile profile;
    profile.moduleFiberCode = 5;
    // The codes 1 and 0 given here must have no effect: both entries take 5, and code 1 does not
    // split into two entries.
    profile.wavelengths = { { 1310e-9, 1, 0 }, { 1550e-9, 0, 0 } };
    const auto entries = entriesOf(profile);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].second, 5);
    EXPECT_EQ(entries[1].second, 5);
}

TEST(AcquisitionEntries, AModuleWithoutWavelengthsHasNoEntry)
{
    EXPECT_TRUE(entriesOf(InstrumentProfile{}).empty());
}

struct KeptCase {
    double stored;
    double typed;
    int decimals;
    double kept;
};

class KeptPrecision : public testing::TestWithParam<KeptCase> { };

TEST_P(KeptPrecision, TheStoredValueStaysWhileTheTextShowsIt)
{
    // The comparison can be exact because KeptValue returns one of its two arguments, never a
    // rounded one.
    EXPECT_EQ(setup_names::KeptValue(GetParam().stored, GetParam().typed, GetParam().decimals), GetParam().kept);
}

// At three decimals 0.4123 shows as 0.412, so typing 0.412 keeps it and 0.413 replaces it. The
// values 0.0005, -40.25 and 12.5 lie on a half and show as 0.001, -40.3 and 13, which keeps them
// too. The last, 12.4, shows as 12, so 13 is taken.
INSTANTIATE_TEST_SUITE_P(Values, KeptPrecision,
    testing::Values(KeptCase{ 0.4123, 0.412, 3, 0.4123 }, KeptCase{ 0.4123, 0.413, 3, 0.413 },
        KeptCase{ 0.0005, 0.001, 3, 0.0005 }, KeptCase{ -40.25, -40.3, 1, -40.25 }, KeptCase{ 12.5, 13.0, 0, 12.5 },
        KeptCase{ 12.4, 13.0, 0, 13.0 }));

} // namespace
