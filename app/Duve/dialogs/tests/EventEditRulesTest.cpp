// The event panels' rules: a typed location's cursors on long traces too, their order on OK, the
// mirrored display, the type choice against the backup and what Cancel puts back.

#include "DialogTestSupport.h"

#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/dialogs/EventEditRules.h"

#include "platform/server/ComApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace dialogs_test;
using event_edit::Cursors;

// The second cursor is A and the third is B. The markers 90, 100, 110, 130 lie at -10, 0, +10 and
// +30 from A, so A typed at 500 gives 490, 500, 510, 530. With 1000 samples, 995 would put the
// last two at 1005 and 1025; they are held at 998 and 999. At 0 the last two do not go below 2 and
// 3. A itself stays where it was typed, even on the last sample.
TEST(EventEditRules, ATypedLocationKeepsTheMarkersDistancesInsideTheCurve)
{
    const struct {
        const char* name;
        LONG a;
        Cursors markers;
        LONG samples;
        Cursors expected;
    } cases[] = {
        {"in the middle", 500, {90, 100, 110, 130}, 1000, {490, 500, 510, 530}},
        {"near the start", 5, {90, 100, 101, 102}, 1000, {0, 5, 6, 7}},
        {"at the start", 0, {90, 100, 101, 102}, 1000, {0, 0, 2, 3}},
        {"near the end", 995, {90, 100, 110, 130}, 1000, {985, 995, 998, 999}},
        {"beyond 16 bits", 100000, {69990, 70000, 70010, 70030}, 200000, {99990, 100000, 100010, 100030}},
        {"at the end of a long trace", 199999, {69990, 70000, 70010, 70030}, 200000, {199989, 199999, 199998, 199999}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_edit::AtTypedLocation(c.a, c.markers, c.samples), c.expected) << c.name;
}

// When A is on or past B, the last two cursors are set to A+1 and A+2: A at 50 with B at 30 gives
// 51 and 52. The fourth is replaced even if it was already far enough, as 70200 becoming 70102
// shows. With 100 samples, A at 98 leaves no room for two more, so it moves back to 97.
TEST(EventEditRules, OnOkBFollowsAAndEverythingStaysInTheTrace)
{
    const struct {
        const char* name;
        Cursors placed;
        LONG samples;
        Cursors expected;
    } cases[] = {
        {"in order", {10, 20, 30, 40}, 100, {10, 20, 30, 40}},
        {"A after B", {10, 50, 30, 40}, 100, {10, 50, 51, 52}},
        {"A on B", {10, 30, 30, 40}, 100, {10, 30, 31, 32}},
        {"A on the last but one sample", {10, 98, 30, 40}, 100, {10, 97, 98, 99}},
        {"A beyond 16 bits", {70000, 70100, 70050, 70200}, 80000, {70000, 70100, 70101, 70102}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_edit::Ordered(c.placed, c.samples), c.expected) << c.name;
}

// The search runs from A up to but not including B. In 1, 9, 9, 9, 2 the level 9 ends at index 3,
// which wins over 1 and 2. With B before A there is nothing to search and A is the answer; with B
// at 10 and three samples the search stops at the end of the data.
TEST(EventEditRules, TheReflectionsPeakIsTheLastSampleOfTheHighestLevelBeforeB)
{
    const struct {
        const char* name;
        std::vector<USHORT> raw;
        LONG a;
        LONG b;
        LONG expected;
    } cases[] = {
        {"a single top", {1, 5, 9, 4, 2}, 0, 4, 2},
        {"a flat top: its last sample", {1, 9, 9, 9, 2}, 0, 4, 3},
        {"B itself is not looked at", {1, 2, 3, 4, 9}, 0, 4, 3},
        {"falling from A: A", {9, 5, 3, 1, 0}, 0, 4, 0},
        {"B before A: A", {1, 2, 3, 4, 9}, 3, 1, 3},
        {"B beyond the samples", {1, 7, 3}, 0, 10, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_edit::PeakSample(c.raw.data(), static_cast<LONG>(c.raw.size()), c.a, c.b), c.expected) << c.name;
}

// The length is given in metres: 2500 / 1000 * 0.35 = 0.875.
TEST(EventEditRules, ASectionsLossIsItsLengthInKilometresTimesTheAttenuation)
{
    EXPECT_DOUBLE_EQ(event_edit::SectionLoss(2500.0, 0.35), 0.875);
    EXPECT_DOUBLE_EQ(event_edit::SectionLoss(0.0, 0.35), 0.0);
}

// Sample s becomes samples - 1 - s and the four cursors are read in reverse, which keeps them
// ascending: with 1000 samples, 30 becomes 969 and lands first, 0 becomes 999 and lands last.
// Applying it twice gives the start back.
TEST(EventEditRules, AMirroredDisplayStoresMirroredCursorsWithTheRolesExchanged)
{
    EXPECT_EQ(event_edit::Mirrored({0, 10, 20, 30}, 1000), (Cursors{969, 979, 989, 999}));
    EXPECT_EQ(event_edit::Mirrored(event_edit::Mirrored({3, 10, 20, 30}, 1000), 1000), (Cursors{3, 10, 20, 30}));
}

// For a reflection the low bits of the status choose the icon. Status 3 has bits 1 and 2 both set
// and shows the same icon as 1, so bit 1 takes precedence; 8 has neither and shows the plain one.
// A positive splice with status 1 shares its icon with the end of analysis.
TEST(EventEditRules, TheTypeButtonShowsTheEventKind)
{
    const struct {
        EEventType type;
        LONG status;
        int icon;
    } cases[] = {
        {NegativeSplice, 0, 328}, {Reflection, 1, 2887}, {Reflection, 3, 2887}, {Reflection, 2, 2888},
        {Reflection, 8, 330}, {PositiveSplice, 1, 329}, {EndOfAnalysis, 0, 329},
    };
    for (const auto& c : cases)
        EXPECT_EQ(event_edit::TypeIcon(c.type, c.status), c.icon) << c.type << " " << c.status;
}

// The sub-type takes the place of the two lowest status bits and the others stay: 17 is 16 + 1,
// and sub-type 2 makes it 18. The returned flag follows the status, so going from reflection to
// negative splice with status 0 returns false although the type did change.
TEST(EventEditRules, ATypeChoiceReplacesTheEchoBitsAndCancelPutsTheBackupBack)
{
    registerServers();
    const struct {
        const char* name;
        LONG status;
        EEventType type;
        int subType;
        LONG newStatus;
        bool modified;
    } cases[] = {
        {"reflective to echo", 8, Reflection, 1, 9, true},
        {"echo to possible echo", 1 | 16, Reflection, 2, 2 | 16, true},
        {"possible echo to plain reflective", 2, Reflection, 0, 0, true},
        {"same status, another type", 0, NegativeSplice, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<IPhysicalEvent> event;
        ASSERT_EQ(createInstance(CLSID_PhysicalEvent, event), S_OK);
        event->put_Type(Reflection);
        event->put_Status(c.status);
        // Copied before the choice is made, so it keeps the type and status that RestoreType has
        // to bring back.
        auto backup = CopyDataObjectAs(event.get());
        EXPECT_EQ(event_edit::ChooseType(event.get(), backup.get(), c.type, c.subType), c.modified);
        LONG status = 0;
        EEventType type{};
        event->get_Status(&status);
        event->get_Type(&type);
        EXPECT_EQ(status, c.newStatus);
        EXPECT_EQ(type, c.type);
        // Run for the unmodified case too: there the status is already right, but the type still
        // has to return to Reflection.
        event_edit::RestoreType(event.get(), backup.get());
        event->get_Status(&status);
        event->get_Type(&type);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(type, Reflection);
    }
}

} // namespace
