// Bidirectional documents built from a fibre measured at each end of a link: one per wavelength
// both ends measured, named after the A->B file, analysed, and never two of one name.

#include "app/Duve/core/CBidirDataManager.h"

#include "analysis/EventSolver/tests/FieldLinkSupport.h"
#include "platform/simulation/LinkVariants.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using event_solver_test::analysedTrace;
using event_solver_test::create;
using event_solver_test::fieldAcquisition;
using simulation::Link;
using simulation::LinkElement;

Link testLink()
{
    Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(6000.0, NAN, 0.2, -81.0),
        LinkElement::splice(0.25), LinkElement::section(7000.0, NAN, 0.2, -81.0), LinkElement::end(-14.0)};
    return link;
}

ComPtr<IFiber> fiberOf(const std::vector<ComPtr<ISinglePulseTrace>>& traces)
{
    auto fiber = create<IFiber>(CLSID_Fiber);
    auto list = create<ITraceCollection>(CLSID_TraceCollection);
    for (const auto& trace : traces)
        list->Add(trace.as<ITrace>().get());
    fiber->put_Traces(list.get());
    return fiber;
}

class BidirDataManager : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"TraceStore", "EventSolver", "LegacySolver"});
        const Link link = testLink();
        const Link reversed = simulation::reversedLink(link, -50.0);
        s_traces = new Traces{analysedTrace(link, fieldAcquisition(1310e-9)), analysedTrace(link, fieldAcquisition(1550e-9)),
            analysedTrace(reversed, fieldAcquisition(1550e-9))};
    }
    static void TearDownTestSuite()
    {
        delete s_traces;
        s_traces = nullptr;
    }
    struct Traces {
        ComPtr<ISinglePulseTrace> ab1310;
        ComPtr<ISinglePulseTrace> ab1550;
        ComPtr<ISinglePulseTrace> ba1550;
    };
    static Traces* s_traces;

    CBidirDataManager m_data;
};

BidirDataManager::Traces* BidirDataManager::s_traces = nullptr;

TEST_F(BidirDataManager, TwoWavelengthsAgainstOneGiveOneDocumentNamedAfterTheMatchedWavelength)
{
    const auto ab = fiberOf({s_traces->ab1310, s_traces->ab1550});
    const auto ba = fiberOf({s_traces->ba1550});
    ASSERT_TRUE(m_data.BuildBidirectional(ab.get(), ba.get(), "D:\\meas\\link.trc"));
    ASSERT_EQ(m_data.GetDataInfoCount(), 1);
    EXPECT_EQ(m_data.GetCurrentDataInfo()->m_strPath, "D:\\meas\\link_1550.bdr");
    ASSERT_EQ(m_data.GetBidirInfoCount(), 1);
    CBidirInfo* pair = m_data.GetCurrentBidirInfo();
    ASSERT_EQ(pair->GetEntryCount(), 1);
    // The pair's fibres are copies without traces; the traces live in the bidirectional trace.
    EXPECT_EQ(pair->GetFiberAB()->GetTraceCount(), 0);
    CBidirTraceEntry* entry = m_data.GetCurrentBidirEntry();
    ASSERT_NE(entry, nullptr);
    ComPtr<IBidirectionalEventCollection> table;
    ASSERT_EQ(entry->trace->get_EventTable(table.put()), S_OK);
    ASSERT_TRUE(table);
    LONG events = 0;
    table->get_Count(&events);
    EXPECT_GT(events, 0);
    double tolerance = 0.0;
    entry->trace->get_Tolerance(&tolerance);
    EXPECT_GT(tolerance, 0.0) << "a tolerance of 0 takes the analysis' default";
    EXPECT_TRUE(m_data.HaveSameFiberCharacteristics());
    // The source fibres keep their traces.
    ComPtr<ITraceCollection> sourceTraces;
    ab->get_Traces(sourceTraces.put());
    LONG count = 0;
    sourceTraces->get_Count(&count);
    EXPECT_EQ(count, 2);
}

TEST_F(BidirDataManager, TwoTracesOfOneWavelengthNeverShareADocumentName)
{
    const auto ab = fiberOf({s_traces->ab1550, s_traces->ab1550});
    const auto ba = fiberOf({s_traces->ba1550});
    std::vector<std::string> told;
    m_data.SetRenameNotice([&told](const std::string& wanted, const std::string& given) {
        told.push_back(wanted + " -> " + given);
    });
    ASSERT_TRUE(m_data.BuildBidirectional(ab.get(), ba.get(), "link"));
    ASSERT_EQ(m_data.GetDataInfoCount(), 2);
    EXPECT_EQ(m_data.GetDataInfo(0)->m_strPath, "link_1550.bdr");
    EXPECT_EQ(m_data.GetDataInfo(1)->m_strPath, "link_1550_2.bdr");
    EXPECT_EQ(told, std::vector<std::string>{"link_1550.bdr -> link_1550_2.bdr"});
}

TEST_F(BidirDataManager, FibresWithoutTracesBuildNothing)
{
    auto bare = create<IFiber>(CLSID_Fiber);
    EXPECT_FALSE(m_data.BuildBidirectional(bare.get(), fiberOf({s_traces->ba1550}).get(), "x.trc"));
    EXPECT_FALSE(m_data.BuildBidirectional(nullptr, nullptr, "x.trc"));
    EXPECT_EQ(m_data.GetDataInfoCount(), 0);
    EXPECT_EQ(m_data.GetFiberInfoAB(), nullptr);
}

TEST_F(BidirDataManager, SplittingAPairGivesBackTwoOrdinaryDocuments)
{
    ASSERT_TRUE(m_data.BuildBidirectional(fiberOf({s_traces->ab1550}).get(), fiberOf({s_traces->ba1550}).get(), "l.trc"));
    EXPECT_EQ(m_data.GetCurrentDataInfo()->m_strPath, "l.bdr");
    m_data.SplitCurrentBidirInfo();
    EXPECT_EQ(m_data.GetDataInfoCount(), 2);
    EXPECT_EQ(m_data.GetBidirInfoCount(), 0);
}

TEST_F(BidirDataManager, RemovingTheLastEntryLeavesTheFibreWithoutTraces)
{
    ASSERT_TRUE(m_data.BuildBidirectional(fiberOf({s_traces->ab1550}).get(), fiberOf({s_traces->ba1550}).get(), "l.trc"));
    CBidirInfo* pair = m_data.GetCurrentBidirInfo();
    int matches = -1;
    int events = -1;
    m_data.GetSpanMatchRatio(m_data.GetCurrentBidirEntry()->trace.get(), &matches, &events);
    EXPECT_GE(matches, 0);
    EXPECT_LE(matches, events);
    pair->RemoveEntry(0);
    EXPECT_EQ(pair->GetEntryCount(), 0);
    ComPtr<IBidirectionalTraceCollection> traces;
    pair->GetBidirectionalFiber()->get_BidirectionalTraces(traces.put());
    EXPECT_EQ(traces.get(), nullptr);
    EXPECT_EQ(m_data.GetCurrentBidirEntry(), nullptr);
}

} // namespace

namespace {

double spanEventPosition(ITrace* trace, bool end)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    ComPtr<IPhysicalEvent> event;
    if (end)
        table->get_SpanEndEvent(event.put());
    else
        table->get_SpanStartEvent(event.put());
    double position = 0.0;
    event->get_Position(&position);
    return position;
}

// The span end the span setup takes: the trace's own on an A->B record; on the reversed B->A record
// its end less the span's length, where the span ends seen from A.
TEST_F(BidirDataManager, TheSpanEndOfARecordIsMeasuredFromTheEndItWasTakenAt)
{
    CTraceInfo record;
    EXPECT_THROW(record.GetSpanEndPosition(), std::exception) << "no trace";
    ITrace* reversed = s_traces->ba1550.as<ITrace>().get();
    record.SetTrace(reversed);
    const double start = spanEventPosition(reversed, false);
    const double end = spanEventPosition(reversed, true);
    ASSERT_GT(end - start, 12000.0) << "the 13 km link's span";
    EXPECT_DOUBLE_EQ(record.GetSpanEndPosition(), end);
    record.SetFlag(1);
    EXPECT_DOUBLE_EQ(record.GetSpanEndPosition(), end - (end - start));
}

} // namespace
