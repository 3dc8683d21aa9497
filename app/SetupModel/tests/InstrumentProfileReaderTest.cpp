/*
 * Checks what ReadInstrumentProfile makes of an instrument, using a COM object whose answers are
 * fixed in code. ProfiledInstrument holds the answers, and two subclasses shorten the list of
 * interfaces it offers, so the same values must be read with fewer ways to ask for them.
 * profileAtLevel picks one of the three, profileOf builds it and hands its IInstrument to the
 * reader, and the tests compare the returned profile with the numbers given here. Methods that
 * answer E_NOTIMPL have no value for a reader to use.
 */
#include "app/SetupModel/InstrumentProfileReader.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/com/SafeArrayValue.h"

#include <gtest/gtest.h>

namespace io = instrument_orca;

namespace {

// An instrument answering the interfaces the profile is read through, with a newer module's
// values: 1310 nm single-mode on port 0, 1625 nm on port 1, 850 nm multimode.
class ProfiledInstrument : public ObjectRoot,
                           public IInstrument,
                           public io::IModuleInfo,
                           public io::IAcquisitionConfig4 {
public:
    static constexpr bool kKeepsServerLoaded = false;
    using Interfaces = InterfaceList<IInstrument, io::IModuleInfo, io::IAcquisitionConfig4,
        Entry<io::IAcquisitionConfig3, io::IAcquisitionConfig4>,
        Entry<io::IAcquisitionConfig2, io::IAcquisitionConfig4>,
        Entry<io::IAcquisitionConfig, io::IAcquisitionConfig4>>;

    // The comma expression stores the value first and then yields S_OK as the return value.
    // get_ModelNumber, get_FiberCode and get_Mode use the same form.
    HRESULT get_InstrumentState(EInstrumentState* value) override { return *value = InstrumentReady, S_OK; }
    HRESULT get_InstrumentStateDescription(BSTR*) override { return E_NOTIMPL; }
    HRESULT RestoreDefaultConfig() override { return E_NOTIMPL; }

    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Type(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ModelNumber(LONG* value) override { return *value = 155, S_OK; }
    HRESULT get_ManufacturingDate(DATE*) override { return E_NOTIMPL; }
    HRESULT get_AnalogPcbNumber(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_PcbRevision(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_HardwareRevision(BSTR*) override { return E_NOTIMPL; }
    // The code for the whole module. At level 2 each wavelength takes it, 850 nm included, so it
    // has to differ from the code 1 that WavelengthsAndFiberCodes reports for 850 nm.
    HRESULT get_FiberCode(EFiberCode* value) override { return *value = static_cast<EFiberCode>(5), S_OK; }

    HRESULT get_Wavelengths(SAFEARRAY** out) override { return doubles({1310e-9, 1625e-9, 850e-9}, out); }
    // Shorter than the list get_RangesForFiberCode gives for code 5, which adds 20000. That
    // difference shows which of the two calls filled the profile.
    HRESULT get_Ranges(SAFEARRAY** out) override { return doubles({1300, 5000}, out); }
    HRESULT get_Pulses(SAFEARRAY** out) override { return doubles({10e-9}, out); }
    HRESULT ValidRanges(double, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT ValidPulses(double, double, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT get_Wavelength(double*) override { return E_NOTIMPL; }
    HRESULT get_Range(double*) override { return E_NOTIMPL; }
    HRESULT get_Pulse(double*) override { return E_NOTIMPL; }
    HRESULT get_Time(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Time(LONG) override { return E_NOTIMPL; }
    HRESULT get_NumberOfAverages(LONG*) override { return E_NOTIMPL; }
    HRESULT put_NumberOfAverages(LONG) override { return E_NOTIMPL; }
    HRESULT get_ConnectorLoss(double*) override { return E_NOTIMPL; }
    HRESULT put_ConnectorLoss(double) override { return E_NOTIMPL; }
    HRESULT get_Mode(EAcquisitionMode* value) override { return *value = static_cast<EAcquisitionMode>(1), S_OK; }
    HRESULT put_Mode(EAcquisitionMode) override { return E_NOTIMPL; }
    HRESULT Settings(double, double, double) override { return E_NOTIMPL; }

    HRESULT ModuleRangeLimits(double*, double*) override { return E_NOTIMPL; }
    HRESULT RangeLimits(double, double, double*, double*) override { return E_NOTIMPL; }
    HRESULT get_HighResolution(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_HighResolution(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_AcquisitionOffset(double*) override { return E_NOTIMPL; }
    HRESULT put_AcquisitionOffset(double) override { return E_NOTIMPL; }
    HRESULT get_EndOfFiberDefinition(double*) override { return E_NOTIMPL; }
    HRESULT put_EndOfFiberDefinition(double) override { return E_NOTIMPL; }

    HRESULT Settings_2(double, double, double, EFiberCode) override { return E_NOTIMPL; }
    // The arrays run in parallel: entry i of codes belongs to entry i of wavelengths, so 1310 and
    // 1625 nm have code 5 and 850 nm has code 1. Keep their lengths and order equal when adding a
    // wavelength.
    HRESULT WavelengthsAndFiberCodes(SAFEARRAY** wavelengths, SAFEARRAY** codes) override
    {
        get_Wavelengths(wavelengths);
        return longs({5, 5, 1}, codes);
    }
    // Code 1 gets the multimode list and every other code the single-mode one, so an unsupported
    // code is answered too instead of failing.
    HRESULT get_RangesForFiberCode(EFiberCode code, SAFEARRAY** out) override
    {
        return code == 1 ? doubles({500, 1000}, out) : doubles({1300, 5000, 20000}, out);
    }
    HRESULT get_PulsesForFiberCode(EFiberCode code, SAFEARRAY** out) override
    {
        return code == 1 ? doubles({3e-9}, out) : doubles({10e-9, 100e-9}, out);
    }
    // Code 0 takes the second branch and gives 1000 and 40000, the pair expected of
    // RangeLimitsFor(0), although get_SupportedFiberCodes lists just 5 and 1.
    HRESULT ModuleRangeLimitsForFiberCode(EFiberCode code, double* minimum, double* maximum) override
    {
        *minimum = code == 1 ? 300.0 : 1000.0;
        *maximum = code == 1 ? 4000.0 : 40000.0;
        return S_OK;
    }
    HRESULT get_SupportedFiberCodes(SAFEARRAY** out) override { return longs({5, 1}, out); }
    HRESULT RangeLimitsForWavelength(double, EFiberCode, double*, double*) override { return E_NOTIMPL; }

    // Adds a third parallel array to the level 3 answer: ports {0, 1, 0} put the 1625 nm entry on
    // port 1. No other method here reports ports, so a profile read without this call has port 0
    // throughout.
    HRESULT WavelengthsAndFiberCodesOutputPorts(
        SAFEARRAY** wavelengths, SAFEARRAY** codes, SAFEARRAY** ports) override
    {
        WavelengthsAndFiberCodes(wavelengths, codes);
        return longs({0, 1, 0}, ports);
    }

private:
    // detach gives the array up, so whoever called the getter owns the SAFEARRAY and must destroy
    // it. The pointer is written unchecked, so out must not be null.
    static HRESULT doubles(std::vector<double> values, SAFEARRAY** out)
    {
        *out = SafeArrayValue::fromSpan<double>(values).detach();
        return S_OK;
    }
    // Same transfer of ownership for LONG elements; fibre codes travel as LONG in the arrays,
    // though single codes are passed as EFiberCode.
    static HRESULT longs(std::vector<LONG> values, SAFEARRAY** out)
    {
        *out = SafeArrayValue::fromSpan<LONG>(values).detach();
        return S_OK;
    }
};

// The same instrument without IAcquisitionConfig4, and without IAcquisitionConfig3 either.
class ThirdLevelInstrument : public ProfiledInstrument {
public:
    using Interfaces = InterfaceList<IInstrument, io::IModuleInfo,
        Entry<io::IAcquisitionConfig3, io::IAcquisitionConfig4>,
        Entry<io::IAcquisitionConfig2, io::IAcquisitionConfig4>,
        Entry<io::IAcquisitionConfig, io::IAcquisitionConfig4>>;
};
// Inherits every method unchanged; just the Interfaces list differs and hides the one in the base
// class. With no entry for IAcquisitionConfig3 or 4, the reader has to manage with the module-wide
// ranges, pulses and fibre code.
class SecondLevelInstrument : public ProfiledInstrument {
public:
    using Interfaces = InterfaceList<IInstrument, io::IModuleInfo,
        Entry<io::IAcquisitionConfig2, io::IAcquisitionConfig4>,
        Entry<io::IAcquisitionConfig, io::IAcquisitionConfig4>>;
};

// Holds the instrument in a local while it is read and drops that reference on return, so the
// tests look at the profile afterwards without the instrument at hand. The cast selects
// IInstrument among the several interface bases of the class.
template <class Instrument>
InstrumentRef profileOf()
{
    auto instrument = ComObject<Instrument>::make();
    return ReadInstrumentProfile(static_cast<IInstrument*>(instrument.get()));
}

// The highest configuration interface the instrument offers: 2, 3 or 4.
InstrumentRef profileAtLevel(int level)
{
    if (level == 2)
        return profileOf<SecondLevelInstrument>();
    // Any level other than 2 or 3 ends up with the full instrument.
    return level == 3 ? profileOf<ThirdLevelInstrument>() : profileOf<ProfiledInstrument>();
}

} // namespace

TEST(InstrumentProfileReader, EveryInterfaceOfANewerModule)
{
    const auto profile = profileAtLevel(4);
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->Usable());
    EXPECT_EQ(profile->modelNumber, 155);
    EXPECT_EQ(profile->moduleFiberCode, 5);
    EXPECT_EQ(profile->acquisitionMode, 1);
    EXPECT_TRUE(profile->hasFiberCodes);
    EXPECT_TRUE(profile->hasOutputPorts);
    // An assertion rather than an expectation, because the next checks index entries 1 and 2 and
    // must not run on a shorter list.
    ASSERT_EQ(profile->wavelengths.size(), 3u);
    // Compared exactly: both sides come from the literal 1625e-9, so the reader has to pass the
    // value on in metres, without scaling or rounding.
    EXPECT_EQ(profile->wavelengths[1].wavelength, 1625e-9);
    EXPECT_EQ(profile->wavelengths[1].outputPort, 1);
    EXPECT_EQ(profile->wavelengths[2].fiberCode, 1);
    EXPECT_EQ(profile->supportedFiberCodes, (std::vector<LONG>{5, 1}));
    EXPECT_EQ(profile->RangesFor(1), (std::vector<double>{500, 1000}));
    EXPECT_EQ(profile->PulsesFor(5), (std::vector<double>{10e-9, 100e-9}));
    EXPECT_EQ(profile->RangeLimitsFor(1), (std::pair{300.0, 4000.0}));
    // Code 0 is not supported, yet the single-mode settings ask its limits.
    EXPECT_EQ(profile->RangeLimitsFor(0), (std::pair{1000.0, 40000.0}));
    EXPECT_TRUE(profile->HasMultimodeFiberCodes());
}

// Without the later interfaces the per-code values are absent, and each wavelength takes the
// module's fibre code.
TEST(InstrumentProfileReader, WhatEachConfigurationLevelGives)
{
    struct Case {
        int level;
        bool fiberCodes;
        bool outputPorts;
        LONG lastWavelengthCode;
    };
    // The 850 nm entry tells the levels apart: at level 2 it falls back to the module's code 5, at
    // 3 and 4 it has its own code 1. Ports come with level 4 alone, so the 1625 nm entry is on
    // port 1 there and on port 0 below it.
    for (const auto& c : {Case{2, false, false, 5}, Case{3, true, false, 1}, Case{4, true, true, 1}}) {
        const auto profile = profileAtLevel(c.level);
        ASSERT_TRUE(profile) << c.level;
        EXPECT_EQ(profile->hasFiberCodes, c.fiberCodes) << c.level;
        EXPECT_EQ(profile->hasOutputPorts, c.outputPorts) << c.level;
        ASSERT_EQ(profile->wavelengths.size(), 3u) << c.level;
        EXPECT_EQ(profile->wavelengths[2].fiberCode, c.lastWavelengthCode) << c.level;
        EXPECT_EQ(profile->wavelengths[1].outputPort, c.outputPorts ? 1 : 0) << c.level;
        // Level 2 must answer RangesFor(5) from get_Ranges, {1300, 5000}; 20000 can only come from
        // get_RangesForFiberCode.
        const auto ranges = c.fiberCodes ? std::vector<double>{1300, 5000, 20000} : std::vector<double>{1300, 5000};
        EXPECT_EQ(profile->RangesFor(5), ranges) << c.level;
    }
}

// A null instrument gives an empty reference, not a profile with empty lists, so callers have to
// test the result before using it.
TEST(InstrumentProfileReader, NoAcquisitionConfigurationGivesNoProfile)
{
    EXPECT_FALSE(ReadInstrumentProfile(nullptr));
}
