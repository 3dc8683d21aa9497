// The acquisition settings against the calibration: distance and time, the checks and lists,
// and the sampling resolution tables.

#include "EngineTestSupport.h"

#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CalibrationLookups.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "modules/ModuleOrcaD/engine/SamplingResolution.h"

namespace module_orcad::engine_test {
namespace {

// Checks the settings, list and sampling functions on calibrations built in memory, without an
// engine or a module. The helper below appends one pulsor with one laser and one 100 ns pulse,
// whose limits are times: 10 µs to 1 ms, or about 1021 m to 102109 m of range. Its Position counts
// from 1, because it is read after the append. Tests call it repeatedly to control the order,
// wavelengths and fibre codes of the lasers.
CLaser& addLaser(CCalibration& c, double wavelength, BYTE fiberCode)
{
    CPulsor& pulsor = c.TxSection.Pulsors.append();
    pulsor.Position = static_cast<BYTE>(c.TxSection.Pulsors.count());
    CLaser& laser = pulsor.Laser.make();
    laser.NominalWavelength = wavelength;
    laser.FiberCode = fiberCode;
    CPulse& pulse = laser.Pulses.append();
    pulse.Width = 1e-7;
    pulse.MinimumRange = 1e-5;
    pulse.MaximumRange = 1e-3;
    return laser;
}

TEST(AcquisitionSettings, DistanceAndRoundTripTime)
{
    EXPECT_NEAR(DistancePerSecond(), 102109147.82, 0.01);
    CAcquisitionSettings settings;
    SetRange(settings, 10000.0);
    // 10000 m / 102109147.82 m/s = 97.934 µs, the time there and back for a range measured one
    // way.
    EXPECT_NEAR(settings.RangeTime * 1e6, 97.934, 0.0005);
}

TEST(AcquisitionSettings, ChecksRangesAgainstThePulseWithTheFixedOffsets)
{
    CCalibration c;
    addLaser(c, 1310e-9, 0);
    c.TxSection.Pulsors.at(0)->TimeToOutputConnector = 1e-7;
    CAcquisitionSettings settings;
    ApplySettings(c, settings, 1310e-9, 20000.0, 1e-7, 0);
    EXPECT_DOUBLE_EQ(settings.Range, 20000.0);
    // With limits of about 1021 m and 102109 m, 500 m is too short and 120000 m too long, while
    // 20000 m fits and leaves the pulse or the wavelength as the reason. 1311.5 nm is 1.5 nm off
    // the laser and refused; the last line of the test shows that 0.5 nm off is still accepted.
    const struct {
        const char* what;
        double range;
        double pulse;
        double wavelength;
        HRESULT code;
    } cases[] = {
        {"too short", 500.0, 1e-7, 1310e-9, engine_error::kRangeTooShort},
        {"too long", 120000.0, 1e-7, 1310e-9, engine_error::kRangeTooLong},
        {"unknown pulse", 20000.0, 3e-7, 1310e-9, engine_error::kPulseNotFound},
        {"unknown wavelength", 20000.0, 1e-7, 1311.5e-9, engine_error::kWavelengthNotFound},
    };
    for (const auto& c2 : cases) {
        try {
            ApplySettings(c, settings, c2.wavelength, c2.range, c2.pulse, 0);
            // Reached only if the call did not throw.
            ADD_FAILURE() << c2.what;
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), c2.code) << c2.what;
        }
    }
    // The first two cases carry other ranges, so a value stored before the check would show here.
    EXPECT_DOUBLE_EQ(settings.Range, 20000.0) << "a refused setting stores nothing";
    EXPECT_NO_THROW(FindPulsorByWavelength(c, 1310.5e-9));
}

TEST(AcquisitionSettings, FindPulsorPrefersTheCodeThenItsFamily)
{
    CCalibration c;
    addLaser(c, 1550e-9, 0);
    addLaser(c, 1550e-9, 1);
    addLaser(c, 1550e-9, 3);
    // Code 2 is not present; of 0, 1 and 3 the search takes 1, neither the first laser nor the
    // nearest higher code.
    EXPECT_EQ(FindPulsor(c, 1550e-9, 2).Laser.get()->FiberCode, 1);
    CCalibration d;
    addLaser(d, 1550e-9, 1);
    addLaser(d, 1550e-9, 0);
    // Code 5 falls back to 0 although the laser with code 1 comes first in the list, so the choice
    // does not hang on the order.
    EXPECT_EQ(FindPulsor(d, 1550e-9, 5).Laser.get()->FiberCode, 0);
    EXPECT_EQ(FindPulsor(d, 1550e-9, 2).Laser.get()->FiberCode, 1);
}

TEST(AcquisitionSettings, ListsComeSortedFromTheCalibration)
{
    CCalibration c;
    addLaser(c, 1550e-9, 0);
    addLaser(c, 1310e-9, 0);
    addLaser(c, 1310e-9, 0);
    // Wavelengths are sorted but duplicates stay, one entry for each laser. GetPulses below
    // differs: three lasers with the same pulse width give a single entry.
    EXPECT_EQ(GetWavelengths(c), (std::vector<double>{1310e-9, 1310e-9, 1550e-9}));
    c.SetSupportedFiberCodes("BCD");
    EXPECT_EQ(GetSupportedFiberCodes(c), (std::vector<LONG>{0, 1, 2}));
    // One unknown letter refuses the whole string, even though B alone is valid.
    c.SetSupportedFiberCodes("BX");
    EXPECT_THROW(GetSupportedFiberCodes(c), ComError);
    ASSERT_EQ(GetPulses(c).size(), 1u);
    EXPECT_NEAR(GetPulses(c)[0], 1e-7, 1e-16);
    // The ranges double from 1250 to 80000 m, and all lie between the pulse's limits of about 1021
    // m and 102109 m.
    EXPECT_EQ(ValidRanges(c, 1310e-9), (std::vector<double>{1250, 2500, 5000, 10000, 20000, 40000, 80000}));
    const RangeLimit limits = RangeLimits(c, 1310e-9, 1e-7);
    EXPECT_NEAR(limits.Minimum, 1e-5 * DistancePerSecond(), 1e-6);
    EXPECT_THROW(GetPulsesForFiberCode(c, 6), ComError);
}

TEST(AcquisitionSettings, DefaultsComeFromTheFirstLaser)
{
    CCalibration c;
    addLaser(c, 1550e-9, 5);
    CAcquisitionSettings settings;
    // A value other than the default, so that the check for 15 proves it was overwritten.
    settings.Time = 60;
    RestoreDefaults(c, settings);
    EXPECT_DOUBLE_EQ(settings.Wavelength, 1550e-9);
    EXPECT_EQ(settings.FiberCode, 5);
    EXPECT_DOUBLE_EQ(settings.Pulse, 1e-7);
    EXPECT_DOUBLE_EQ(settings.Range, 1250.0);
    EXPECT_EQ(settings.Time, 15);
    EXPECT_DOUBLE_EQ(settings.SourceModulationFrequency, 1000.0);
}

TEST(SamplingResolution, TablesChooseCellsByPulseAndTime)
{
    CCalibration c;
    CLaser& laser = addLaser(c, 1310e-9, 0);
    c.TxSection.StandardResolutionTableToUse = 1;
    AcquisitionWindow window;
    // One window serves all the calls, and each check reads the field that the call before it
    // should have set: 1 phase for a long pulse, 32 phases for a short pulse over a short time, 2
    // added samples for the longest time.
    SelectSamplingResolution(c, 1e-6, laser, 1e-4, false, false, window);
    EXPECT_EQ(window.Phases, 1);
    SelectSamplingResolution(c, 3.2e-8, laser, 2e-5, false, false, window);
    EXPECT_EQ(window.Phases, 32);
    SelectSamplingResolution(c, 1e-6, laser, 4e-3, false, false, window);
    EXPECT_EQ(window.AddedSamples, 2);
    // The second case exceeds the 4 ms accepted above by 0.1 µs, so the last column includes its
    // bound. An unknown table is reported with the same code as a range that is too long.
    const struct {
        const char* what;
        double pulse;
        double time;
        int table;
    } refused[] = {
        {"forbidden cell", 5e-9, 5e-4, 1},
        {"beyond the last column", 1e-6, 4.0001e-3, 1},
        {"table of no known product data", 1e-6, 1e-4, 2},
    };
    for (const auto& r : refused) {
        c.TxSection.StandardResolutionTableToUse = r.table;
        try {
            SelectSamplingResolution(c, r.pulse, laser, r.time, false, false, window);
            ADD_FAILURE() << r.what;
        } catch (const ComError& error) {
            EXPECT_EQ(error.code(), engine_error::kRangeTooLong) << r.what;
        }
    }
}

TEST(SamplingResolution, AveragesForATimeStayWithinTheirRegister)
{
    CCalibration c;
    c.RxSection.HsAdcSamplingRate = 40e6f;
    c.Numeric.AcquisitionOverhead = 64;
    AcquisitionWindow window;
    window.EP = 4000;
    window.EPP = 64;
    ComputeAveragesForTime(c, window, 1e-6);
    // A time too short for the work still gives one average, never zero.
    EXPECT_EQ(window.Averages, 1u);
    ComputeAveragesForTime(c, window, 1e5);
    // 131071 is 2^17 - 1, the largest value of 17 bits; a longer time is held there and does not
    // wrap.
    EXPECT_EQ(window.Averages, 131071u);
}

} // namespace
} // namespace module_orcad::engine_test
