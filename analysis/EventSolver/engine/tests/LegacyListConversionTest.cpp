// The legacy engine's event list converted to the engine event list and back: types, status bits,
// the markers of missing values, sub-events and comments.

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/LegacyListConversion.h"
#include "analysis/EventSolver/engine/OTDRListMng.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace DuveSignalProcessing::testing {
namespace {

namespace legacy = DuveLegacyAnalysis;

// Builds one list by hand, converts it and compares the fields of the result, in both directions
// between the legacy list and the engine list. The legacy model puts launch, echo and possible
// echo in the event type, while the engine model keeps one reflection type and tells them apart by
// status bits, so type and status must be checked together. Two tables hold the mapping rows, and
// separate tests follow missing values, comments and sub-events.
struct FromLegacyCase {
    int legacyType;
    int start;
    std::uint32_t legacyStatus;
    int type;
    int status;
    const char* why;
};

// Names with the legacy prefix belong to the old model, the others to the engine model. The splice
// names look opposite in the two, but the numbers agree, and the number is what is kept. A start
// at sample 0 turns a multiple reflection into the launch, which gets both the launch and the span
// start bit.
const FromLegacyCase kFromLegacy[] = {
    {legacy::NegativeLossSplice, 100, 0, PositiveSplice, 0, "type 1 stays 1"},
    {legacy::PositiveLossSplice, 100, 0, NegativeSplice, 0, "type 2 stays 2"},
    {legacy::Reflection, 100, 0, Reflection, 0, "a reflection"},
    {legacy::MultiReflection, 100, 0, Reflection, 0, "several peaks inside the trace"},
    {legacy::MultiReflection, 0, 0, Reflection, LaunchLevel | SpanStart, "several peaks at the start: the launch"},
    {legacy::EndOfAnalysis, 100, 0, EndOfAnalysis, 0, "the end of the analysed range"},
    {legacy::Echo, 100, 0, Reflection, Echo, "an echo"},
    {legacy::Launch, 0, 0, Reflection, LaunchLevel | SpanStart, "the launch"},
    {legacy::ContinuousFiber, 100, 0, ContinuousFiber, 0, "a fibre going on"},
    {legacy::PossibleEcho, 100, 0, Reflection, PossibleEcho, "a possible echo"},
    {legacy::Reflection, 100, legacy::StatusEndOfFiber, Reflection, EndOfFiber | SpanEnd, "the end is the span end"},
    {legacy::Reflection, 100, legacy::StatusSaturated | legacy::StatusAddedByUser, Reflection, Saturated | AddedByUser,
        "saturated, added by the user"},
    {legacy::PositiveLossSplice, 100,
        legacy::StatusNewWhileTemplating | legacy::StatusAddedForSpan | legacy::StatusAddedFromReference |
            legacy::StatusUnconfirmedSplice,
        NegativeSplice, NewWhileTemplating | AddedForSpan | AddedFromReference, "the other bits; 0x20 stays behind"},
};

TEST(LegacyListConversion, MapsTypesAndStatusBitsToTheEngineModel)
{
    for (const auto& c : kFromLegacy) {
        legacy::COTDRListMng list;
        auto event = list.NewEvent();
        event->SetType(c.legacyType);
        event->SetStart(c.start);
        event->SetEnd(c.start + 5);
        event->SetStatus(c.legacyStatus);
        // AddTail appends the event as it is, without the section splitting of an insertion, so
        // exactly one element is expected after conversion.
        list.AddTail(std::move(event));
        CEventListMng converted;
        ConvertLegacyList(list, converted);
        ASSERT_EQ(converted.Count(), 1) << c.why;
        const CPhysicalEvent* e = converted.PhysicalAt(0);
        // An assertion rather than an expectation, because the next lines read through the
        // pointer.
        ASSERT_NE(e, nullptr) << c.why;
        EXPECT_EQ(e->m_Type, c.type) << c.why;
        EXPECT_EQ(e->m_Status, c.status) << c.why;
    }
}

TEST(LegacyListConversion, TurnsTheMarkersIntoNotANumberAndBack)
{
    // Loss, noise and reflectance are left unset on the event, so they hold the legacy markers
    // when the conversion reads them.
    legacy::COTDRListMng list;
    auto event = list.NewEvent();
    event->SetType(legacy::Reflection);
    // Four different positions, rising from 80 to 300, so that two swapped cursors would be
    // noticed.
    event->SetLeftCursor(80);
    event->SetStart(100);
    event->SetEnd(110);
    event->SetRightCursor(300);
    event->SetLevel(33.5);
    list.AddTail(std::move(event));
    auto section = list.NewEvent();
    section->SetType(legacy::Section);
    section->SetStart(100);
    section->SetEnd(900);
    // An attenuation without a loss: the section's loss still holds its marker, and that decides
    // for both values.
    section->SetAttenuation(0.001);
    list.AddTail(std::move(section));

    CEventListMng converted;
    ConvertLegacyList(list, converted);
    const CPhysicalEvent& e = *converted.PhysicalAt(0);
    // A NaN is not equal to itself, so only isnan can test for it.
    EXPECT_TRUE(std::isnan(e.m_Loss));
    EXPECT_TRUE(std::isnan(e.m_LocalNoise));
    EXPECT_TRUE(std::isnan(e.m_Reflectance));
    EXPECT_EQ(e.m_SubCursorA, 80);
    EXPECT_EQ(e.m_CursorA, 100);
    EXPECT_EQ(e.m_CursorB, 110);
    EXPECT_EQ(e.m_SubCursorB, 300);
    EXPECT_EQ(e.m_CurveLevel, 33.5);
    const CFiberSection& s = *converted.SectionAt(1);
    EXPECT_TRUE(std::isnan(s.m_Loss)) << "a section without loss";
    EXPECT_TRUE(std::isnan(s.m_Attenuation)) << "has no attenuation either";

    legacy::COTDRListMng back;
    // The way back starts from the converted list, not from the first one, so it can return only
    // what survived the first conversion.
    ConvertListToLegacy(converted, back);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetAt(0)->GetLoss(), legacy::kNoValue);
    EXPECT_EQ(back.GetAt(0)->GetNoise(), legacy::kNoValue);
    EXPECT_EQ(back.GetAt(0)->GetReflectance(), legacy::kNoReflectance);
    EXPECT_EQ(back.GetAt(1)->GetType(), legacy::Section);
    // The 0.001 set at the beginning is gone: it became NaN on the way out, and NaN comes back as
    // the marker. A round trip is therefore not lossless for such a section.
    EXPECT_EQ(back.GetAt(1)->GetAttenuation(), legacy::kNoValue);
}

struct ToLegacyCase {
    int type;
    int status;
    bool subEvents;
    int legacyType;
    std::uint32_t legacyStatus;
    const char* why;
};

// Several status bits may ask for a type at once. The order, from weakest to strongest, is launch,
// echo, possible echo, sub-events; a launch with echo becomes an echo, and a launch with
// sub-events a multiple reflection.
const ToLegacyCase kToLegacy[] = {
    {PositiveSplice, 0, false, legacy::NegativeLossSplice, 0, "1 stays 1"},
    {Reflection, 0, false, legacy::Reflection, 0, "3 becomes 4"},
    {EndOfAnalysis, 0, false, legacy::EndOfAnalysis, 0, "4 becomes 6"},
    {ContinuousFiber, EndOfFiber, false, legacy::ContinuousFiber, legacy::StatusEndOfFiber, "5 becomes 9"},
    {Reflection, LaunchLevel | Echo, false, legacy::Echo, 0, "echo after launch: the last applying wins"},
    {Reflection, Echo | PossibleEcho, false, legacy::PossibleEcho, 0, "possible echo wins over echo"},
    {Reflection, LaunchLevel, true, legacy::MultiReflection, 0, "sub-events win over every type"},
    {Reflection, Saturated | AddedByUser | NewWhileTemplating | AddedForSpan | AddedFromReference, false,
        legacy::Reflection,
        legacy::StatusSaturated | legacy::StatusAddedByUser | legacy::StatusNewWhileTemplating |
            legacy::StatusAddedForSpan | legacy::StatusAddedFromReference,
        "the status bits"},
};

TEST(LegacyListConversion, MapsTheEngineModelBackToLegacyTypes)
{
    for (const auto& c : kToLegacy) {
        CEventListMng list;
        auto event = std::make_unique<CPhysicalEvent>();
        event->m_Type = c.type;
        // The span start bit is added to every row but is missing from the expected legacy status,
        // because the legacy model carries it in the comment record.
        event->m_Status = c.status | SpanStart;
        event->m_Reflectance = std::numeric_limits<double>::quiet_NaN();
        event->SetComment("at the panel");
        if (c.subEvents) {
            // The reference stays valid only while the vector does not grow; one sub-event is
            // added, and it is filled at once.
            CSubPhysicalEvent& sub = event->m_SubEvents.emplace_back();
            sub.m_Status = PossibleEcho;
            sub.m_PositionIndex = 12;
            sub.m_PeakPositionIndex = 15;
            sub.m_Reflectance = -40.0;
        }
        // The list takes the event over, so everything must be set on it before this line.
        list.Add(std::move(event));
        legacy::COTDRListMng converted;
        ConvertListToLegacy(list, converted);
        const legacy::CBaseEvent& e = *converted.GetAt(0);
        EXPECT_EQ(e.GetType(), c.legacyType) << c.why;
        EXPECT_EQ(e.GetStatus(), c.legacyStatus) << c.why;
        EXPECT_EQ(e.GetReflectance(), legacy::kNoReflectance) << c.why;
        // Stops the test on a missing record before the lines below read through it.
        ASSERT_NE(e.GetComment(), nullptr);
        EXPECT_EQ(e.GetComment()->text, "at the panel");
        EXPECT_TRUE(e.GetComment()->spanStart);
        // No row sets the span end bit. The row with the fibre end shows that this bit alone does
        // not mark a span end here.
        EXPECT_FALSE(e.GetComment()->spanEnd);
        if (c.subEvents) {
            ASSERT_EQ(e.GetSubEventCount(), 1);
            // The sub-event's status bit becomes its legacy kind, by the same move from status to
            // type as for whole events.
            EXPECT_EQ(e.GetSubEvent(0)->GetKind(), legacy::PossibleEcho);
            EXPECT_EQ(e.GetSubEvent(0)->GetStart(), 12);
            EXPECT_EQ(e.GetSubEvent(0)->GetPeak(), 15);
        }
    }
}

TEST(LegacyListConversion, KeepsTheCommentsAndThePeaksOfSeveralReflections)
{
    legacy::COTDRListMng list;
    auto event = list.NewEvent();
    event->SetType(legacy::MultiReflection);
    event->SetStart(200);
    event->SetEnd(260);
    // Equal to the reflectance of the stronger peak, the one at 205.
    event->SetReflectance(-35.0);
    event->SetComment(std::make_shared<legacy::CCommentRecord>(legacy::CCommentRecord{"patch panel", false, false}));
    for (int peak : {205, 230}) {
        auto sub = event->NewSubEvent();
        // Start and peak differ by 4 samples, so a conversion that mixed them up would fail: the
        // second sub-event starts at 226 and peaks at 230.
        sub->SetStart(peak - 4);
        sub->SetPeak(peak);
        sub->SetReflectance(peak == 205 ? -35.0 : -41.0);
        event->AddSubEvent(std::move(sub));
    }
    list.AddTail(std::move(event));
    CEventListMng converted;
    ConvertLegacyList(list, converted);
    const CPhysicalEvent& e = *converted.PhysicalAt(0);
    // Only the text of the record arrives here; its two span flags are status bits in the engine
    // model.
    EXPECT_EQ(e.m_Comment, "patch panel");
    EXPECT_EQ(e.m_Reflectance, -35.0);
    // The size is asserted first because the lines below index the second element.
    ASSERT_EQ(e.m_SubEvents.size(), 2u);
    EXPECT_EQ(e.m_SubEvents[1].m_PositionIndex, 226);
    EXPECT_EQ(e.m_SubEvents[1].m_PeakPositionIndex, 230);
    EXPECT_EQ(e.m_SubEvents[1].m_Reflectance, -41.0);
    // The legacy sub-events were given no kind, and they arrive as plain reflections.
    EXPECT_EQ(e.m_SubEvents[1].m_Type, Reflection);
}

} // namespace
} // namespace DuveSignalProcessing::testing
