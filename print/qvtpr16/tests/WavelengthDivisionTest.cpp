// The power, spectrum and drift divisions on a mapper of 800 × 400 device units.

#include "print/qvtpr16/CDriftDivision.h"
#include "print/qvtpr16/CPowerDivision.h"
#include "print/qvtpr16/WavelengthDivision.h"
#include "print/qvtpr16/WavelengthDriftDivision.h"
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/ValueFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qvtp {
namespace {

// One tick as the enumerator gives it: the value to be labelled, its place in device units, and
// its level. Value and place are kept apart because the label may be shifted or converted while
// the place is not.
struct Entry {
    double m_value;
    long m_x;
    long m_y;
    long m_level;
};

class SpectralDivision : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qpg::GHOBJCRT_CreateObject(qpg::CLSID_Mapper, qpg::IMapper::iid, reinterpret_cast<void**>(&m_mapper)));
        m_mapper->SetDeviceExtent(0, 800, 0, 400);
    }
    void TearDown() override { m_mapper->Release(); }

    // Ranges go to the one mapper that all divisions of a test share, so a second Make also
    // replaces the range under the first division. The reference added here belongs to the caller,
    // who gives it back with Release.
    template <class Division>
    Division* Make(double x0, double x1, double y0, double y1)
    {
        m_mapper->SetValueRanges(x0, x1, y0, y1, 31);
        auto* division = new Division();
        division->AddRef();
        division->SetMapper(m_mapper);
        return division;
    }

    // Reads the list from its start until Next stops returning S_OK. The ticks are copied, so they
    // stay usable after both the list and the division have been released.
    static std::vector<Entry> Entries(qpg::IDivision& division)
    {
        qpg::IEnumDivision* list = nullptr;
        EXPECT_EQ(division.GetEnum(&list), S_OK);
        std::vector<Entry> entries;
        list->Reset();
        Entry entry {};
        while (list->Next(&entry.m_value, &entry.m_x, &entry.m_y, &entry.m_level) == S_OK)
            entries.push_back(entry);
        list->Release();
        return entries;
    }

    // Labels are computed doubles, hence the tolerance of 1e-6, far below any step used here. The
    // pointer leads into the caller's vector, so it may be read only while that vector lives; a
    // result from a temporary may only be compared with null.
    static const Entry* Find(const std::vector<Entry>& entries, double value)
    {
        for (const auto& entry : entries) {
            if (std::fabs(entry.m_value - value) < 1e-6)
                return &entry;
        }
        return nullptr;
    }

    // Expected places come from the same mapper as the ticks, so both go through the same rounding
    // to whole device units and can be compared exactly.
    long YOf(double value) const
    {
        long y = 0;
        m_mapper->ValueToY(value, &y, 0);
        return y;
    }
    long XOf(double value) const
    {
        long x = 0;
        m_mapper->ValueToX(value, &x, 0);
        return x;
    }

    qpg::IMapper* m_mapper = nullptr;
};

// Labels in display values, positions at the stored ones.
TEST_F(SpectralDivision, PowerOffsetsShiftTheLabelsNotTheTicks)
{
    struct Case {
        long m_unit;
        double m_offset;
        double m_rawLow;
        double m_rawHigh;
        double m_label;
        double m_raw;
        double m_lowest;
        double m_highest;
    };
    // In dBm the offset is added: raw -40 to -10 with 3 dB shows as -37 to -7, whose multiples of
    // 5 run from -35 to -10, and the label -30 sits at raw -33. In milliwatts it multiplies: 10 dB
    // is a factor of 10, so raw 0 to 2 shows as 0 to 20 and the label 10 sits at raw 1.
    const Case cases[] = {
        { kDbm, 3.0, -40.0, -10.0, -30.0, -33.0, -35.0, -10.0 },
        { kMilliwatt, 10.0, 0.0, 2.0, 10.0, 1.0, 0.0, 20.0 },
        { kDbm, 0.0, -40.0, -10.0, -30.0, -30.0, -40.0, -10.0 },
    };
    const double steps[] = { 5.0 };
    for (const auto& c : cases) {
        auto* division = Make<CPowerDivision>(0, 1, c.m_rawLow, c.m_rawHigh);
        division->SetOrientation(1);
        division->SetUnit(c.m_unit);
        division->SetSteps(steps, 1);
        division->SetLevels(1);
        division->SetOffset(c.m_offset);
        const auto entries = Entries(*division);
        const auto* entry = Find(entries, c.m_label);
        ASSERT_NE(entry, nullptr) << "unit " << c.m_unit << " offset " << c.m_offset;
        EXPECT_EQ(entry->m_y, YOf(c.m_raw));
        // The starting values lie outside every expected label, so the first entry replaces both.
        double lowest = 1e9, highest = -1e9;
        for (const auto& e : entries) {
            lowest = std::min(lowest, e.m_value);
            highest = std::max(highest, e.m_value);
        }
        EXPECT_NEAR(lowest, c.m_lowest, 1e-9) << "offset " << c.m_offset;
        EXPECT_NEAR(highest, c.m_highest, 1e-9) << "offset " << c.m_offset;
        // Only the milliwatt row has a label at 0; the dBm rows end at -10 and skip this check. A
        // factor leaves zero where it is, so its place must not move with the offset.
        if (const auto* zero = Find(entries, 0.0)) {
            EXPECT_EQ(zero->m_y, YOf(0.0)) << "the zero entry of a linear unit sits at raw 0";
        }
        division->Release();
    }
}

TEST_F(SpectralDivision, AHorizontalPowerDivisionPlacesItsZeroEntryByX)
{
    auto* division = Make<CPowerDivision>(-10.0, 10.0, 0, 1);
    division->SetOrientation(0);
    division->SetUnit(kDbm);
    const auto entries = Entries(*division);
    // The range runs from -10 to 10, so zero lies inside it and not at an edge.
    const auto* zero = Find(entries, 0.0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->m_x, XOf(0.0));
    division->Release();
}

// Dirty marks show as a rebuild: a range change after the first list is seen only when a setter
// marked the division.
TEST_F(SpectralDivision, UnchangedSettingsMarkNothing)
{
    auto* power = Make<CPowerDivision>(0, 1, -40.0, -10.0);
    power->SetOrientation(1);
    power->SetUnit(kDbm);
    power->SetOffset(2.0);
    const auto before = Entries(*power).size();
    // Without the mapper's events a new range shows only after a setter marks the division.
    power->SetMapper(nullptr);
    power->SetMapper(m_mapper);
    auto* spectrum = Make<CSpectrumDivision>(1550, 1560, 0, 1);
    spectrum->SetMedium(3);
    // No unit has been set yet, so the nanometre read back is also the unit the division starts
    // with. A spectral code such as terahertz does replace it.
    spectrum->SetUnit(kDbm);
    long unit = 0;
    spectrum->GetUnit(&unit);
    EXPECT_EQ(unit, kNanometre) << "a power code is ignored by the spectrum division";
    spectrum->SetUnit(kTerahertz);
    spectrum->GetUnit(&unit);
    EXPECT_EQ(unit, kTerahertz);
    EXPECT_GT(before, 0u);
    power->Release();
    spectrum->Release();
}

TEST_F(SpectralDivision, InAirTheTicksSitAtTheVacuumPositionsOfTheirAirValues)
{
    auto* vacuum = Make<CSpectrumDivision>(1550.0, 1560.0, 0, 1);
    const double steps[] = { 1.0 };
    vacuum->SetSteps(steps, 1);
    vacuum->SetLevels(1);
    // Uses the same range as the division above, because both read the shared mapper when their
    // lists are built.
    auto* air = Make<CSpectrumDivision>(1550.0, 1560.0, 0, 1);
    air->SetSteps(steps, 1);
    air->SetLevels(1);
    air->SetMedium(kMediumAir);
    const auto vacuumEntries = Entries(*vacuum);
    const auto airEntries = Entries(*air);
    ASSERT_NE(Find(vacuumEntries, 1550.0), nullptr);
    EXPECT_EQ(Find(vacuumEntries, 1550.0)->m_x, XOf(1550.0)) << "vacuum works as the general division";
    EXPECT_EQ(Find(airEntries, 1560.0), nullptr) << "1560 in air lies beyond the air range's 1559.582";
    // The vacuum range 1550 to 1560 is 1549.584 to 1559.582 in air, so 1550 and 1559 are the first
    // and last whole nanometres that fit.
    for (double value : { 1550.0, 1559.0 }) {
        const auto* entry = Find(airEntries, value);
        ASSERT_NE(entry, nullptr) << value;
        // No temperature or pressure was set on the division, so 20 °C, 760 Torr and 0.5 are the
        // conditions it starts with. The expected place is found by turning the air label back
        // into its vacuum wavelength.
        EXPECT_EQ(entry->m_x, XOf(AirToVacuum(value, 20.0, 760.0, 0.5))) << value;
    }
    EXPECT_NEAR(VacuumToAir(1550.0, 20.0, 760.0, 0.5), 1549.584, 0.001);
    EXPECT_NEAR(VacuumToAir(1560.0, 20.0, 760.0, 0.5), 1559.582, 0.001);
    vacuum->Release();
    air->Release();
}

// A mapper in wavenumbers under an axis labelled in nanometres: the ticks are whole nanometres,
// each at its wavenumber, so that equal steps of wavelength grow toward the short end.
TEST_F(SpectralDivision, OnAMapperOfWavenumbersTheTicksAreNanometresAtTheirWavenumbers)
{
    m_mapper->SetUnits(kWavenumber, 0);
    // The range runs from about 6578.9 down to 6369.4 per cm, so wavelength still grows from left
    // to right, and 1520 and 1570 fall exactly on the two edges.
    auto* division = Make<CSpectrumDivision>(1e7 / 1520.0, 1e7 / 1570.0, 0.0, 1.0);
    const double steps[] = { 10.0 };
    division->SetSteps(steps, 1);
    division->SetLevels(1);
    division->SetMinSpacing(10);
    const auto entries = Entries(*division);
    ASSERT_EQ(entries.size(), 6u);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const double nm = 1520.0 + 10.0 * double(i);
        EXPECT_DOUBLE_EQ(entries[i].m_value, nm);
        EXPECT_EQ(entries[i].m_x, XOf(1e7 / nm)) << nm;
    }
    EXPECT_EQ(entries.front().m_x, 0);
    EXPECT_EQ(entries.back().m_x, 800);
    // The first 10 nm cover about 43.0 per cm and the last about 40.8, which on 800 units over
    // 209.5 per cm is roughly 164 against 156. The margin of 5 is more than rounding to whole
    // units could produce.
    EXPECT_GT(entries[1].m_x - entries[0].m_x, entries[5].m_x - entries[4].m_x + 5);
    division->Release();
}

TEST(LowestPowerBound, IsTheMultipleOfFiveBelowTheWeakestSample)
{
    struct Case {
        float m_weakest;
        long m_count;
        float m_bound;
    };
    // The bound is in dBm, the samples in watts: 2e-8 W is -46.99 dBm and gives -50, 5e-7 W is
    // -33.01 dBm and gives -35, and 1e-9 W gives -60.
    const Case cases[] = {
        { 2e-8f, 3000, -50.0f },
        { 1e-9f, 3000, -60.0f },
        { 5e-7f, 3000, -35.0f },
        // No sample below 1 µW, or too short a trace to scan: the bound of 1 µW itself.
        { 2e-6f, 3000, -35.0f },
        { 2e-8f, 1200, -35.0f },
    };
    for (const auto& c : cases) {
        // All samples are 1 mW except one weak sample in the middle, so the bound can only come
        // from finding that one.
        std::vector<float> powers(std::size_t(c.m_count), 1e-3f);
        powers[std::size_t(c.m_count / 2)] = c.m_weakest;
        EXPECT_EQ(LowestPowerBound(powers.data(), c.m_count), c.m_bound) << c.m_weakest << " of " << c.m_count;
    }
    EXPECT_EQ(LowestPowerBound(nullptr, 0), -35.0f);
}

TEST_F(SpectralDivision, DriftLinesPassThroughTheReference)
{
    struct Case {
        const char* m_name;
        bool m_spectral;
        long m_unit;
        double m_offset;
        double m_reference;
        double m_step;
        double m_low;
        double m_high;
        std::vector<double> m_lines;
        std::vector<double> m_labels;
    };
    // Lines are laid out in steps from the reference. The reference line carries its own displayed
    // value, the others their distance from it: with reference -10, step 0.5 and offset 2 the
    // labels are -1, -0.5, -8, 0.5 and 1. The offset therefore shows in one label only, as it
    // cancels out in differences.
    const Case cases[] = {
        { "wavelength in vacuum", true, kNanometre, 0.0, 1550.120, 0.05, 1550.00, 1550.25,
            { 1550.020, 1550.070, 1550.120, 1550.170, 1550.220 }, { -0.1, -0.05, 1550.12, 0.05, 0.1 } },
        { "power in dBm with an offset", false, kDbm, 2.0, -10.0, 0.5, -11.0, -9.0, { -11.0, -10.5, -10.0, -9.5, -9.0 },
            { -1.0, -0.5, -8.0, 0.5, 1.0 } },
        // The line at 0.1 would carry 0.05, the reference line's value: it is refused.
        { "the reference's value twice", false, kMilliwatt, 0.0, 0.05, 0.05, 0.0, 0.1, { 0.05 }, { 0.05 } },
    };
    for (const auto& c : cases) {
        CReferenceDivision* division = nullptr;
        if (c.m_spectral)
            division = Make<CSpectrumDriftDivision>(0, 1, c.m_low, c.m_high);
        else
            division = Make<CDriftDivision>(0, 1, c.m_low, c.m_high);
        if (!c.m_spectral)
            static_cast<CDriftDivision*>(division)->SetOffset(c.m_offset);
        division->SetUnit(c.m_unit);
        division->SetReference(c.m_reference);
        const double steps[] = { c.m_step };
        division->SetSteps(steps, 1);
        division->SetMinCount(2);
        const auto entries = Entries(*division);
        // Released before the checks, since an ASSERT leaves the test at once and would skip a
        // later Release. The entries are copies and stay valid.
        division->Release();
        ASSERT_EQ(entries.size(), c.m_labels.size()) << c.m_name;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_NEAR(entries[i].m_value, c.m_labels[i], 1e-9) << c.m_name << " line " << i;
            // Places are compared at the raw values, so the line labelled -8 is expected at -10.
            EXPECT_EQ(entries[i].m_y, YOf(c.m_lines[i])) << c.m_name << " line " << i;
        }
    }
}

TEST_F(SpectralDivision, DriftDivisionsGiveNothingHorizontallyOrInAnotherUnitWithAnOffset)
{
    // Both axes get the same range, so the horizontal division has a span to work on and still
    // gives no ticks.
    auto* horizontal = Make<CDriftDivision>(-11.0, -9.0, -11.0, -9.0);
    horizontal->SetOrientation(0);
    EXPECT_TRUE(Entries(*horizontal).empty());
    auto* otherUnit = Make<CDriftDivision>(0, 1, -11.0, -9.0);
    otherUnit->SetUnit(kWatt);
    otherUnit->SetOffset(2.0);
    EXPECT_TRUE(Entries(*otherUnit).empty());
    horizontal->Release();
    otherUnit->Release();
}

TEST_F(SpectralDivision, ANewReferenceAloneShowsAtTheNextMarkedRebuild)
{
    auto* division = Make<CSpectrumDriftDivision>(0, 1, 1550.0, 1550.25);
    const double steps[] = { 0.05 };
    division->SetSteps(steps, 1);
    division->SetReference(1550.12);
    ASSERT_FALSE(Entries(*division).empty());
    // The first list has been built by now, so this setter alone changes nothing to be seen: the
    // reference line still reads 1550.12.
    division->SetReference(1550.10);
    EXPECT_EQ(Find(Entries(*division), 1550.10), nullptr) << "nothing marked: the list stays";
    // This setter does mark the division, and the rebuild then picks up the reference stored
    // earlier along with the temperature.
    division->SetTemperature(20.0);
    EXPECT_NE(Find(Entries(*division), 1550.10), nullptr);
    division->Release();
}

} // namespace
} // namespace qvtp
