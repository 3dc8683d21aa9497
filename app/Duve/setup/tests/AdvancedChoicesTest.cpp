// The advanced page's selectors over a fibre family's settings: the pulses the module accepts with
// the chosen range (for every wavelength when applying to all), a pulse chosen by its value in each
// wavelength's own list, and Auto.

#include "app/Duve/setup/AdvancedChoices.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using setup_testing::ScratchFolder;

constexpr double ns = 1e-9;

// Two singlemode wavelengths of different fibre codes, each with its own pulse list.
InstrumentRef module()
{
    // The two pulse lists overlap but are shifted: 100 ns is index 2 for 1310 nm and index 1 for
    // 1550 nm, 10 ns exists only in the first and 300 ns only in the second. This lets the tests
    // tell a pulse carried over by value from one carried over by index.
    auto profile = std::make_shared<InstrumentProfile>();
    profile->hasFiberCodes = true;
    profile->wavelengths = { { 1310e-9, 0, 0 }, { 1550e-9, 5, 0 } };
    profile->rangesForFiberCode = { { 0, { 1000, 5000 } }, { 5, { 1000, 5000 } } };
    profile->pulsesForFiberCode = { { 0, { 10 * ns, 30 * ns, 100 * ns } }, { 5, { 30 * ns, 100 * ns, 300 * ns } } };
    profile->supportedFiberCodes = { 0, 5 };
    return profile;
}

// Short ranges take short pulses; 1550 nm never takes 10 ns.
std::vector<double> validPulses(double wavelength, double range)
{
    // At 1 km, 1310 nm takes 10 and 30 ns and 1550 nm only 30 ns. At 5 km both are given 30, 100
    // and 300 ns, although 1310 nm has no 300 ns in its own list.
    std::vector<double> pulses = range <= 1000 ? std::vector<double>{ 10 * ns, 30 * ns }
                                               : std::vector<double>{ 30 * ns, 100 * ns, 300 * ns };
    // The limit of 20 ns lies well between the 10 and 30 ns pulses, so rounding of the doubles
    // cannot affect the result.
    if (wavelength > 1500e-9)
        std::erase_if(pulses, [](double pulse) { return pulse < 20 * ns; });
    return pulses;
}

class Choices : public testing::Test {
protected:
    Choices() : m_settings(m_folder.folder() + "acq_0.cfg", 0, module())
    {
        m_settings.SetDefaultsFromInstrument();
    }
    // A new object for each call is enough, because the choices made are kept in m_settings.
    AdvancedChoices choices() { return AdvancedChoices(m_settings, 2, 1, validPulses); }
    // Takes indices counted from 0, with -1 for Auto. The Choose methods take selector positions
    // instead, with 0 for Auto, so position 3 is index 2.
    void choose(LONG slot, LONG range, LONG pulse, LONG time)
    {
        m_settings.SetRangeIndex(slot, range);
        m_settings.SetPulseIndex(slot, pulse);
        m_settings.SetTimeIndex(slot, time);
    }

    ScratchFolder m_folder;
    CAcquisitionSettings m_settings;
};

struct RestrictionCase {
    const char* name;
    bool applyToAll;
    LONG range;
    LONG pulse;
    // One flag for each pulse in the current wavelength's list, in that list's order.
    std::vector<bool> enabled;
    double selected; // the current wavelength's pulse afterwards
};

// GoogleTest finds this by argument type and prints the row's name instead of its bytes.
void PrintTo(const RestrictionCase& row, std::ostream* out) { *out << row.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base beside the one from Choices.
class Restriction : public Choices, public testing::WithParamInterface<RestrictionCase> { };

TEST_P(Restriction, LeavesOnlyThePulsesTheModuleAcceptsWithTheRange)
{
    const auto& row = GetParam();
    ASSERT_EQ(m_settings.GetSlotCount(), 2);
    m_settings.SetApplyToAll(row.applyToAll ? 1 : 0);
    m_settings.SetCurrentSlot(0);
    choose(0, row.range, row.pulse, 0);
    choose(1, row.range, 1, 0);
    EXPECT_EQ(choices().RestrictPulses(true), row.enabled);
    EXPECT_NEAR(m_settings.GetPulse(0), row.selected, 1e-12);
}

// In the second row 100 ns is refused at 1 km and the first valid pulse, 10 ns, takes its place.
// In the third, 1310 nm accepts 10 and 30 ns but 1550 nm only 30 ns, so 30 ns alone stays enabled
// and replaces the chosen 10 ns. In the last, 5 km refuses 10 ns and 30 ns is the first accepted.
INSTANTIATE_TEST_SUITE_P(Rows, Restriction,
    testing::Values(RestrictionCase{ "ValidPulseKept", false, 0, 1, { true, true, false }, 30 * ns },
        RestrictionCase{ "InvalidPulseReplacedByTheFirstValid", false, 0, 2, { true, true, false }, 10 * ns },
        RestrictionCase{ "AllWavelengthsTakeOnlyWhatEachAccepts", true, 0, 0, { false, true, false }, 30 * ns },
        RestrictionCase{ "LongRange", false, 1, 0, { false, true, true }, 30 * ns }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Choices, WithoutTheRestrictionEveryPulseCanBeChosen)
{
    // 100 ns is refused at 1 km, so its staying chosen shows that the restriction is really off.
    choose(0, 0, 2, 0);
    EXPECT_EQ(choices().RestrictPulses(false), (std::vector<bool>{ true, true, true }));
    EXPECT_EQ(m_settings.GetPulseIndex(0), 2);
}

TEST_F(Choices, ThePulseReplacedInEveryWavelengthIsTakenByValue)
{
    m_settings.SetApplyToAll(1);
    m_settings.SetCurrentSlot(0);
    // Index 2 is 100 ns here and 300 ns in the other slot, both refused at 1 km. The common
    // replacement, 30 ns, is index 1 in the first list and index 0 in the second.
    choose(0, 0, 2, 0);
    choose(1, 0, 2, 0);
    choices().RestrictPulses(true);
    EXPECT_NEAR(m_settings.GetPulse(1), 30 * ns, 1e-12);
}

TEST_F(Choices, APulseChosenForAllWavelengthsIsTakenByValueFromEachList)
{
    m_settings.SetApplyToAll(1);
    m_settings.SetCurrentSlot(0);
    choose(0, 1, 0, 0);
    // Starts on 300 ns, so that ending on index 1 can only come from the choice; copying the first
    // slot's index would leave it at 2.
    choose(1, 1, 2, 0);
    choices().ChoosePulse(3); // 100 ns in the 1310 nm list
    EXPECT_EQ(m_settings.GetPulseIndex(0), 2);
    EXPECT_EQ(m_settings.GetPulseIndex(1), 1) << "100 ns is the second pulse of the 1550 nm list";
}

TEST_F(Choices, APulseAWavelengthRefusesLeavesItsOwnValidPulse)
{
    m_settings.SetApplyToAll(1);
    m_settings.SetCurrentSlot(0);
    choose(0, 0, 1, 0);
    choose(1, 0, 0, 0); // 30 ns at 1 km: accepted
    choices().ChoosePulse(1); // 10 ns: 1550 nm refuses it
    EXPECT_NEAR(m_settings.GetPulse(0), 10 * ns, 1e-12);
    EXPECT_NEAR(m_settings.GetPulse(1), 30 * ns, 1e-12);
}

TEST_F(Choices, APulseChosenOnAutoFindsARangeThatTakesItAndTheAutomaticTime)
{
    m_settings.SetCurrentSlot(0);
    choose(0, -1, -1, -1);
    choices().ChoosePulse(3); // 100 ns: only the 5 km range takes it
    EXPECT_EQ(m_settings.GetRangeIndex(0), 1);
    EXPECT_EQ(m_settings.GetPulseIndex(0), 2);
    EXPECT_EQ(m_settings.GetTimeIndex(0), 1);
}

TEST_F(Choices, AutoOnAnySelectorPutsTheAffectedWavelengthsOnAuto)
{
    // Each selector is tried in turn through a member pointer. Both slots are put back on real
    // choices in each pass, or the -1 left by the pass before would satisfy the checks.
    for (const auto chooser : { &AdvancedChoices::ChooseRange, &AdvancedChoices::ChoosePulse, &AdvancedChoices::ChooseTime }) {
        m_settings.SetApplyToAll(1);
        choose(0, 1, 1, 1);
        choose(1, 1, 1, 1);
        auto selectors = choices();
        (selectors.*chooser)(0);
        for (LONG slot = 0; slot < 2; ++slot) {
            EXPECT_EQ(m_settings.GetRangeIndex(slot), -1);
            EXPECT_EQ(m_settings.GetPulseIndex(slot), -1);
            EXPECT_EQ(m_settings.GetTimeIndex(slot), -1);
        }
    }
}

TEST_F(Choices, ATimeChosenOnAutoTakesTheFirstRangeAndPulse)
{
    // Apply-to-all is not set here, so slot 0 must remain on the Auto it has from the instrument
    // defaults.
    m_settings.SetCurrentSlot(1);
    choose(1, -1, -1, -1);
    choices().ChooseTime(3);
    EXPECT_EQ(m_settings.GetTimeIndex(1), 2);
    EXPECT_EQ(m_settings.GetRangeIndex(1), 0);
    EXPECT_EQ(m_settings.GetPulseIndex(1), 0);
    EXPECT_EQ(m_settings.GetRangeIndex(0), -1) << "only the current wavelength";
}

TEST_F(Choices, ARangeChosenForAllWavelengthsGivesEachAPulseItAccepts)
{
    m_settings.SetApplyToAll(1);
    m_settings.SetCurrentSlot(0);
    // Neither pulse is accepted at 1 km. Each slot falls back to the first valid pulse of its own
    // list, 10 ns for 1310 nm and 30 ns for 1550 nm.
    choose(0, 1, 2, 0); // 100 ns at 5 km
    choose(1, 1, 2, 0); // 300 ns at 5 km
    choices().ChooseRange(1); // 1 km
    EXPECT_NEAR(m_settings.GetRange(1), 1000, 1e-9);
    EXPECT_NEAR(m_settings.GetPulse(0), 10 * ns, 1e-12);
    EXPECT_NEAR(m_settings.GetPulse(1), 30 * ns, 1e-12);
}

} // namespace
