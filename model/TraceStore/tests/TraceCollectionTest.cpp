/*
 * Tests how a trace collection searches by wavelength, how it reports bad arguments, and how it
 * saves its contents and tracks changes to them. Most tests build a list with listOf, which keeps
 * its own pointers to the added traces, then turn a search result into a position with indexOf. A
 * search without a match succeeds and yields a null trace, so the tests check the pointer as well
 * as the HRESULT. The dual interface is covered separately because it passes traces as IDispatch.
 */
#include "TraceTestSupport.h"

namespace trace_store_test {
namespace {

// Wavelengths in metres.
constexpr double k1310 = 1.31e-6;
constexpr double k1490 = 1.49e-6;
constexpr double k1550 = 1.55e-6;
constexpr double k1625 = 1.625e-6;

// Keeps the added traces in list order, so that a result can be identified by pointer and a trace
// can be changed after it was added.
struct Listed {
    ComPtr<ITraceCollection> list;
    std::vector<ComPtr<ISinglePulseTrace2>> traces;
};

Listed listOf(std::initializer_list<double> wavelengths)
{
    Listed listed{create<ITraceCollection>(CLSID_TraceCollection), {}};
    for (double wavelength : wavelengths) {
        listed.traces.push_back(traceAt(wavelength));
        EXPECT_EQ(listed.list->Add(comQuery<ITrace>(listed.traces.back().get()).get()), S_OK);
    }
    return listed;
}

// The index of the found trace in the list, -1 for none.
int indexOf(const Listed& listed, ITrace* found)
{
    // Both sides are compared as ITrace pointers, which works because the list hands back the
    // object it was given and not a copy. A null result matches nothing and gives -1.
    for (size_t i = 0; i < listed.traces.size(); ++i)
        if (comQuery<ITrace>(listed.traces[i].get()).get() == found)
            return static_cast<int>(i);
    return -1;
}

TEST(TraceCollection, FindsTheFirstTraceWithinANanometre)
{
    // 1.5505e-6 lies 0.5 nm from the listed 1.55e-6 and matches; 1.552e-6 lies 2 nm away and gives
    // a null trace, still with S_OK.
    const struct {
        double wanted;
        int expected;
        const char* why;
    } cases[] = {
        {k1550, 1, "exact"},
        {1.5505e-6, 1, "half a nanometre away"},
        {1.552e-6, -1, "two nanometres away"},
        {k1625, 2, "last"},
    };
    auto listed = listOf({k1310, k1550, k1625});
    for (const auto& c : cases) {
        ComPtr<ITrace> found;
        ASSERT_EQ(listed.list->FindTraceByWavelength(c.wanted, found.put()), S_OK) << c.why;
        EXPECT_EQ(indexOf(listed, found.get()), c.expected) << c.why;
    }
}

TEST(TraceCollection, TwoTracesAtOneWavelengthGiveTheFirst)
{
    auto listed = listOf({k1550, k1550});
    ComPtr<ITrace> found;
    ASSERT_EQ(listed.list->FindTraceByWavelength(k1550, found.put()), S_OK);
    EXPECT_EQ(indexOf(listed, found.get()), 0);
    auto probe = traceAt(k1550);
    ASSERT_EQ(listed.list->FindMatchingTrace(comQuery<ITrace>(probe.get()).get(), found.put()), S_OK);
    EXPECT_EQ(indexOf(listed, found.get()), 0);
}

TEST(TraceCollection, TheNearestTraceHasTheSmallestDifferenceAndTheEarliestWins)
{
    // Only a strictly smaller difference displaces an earlier candidate. For the 1490 nm probe,
    // 1550 is 60 nm away and beats 1310 at 180 nm, while a second 1550 changes nothing. There is
    // no upper limit: 1625 is found for 1310 at a distance of 315 nm.
    const struct {
        std::initializer_list<double> listed;
        double probe;
        int expected;
        const char* why;
    } cases[] = {
        {{k1310, k1550}, k1490, 1, "60 nm against 180 nm"},
        {{k1550, k1550}, k1490, 0, "equal differences keep the earlier"},
        {{k1310, k1550, k1550}, k1550, 1, "an exact match stops the search"},
        {{k1625}, k1310, 0, "no tolerance: the only trace is the nearest"},
    };
    for (const auto& c : cases) {
        auto listed = listOf(c.listed);
        auto probe = traceAt(c.probe);
        ComPtr<ITrace> found;
        ASSERT_EQ(listed.list->FindNearestTrace(comQuery<ITrace>(probe.get()).get(), found.put()), S_OK) << c.why;
        EXPECT_EQ(indexOf(listed, found.get()), c.expected) << c.why;
    }
}

TEST(TraceCollection, AnEmptyListFindsNothingAndSucceeds)
{
    auto list = create<ITraceCollection>(CLSID_TraceCollection);
    auto probe = traceAt(k1550);
    auto trace = comQuery<ITrace>(probe.get());
    ComPtr<ITrace> found;
    EXPECT_EQ(list->FindTraceByWavelength(k1550, found.put()), S_OK);
    EXPECT_EQ(list->FindMatchingTrace(trace.get(), found.put()), S_OK);
    EXPECT_EQ(list->FindNearestTrace(trace.get(), found.put()), S_OK);
    // Success alone does not mean that a trace was found; callers have to test the pointer.
    EXPECT_FALSE(found);
}

TEST(TraceCollection, SearchesRefuseAMissingArgumentOrResult)
{
    auto listed = listOf({k1550});
    ComPtr<ITrace> found;
    // A missing input gives E_INVALIDARG, a missing result pointer E_POINTER.
    EXPECT_EQ(listed.list->FindMatchingTrace(nullptr, found.put()), E_INVALIDARG);
    EXPECT_EQ(listed.list->FindNearestTrace(nullptr, found.put()), E_INVALIDARG);
    EXPECT_EQ(listed.list->FindTraceByWavelength(k1550, nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID_ITraceCollection);

    auto dual = comQuery<_ITraceCollection>(listed.list.get());
    auto notATrace = create<IDispatch>(CLSID_SoftwareContext);
    ComPtr<IDispatch> result;
    EXPECT_EQ(dual->FindMatchingTrace(notATrace.get(), result.put()), E_INVALIDARG);
    // Both arguments are bad here, and E_POINTER wins, so the result pointer is reported ahead of
    // the unsuitable object.
    EXPECT_EQ(dual->FindNearestTrace(notATrace.get(), nullptr), E_POINTER);
    EXPECT_EQ(takeError().iid, IID__ITraceCollection);
}

TEST(TraceCollection, TheDualSearchesHandBackTheTraceAsIDispatch)
{
    auto listed = listOf({k1310, k1550});
    auto dual = comQuery<_ITraceCollection>(listed.list.get());
    ComPtr<IDispatch> found;
    ASSERT_EQ(dual->FindTraceByWavelength(k1550, found.put()), S_OK);
    ASSERT_TRUE(found);
    // The IDispatch has to be queried for ITrace first, since indexOf compares pointers of that
    // interface.
    EXPECT_EQ(indexOf(listed, comQuery<ITrace>(found.get()).get()), 1);
}

TEST(TraceCollection, SavesItsTracesAndLoadsThemBackInOrder)
{
    auto listed = listOf({k1310, k1550});
    const auto image = saveImage(listed.list);
    // 24 bytes for the empty list, then 16 bytes plus a 381-byte trace image for each of the two:
    // 818 in all.
    ASSERT_EQ(image.size(), 24u + 2 * (16 + 381));
    auto copy = create<ITraceCollection>(CLSID_TraceCollection);
    ASSERT_EQ(loadImage(copy, image), S_OK);
    ComPtr<ITrace> found;
    ASSERT_EQ(copy->FindTraceByWavelength(k1550, found.put()), S_OK);
    ComPtr<ITrace> second;
    copy->get_Item(1, second.put());
    // The loaded list owns new trace objects, so indexOf cannot be used; the result is compared
    // with the copy's own item 1, counted from zero.
    EXPECT_EQ(found.get(), second.get());

    auto bag = TestPropertyBag::make();
    ASSERT_EQ(saveToBag(listed.list, bag), S_OK);
    EXPECT_EQ(bag->names(), (std::vector<std::u16string>{u"Count", u"Trace0", u"Trace1"}));
}

TEST(TraceCollection, ATraceChangedAfterASaveMakesTheListDirty)
{
    auto listed = listOf({k1310});
    saveImage(listed.list, TRUE);
    ASSERT_EQ(isDirty(listed.list), S_FALSE);
    // Changes the trace directly, without a call on the list. The list must still report dirty, or
    // a caller relying on isDirty would skip saving the new value.
    listed.traces[0]->put_RmsNoise(-20.0);
    EXPECT_EQ(isDirty(listed.list), S_OK);
}

} // namespace
} // namespace trace_store_test
