// The trace navigator's steps over documents of fibres whose traces are shown or hidden: where
// each step lands and which buttons can be used.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/TraceNavigation.h"

#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace trace_navigation;

// A failed creation is reported but does not stop the test: EXPECT_EQ goes on, and the caller gets
// whatever createInstance() left in the pointer.
template <class I>
ComPtr<I> make(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(createInstance(clsid, object), S_OK);
    return object;
}

// Each test has a fixture of its own and so starts with a new manager; AddDocument() fills it,
// Place() picks the start and Where() reads back the result.
class TraceNavigation : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore"}); }

    // A document of fibres; each string lists a fibre's traces, 'v' shown and 'h' hidden.
    void AddDocument(const std::vector<std::string>& fibres)
    {
        auto document = make<ITraceStore>(CLSID_TraceStore);
        auto collection = make<IFiberCollection>(CLSID_FiberCollection);
        for (const auto& traces : fibres) {
            auto fiber = make<IFiber>(CLSID_Fiber);
            auto list = make<ITraceCollection>(CLSID_TraceCollection);
            for (size_t i = 0; i < traces.size(); ++i)
                list->Add(make<ISinglePulseTrace>(CLSID_SinglePulseTrace).as<ITrace>().get());
            fiber->put_Traces(list.get());
            collection->Add(fiber.get());
        }
        document->put_Fibers(collection.get());
        m_data->AddDocument(document.get(), "doc");
        // This has to be the record of the document just added: the loops below index its fibres
        // and traces by their positions in `fibres`, so "vhv" hides trace 1 and shows traces 0 and
        // 2.
        CTraceStoreInfo* record = m_data->GetCurrentDataInfo();
        for (size_t f = 0; f < fibres.size(); ++f)
            for (size_t t = 0; t < fibres[f].size(); ++t)
                record->GetFiberInfo(static_cast<int>(f))->GetTraceInfo(static_cast<int>(t))->SetVisible(fibres[f][t] == 'v');
    }
    // Document, fibre and trace of the current entry.
    std::array<int, 3> Where() const
    {
        const CTraceStoreInfo* document = m_data->GetCurrentDataInfo();
        const CFiberInfo* fiber = m_data->GetCurrentFiberInfo();
        // Fibres are told apart by address. The -1 stays when there is no document or no fibre
        // matches, so a lost position cannot pass for fibre 0.
        int f = -1;
        for (int i = 0; document && i < document->GetFiberCount(); ++i)
            f = document->GetFiberInfo(i) == fiber ? i : f;
        return {m_data->GetCurrentIndex(), f, fiber ? fiber->GetCurrentTraceIndex() : -1};
    }
    // Sets the trace of whichever fibre is current in that document; the document goes first
    // because it decides which fibre that is.
    void Place(int document, int trace)
    {
        m_data->SetCurrentIndex(document);
        m_data->GetCurrentFiberInfo()->SetCurrentTrace(trace);
    }

    std::unique_ptr<CTraceStoreManager> m_data = std::make_unique<CTraceStoreManager>();
};

TEST_F(TraceNavigation, OneFibreOfTwoVisibleTracesStepsTracesOnlyAndWrapsThroughItself)
{
    AddDocument({"vv"});
    EXPECT_EQ(ButtonStates(*m_data, false, false), (Buttons{true, false, true}));
    Place(0, 0);
    NextTrace(*m_data, false);
    EXPECT_EQ(Where(), (std::array<int, 3>{0, 0, 1}));
    NextTrace(*m_data, false);
    EXPECT_EQ(Where(), (std::array<int, 3>{0, 0, 0})) << "through the next fibre, the same one, to its first trace";
    PreviousTrace(*m_data, false);
    EXPECT_EQ(Where(), (std::array<int, 3>{0, 0, 1}));
    EXPECT_TRUE(m_data->IsModified());
}

TEST_F(TraceNavigation, HiddenTracesAreSkippedInBothDirections)
{
    // The third case starts on trace 1 of fibre 0: trace 2 is hidden, so the step enters fibre 1,
    // passes its hidden trace 0 and lands on trace 1. The fourth goes back from the first visible
    // trace of fibre 0, wraps round to fibre 1 and passes its hidden traces 2 and 1 to reach 0.
    const struct {
        const char* name;
        std::vector<std::string> fibres;
        int startTrace;
        bool next;
        std::array<int, 3> expected;
    } cases[] = {
        {"next skips a hidden trace", {"vhv"}, 0, true, {0, 0, 2}},
        {"previous skips a hidden trace", {"vhv"}, 2, false, {0, 0, 0}},
        {"next from the last visible goes on to the next fibre's first visible", {"vvh", "hv"}, 1, true, {0, 1, 1}},
        {"previous from the first visible goes to the previous fibre's last visible", {"hvv", "vhh"}, 1, false, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        // A new manager for each case keeps the document index at 0, which Place() and the
        // expected values count on.
        m_data = std::make_unique<CTraceStoreManager>();
        AddDocument(c.fibres);
        Place(0, c.startTrace);
        if (c.next)
            NextTrace(*m_data, false);
        else
            PreviousTrace(*m_data, false);
        EXPECT_EQ(Where(), c.expected) << c.name;
    }
}

TEST_F(TraceNavigation, NextFibreOntoAHiddenCurrentTraceMovesOnToAVisibleOne)
{
    AddDocument({"vv"});
    AddDocument({"vhv"});
    // The second document's current trace is hidden.
    Place(1, 1);
    // Document 1 keeps trace 1 as its current trace while document 0 becomes current again. The
    // step therefore arrives on a hidden trace and goes forward to 2, not back to 0.
    Place(0, 0);
    NextFiber(*m_data, false);
    EXPECT_EQ(Where(), (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(ButtonStates(*m_data, false, false), (Buttons{true, true, true}));
    EXPECT_EQ(ButtonStates(*m_data, true, false), (Buttons{true, false, false}));
    EXPECT_EQ(ButtonStates(*m_data, false, true).spacing, false) << "no spacing in the bidirectional mode";
}

TEST_F(TraceNavigation, NoVisibleTraceAnywhereEndsTheSearch)
{
    AddDocument({"hh", "h"});
    Place(0, 0);
    // Both steps have to return although there is no trace to land on; where they leave the
    // position is not checked.
    NextTrace(*m_data, false);
    PreviousTrace(*m_data, false);
    EXPECT_EQ(DocumentsWithVisibleTraces(*m_data), 0);
    EXPECT_EQ(ButtonStates(*m_data, false, false), (Buttons{true, false, false}));
}

} // namespace
