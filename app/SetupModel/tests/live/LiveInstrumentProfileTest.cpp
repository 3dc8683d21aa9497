// The profile read from the instrument of the simulated platform, attached to its default module,
// as the main window reads it when the instrument becomes ready.

#include "app/SetupModel/InstrumentProfileReader.h"
#include "instrument/InstrumentOrca/tests/InstrumentTestSupport.h"

namespace instrument_orca::testing {
namespace {

using LiveInstrumentProfile = InstrumentTest;

template <class T>
ComPtr<T> faceOf(IUnknown* object)
{
    ComPtr<T> face;
    EXPECT_EQ(object->QueryInterface(T::iid, face.putVoid()), S_OK);
    return face;
}

TEST_F(LiveInstrumentProfile, TheDefaultModuleAsTheInstrumentReportsIt)
{
    attach();
    const auto profile = ReadInstrumentProfile(m_instrument.get());
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->Usable());
    EXPECT_EQ(profile->modelNumber, 142);
    ASSERT_EQ(profile->wavelengths.size(), 2u);
    EXPECT_DOUBLE_EQ(profile->wavelengths[0].wavelength, 1310e-9);
    EXPECT_DOUBLE_EQ(profile->wavelengths[1].wavelength, 1550e-9);

    const auto config = faceOf<IAcquisitionConfig>(m_instrument.get());
    SAFEARRAY* ranges = nullptr;
    SAFEARRAY* pulses = nullptr;
    ASSERT_EQ(config->get_Ranges(&ranges), S_OK);
    ASSERT_EQ(config->get_Pulses(&pulses), S_OK);
    // doublesOf takes the arrays over.
    EXPECT_EQ(profile->ranges, doublesOf(ranges));
    EXPECT_EQ(profile->pulses, doublesOf(pulses));
    EXPECT_FALSE(profile->ranges.empty());

    ComPtr<IAcquisitionConfig3> withCodes;
    const bool offersCodes = SUCCEEDED(m_instrument->QueryInterface(IAcquisitionConfig3::iid, withCodes.putVoid()));
    EXPECT_EQ(profile->hasFiberCodes, offersCodes);
    EXPECT_EQ(profile->RangesFor(profile->FiberCodeOf(profile->wavelengths[0])).empty(), false);
}

// Before it is attached the instrument answers, but its module does not: the profile holds the
// state and no wavelength, range or pulse.
TEST_F(LiveInstrumentProfile, AnInstrumentNotYetAttachedOffersNothingToMeasureWith)
{
    create();
    const auto profile = ReadInstrumentProfile(m_instrument.get());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->state, 0);
    EXPECT_TRUE(profile->wavelengths.empty());
    EXPECT_TRUE(profile->ranges.empty());
    EXPECT_TRUE(profile->pulses.empty());
}

} // namespace
} // namespace instrument_orca::testing
