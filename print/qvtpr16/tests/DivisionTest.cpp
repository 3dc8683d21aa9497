/*
 * Checks how an axis is cut into major and finer divisions from the value range and device length
 * that a mapper supplies. A division takes its mapper, works out its steps and hands out an
 * enumerator, which is read entry by entry or one level at a time. The enumerator is shared and
 * follows later changes of the mapper. The objects are counted COM style, so each one obtained has
 * to be released.
 */
#include "print/qvtpr16/CDivision.h"

#include <gtest/gtest.h>

#include <vector>

namespace qpg {
namespace {

struct Entry {
    double m_value;
    long m_level;
    bool operator==(const Entry&) const = default;
};

// A vertical division on a mapper of 800 × 400 device units over the value range given.
class Division : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GHOBJCRT_CreateObject(CLSID_Mapper, IMapper::iid, reinterpret_cast<void**>(&m_mapper)));
        m_mapper->SetDeviceExtent(0, 800, 0, 400);
        m_division = new CDivision();
        // A new CDivision starts with a count of zero, so this AddRef makes the test its first
        // owner. The last test relies on the same: its final Release returns 0.
        m_division->AddRef();
        m_division->SetOrientation(1);
        m_division->SetMapper(m_mapper);
    }
    void TearDown() override
    {
        m_division->Release();
        m_mapper->Release();
    }

    std::vector<Entry> Entries()
    {
        IEnumDivision* list = nullptr;
        EXPECT_EQ(m_division->GetEnum(&list), S_OK);
        std::vector<Entry> entries;
        // GetEnum can hand out a list that was read before, so the walk has to go back to the
        // start first.
        list->Reset();
        double value = 0;
        long x = 0, y = 0, level = 0;
        while (list->Next(&value, &x, &y, &level) == S_OK)
            entries.push_back({ value, level });
        list->Release();
        return entries;
    }

    std::vector<double> Level(long level)
    {
        std::vector<double> values;
        for (const auto& entry : Entries()) {
            if (entry.m_level == level)
                values.push_back(entry.m_value);
        }
        return values;
    }

    IMapper* m_mapper = nullptr;
    CDivision* m_division = nullptr;
};

TEST_F(Division, ARangeOfAHundredGetsMajorStepsOfTwentyAndTwoFinerLevels)
{
    // The finer levels hold only values not yet taken by a coarser one. Level 1 goes by tens but
    // leaves out 20, 40 and so on; level 2 goes by fives and keeps 5, 15 up to 95, which makes
    // ten.
    m_mapper->SetValueRanges(0, 1, 0, 100, 31);
    EXPECT_EQ(Level(0), (std::vector<double> { 0, 20, 40, 60, 80, 100 }));
    EXPECT_EQ(Level(1), (std::vector<double> { 10, 30, 50, 70, 90 }));
    EXPECT_EQ(Level(2).size(), 10u);
    EXPECT_EQ(Entries().front(), (Entry { 0.0, 0 })) << "zero comes first";
}

TEST_F(Division, ANarrowRangeHalvesTheStepUntilThreeDivisionsFit)
{
    m_mapper->SetValueRanges(0, 1, 0.3, 0.9, 31);
    // Called for its effect: the entries are dropped, and the step is read after the list was
    // asked for. 0.15625 is 20 halved seven times; one halving less gives 0.3125, which fits into
    // the range of 0.6 less than twice.
    Entries();
    EXPECT_DOUBLE_EQ(m_division->Step(), 0.15625);
    EXPECT_EQ(m_division->StepIndex(), -1);
}

TEST_F(Division, DivisionsTooCloseOnTheDeviceWidenTheMajorStep)
{
    m_mapper->SetDeviceExtent(0, 800, 0, 40);
    m_mapper->SetValueRanges(0, 1, 0, 100, 31);
    // 20 units are 8 device units, not more than 10: the major step doubles to 40.
    EXPECT_EQ(Level(0), (std::vector<double> { 0, 40, 80 }));
    // Steps of 40 are 16 device units apart, which is enough. Halving them would bring back the 8
    // that were too close.
    EXPECT_TRUE(Level(1).empty()) << "the finer level of 20 would be too dense";
}

TEST_F(Division, AnAxisShorterThanTheLeastCountGetsNoEntries)
{
    m_mapper->SetDeviceExtent(0, 800, 0, 2);
    m_mapper->SetValueRanges(0, 1, 0, 100, 31);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(Division, AChangeOfTheMapperRebuildsTheListTheReaderHolds)
{
    m_mapper->SetValueRanges(0, 1, 0, 100, 31);
    IEnumDivision* list = nullptr;
    m_division->GetEnum(&list);
    // The range shrinks while the list is held. The last value read must then lie under 11;
    // entries left from the old range would reach 100.
    m_mapper->SetValueRanges(0, 1, 0, 10, 31);
    IEnumDivision* again = nullptr;
    m_division->GetEnum(&again);
    EXPECT_EQ(list, again);
    list->ResetLevel(0);
    std::vector<double> values;
    double value = 0;
    long x = 0, y = 0;
    while (list->NextOfLevel(&value, &x, &y) == S_OK)
        values.push_back(value);
    EXPECT_EQ(values.front(), 0.0);
    EXPECT_LT(values.back(), 11.0);
    // Both pointers are the same object, but each GetEnum added a reference, so each needs its own
    // Release.
    list->Release();
    again->Release();
}

TEST_F(Division, NextOfLevelReadsOnlyThatLevelInListOrder)
{
    m_mapper->SetValueRanges(0, 1, 0, 100, 31);
    IEnumDivision* list = nullptr;
    m_division->GetEnum(&list);
    list->ResetLevel(1);
    std::vector<double> values;
    double value = 0;
    long x = 0, y = 0;
    while (list->NextOfLevel(&value, &x, &y) == S_OK)
        values.push_back(value);
    EXPECT_EQ(values, (std::vector<double> { 10, 30, 50, 70, 90 }));
    list->Release();
}

// The original took any count and any step: a zero step never ends a level.
TEST_F(Division, StepsCountsAndDividersThatCouldNeverEndAreRefused)
{
    const double none[] = { 20.0 };
    EXPECT_EQ(m_division->SetSteps(none, 0), E_FAIL);
    const double zero[] = { 10.0, 0.0 };
    EXPECT_EQ(m_division->SetSteps(zero, 2), E_FAIL);
    const double negative[] = { -5.0 };
    EXPECT_EQ(m_division->SetSteps(negative, 1), E_FAIL);
    EXPECT_EQ(m_division->SetMinCount(0), E_FAIL);
    EXPECT_EQ(m_division->SetDivider(1.0), E_FAIL);
    double steps[4] {};
    long count = 0;
    EXPECT_EQ(m_division->GetSteps(steps, &count), E_FAIL);
    EXPECT_EQ(count, 1) << "the one step it had";
    m_mapper->SetValueRanges(0, 1, 0, 100, 31);
    // The refused calls must leave the division as it was: a range of 100 still gets its six major
    // values.
    EXPECT_EQ(Level(0).size(), 6u);
}

TEST(DivisionWithoutMapper, HasAnEmptyListAndNoMapperToGive)
{
    auto* division = new CDivision();
    division->AddRef();
    IEnumDivision* list = nullptr;
    ASSERT_EQ(division->GetEnum(&list), S_OK);
    double value = 0;
    // The list exists without a mapper, but reading it fails at once, so the null output pointers
    // do no harm here.
    EXPECT_EQ(list->Next(&value, nullptr, nullptr, nullptr), E_FAIL);
    // The pointer starts with a value that isn't null, so the check below shows that the failing
    // call really clears it.
    IMapper* mapper = reinterpret_cast<IMapper*>(1);
    EXPECT_EQ(division->GetMapper(&mapper), E_POINTER);
    EXPECT_EQ(mapper, nullptr);
    IUnknown* other = nullptr;
    EXPECT_EQ(division->QueryInterface(IMapper::iid, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
    list->Release();
    // The list was released first. A result of 0 shows that it left no reference on the division.
    EXPECT_EQ(division->Release(), 0u);
}

} // namespace
} // namespace qpg
