// Events of _ISampleEvents raised through the sample's connection point and received by
// DispatchSink objects.

#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/tests/SampleCollection.h"
#include "platform/dispatch/tests/SampleObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Events raised on a sample object travel through its IConnectionPoint to the advised DispatchSink
// objects, whose handlers write what they receive into locals of the test. SetUp fetches the point
// for _ISampleEvents from a new object, Advise hands out a cookie for a sink, raise fires event 1,
// and Unadvise with that cookie ends delivery. Handlers hold their targets by reference, so those
// locals have to outlive the last event. Other tests query the point, its container and the
// enumerators directly.
struct Received {
    std::string what;
    LONG value;
    friend bool operator==(const Received&, const Received&) = default;
};

class ConnectionPointTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto container = m_object.as<IConnectionPointContainer>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // m_point without a null check.
        ASSERT_EQ(container->FindConnectionPoint(IID__ISampleEvents, m_point.put()), S_OK);
    }

    ComPtr<DispatchSink<_ISampleEvents>> recordingSink(std::vector<Received>& log)
    {
        auto sink = DispatchSink<_ISampleEvents>::create();
        // Event 1 carries its text as argument 0 and its LONG as argument 1, counted in
        // declaration order. The handler stores only a reference to log, which must live as long
        // as the sink can be called.
        sink->on(1, [&log](const EventArgs& args) { log.push_back({args.toBstr(0).utf8(), args.toLong(1)}); });
        return sink;
    }

    void raise(const char16_t* what, LONG value)
    {
        Bstr text(what);
        EXPECT_EQ(m_object->Raise(text, value), S_OK);
    }

    ComPtr<ComObject<SampleObject>> m_object = ComObject<SampleObject>::make();
    ComPtr<IConnectionPoint> m_point;
};

TEST_F(ConnectionPointTest, EventReachesEverySinkUntilItUnadvises)
{
    std::vector<Received> first, second;
    auto one = recordingSink(first);
    auto two = recordingSink(second);
    DWORD cookieOne = 0, cookieTwo = 0;
    ASSERT_EQ(m_point->Advise(one.get(), &cookieOne), S_OK);
    ASSERT_EQ(m_point->Advise(two.get(), &cookieTwo), S_OK);
    EXPECT_NE(cookieOne, cookieTwo);

    raise(u"span", 5);
    EXPECT_EQ(first, (std::vector<Received>{{"span", 5}}));
    EXPECT_EQ(second, (std::vector<Received>{{"span", 5}}));

    EXPECT_EQ(m_point->Unadvise(cookieOne), S_OK);
    raise(u"end", 6);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second, (std::vector<Received>{{"span", 5}, {"end", 6}}));

    // A cookie is good for one Unadvise: the second try with cookieOne finds no connection, while
    // cookieTwo is unaffected.
    EXPECT_EQ(m_point->Unadvise(cookieOne), CONNECT_E_NOCONNECTION);
    EXPECT_EQ(m_point->Unadvise(cookieTwo), S_OK);
}

TEST_F(ConnectionPointTest, AdviseNeedsTheEventInterfaceOrIDispatch)
{
    struct Case {
        const char* what;
        ComPtr<IUnknown> sink;
        HRESULT expected;
    } cases[] = {
        {"a sink of the event interface", DispatchSink<_ISampleEvents>::create().as<IUnknown>(), S_OK},
        {"an object answering IDispatch only", ComObject<SampleCollection>::make().as<IUnknown>(), S_OK},
        {"an object answering neither", ComObject<ErrorInfo>::make().as<IUnknown>(), CONNECT_E_CANNOTCONNECT},
        {"no object", nullptr, E_POINTER},
    };
    for (const Case& c : cases) {
        // Starts at a value other than 0, so the check for 0 after a refused Advise proves that
        // the call wrote the cookie.
        DWORD cookie = 77;
        EXPECT_EQ(m_point->Advise(c.sink.get(), &cookie), c.expected) << c.what;
        if (SUCCEEDED(c.expected))
            EXPECT_EQ(m_point->Unadvise(cookie), S_OK) << c.what;
        else
            EXPECT_EQ(cookie, 0u) << c.what;
    }
}

TEST_F(ConnectionPointTest, SinkMayUnadviseWhileItIsCalled)
{
    std::vector<Received> log;
    auto quitter = DispatchSink<_ISampleEvents>::create();
    auto steady = recordingSink(log);
    DWORD quitterCookie = 0, steadyCookie = 0;
    IConnectionPoint* point = m_point.get();
    // The cookie is captured by reference because Advise assigns it only after the handler is set.
    // The raw point pointer adds no reference; an owning one would form a cycle, with the point
    // holding the sink and the sink holding the point.
    quitter->on(1, [point, &quitterCookie](const EventArgs&) { point->Unadvise(quitterCookie); });
    m_point->Advise(quitter.get(), &quitterCookie);
    m_point->Advise(steady.get(), &steadyCookie);
    // From here the connection holds the sink, so the Unadvise inside the handler can drop the
    // last reference to an object whose handler is still running.
    quitter = nullptr;

    raise(u"once", 1);
    raise(u"twice", 2);
    // The steady sink gets both events although the set of connections shrinks during the first
    // one.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(m_point->Unadvise(quitterCookie), CONNECT_E_NOCONNECTION);
    m_point->Unadvise(steadyCookie);
}

TEST_F(ConnectionPointTest, ByReferenceEventArgumentComesBackFromTheSink)
{
    auto sink = DispatchSink<_ISampleEvents>::create();
    double level = 0;
    sink->on(3, [&level](const EventArgs& args) {
        level = args.toDouble(0);
        *args[1].pboolVal = VARIANT_TRUE;
    });
    DWORD cookie = 0;
    m_point->Advise(sink.get(), &cookie);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    EXPECT_EQ(m_object->Fire_Query(-3.5, &cancel), S_OK);
    EXPECT_EQ(level, -3.5);
    EXPECT_EQ(cancel, VARIANT_TRUE);
    m_point->Unadvise(cookie);
}

TEST_F(ConnectionPointTest, SinkAnswersMemberNotFoundForEventsItDoesNotHandle)
{
    auto sink = DispatchSink<_ISampleEvents>::create();
    DISPPARAMS none{};
    // Invoke is called without a connection. Event 2 has no handler at this point; once it has one
    // that throws, the answer is E_UNEXPECTED, because a C++ exception must not cross a COM call.
    EXPECT_EQ(sink->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), DISP_E_MEMBERNOTFOUND);
    sink->on(2, [](const EventArgs&) { throw std::runtime_error("handler failed"); });
    EXPECT_EQ(sink->Invoke(2, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr), E_UNEXPECTED);
}

TEST_F(ConnectionPointTest, PointBelongsToItsContainer)
{
    IID iid{};
    EXPECT_EQ(m_point->GetConnectionInterface(&iid), S_OK);
    EXPECT_EQ(iid, IID__ISampleEvents);
    ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(m_point->GetConnectionPointContainer(container.put()), S_OK);
    EXPECT_TRUE(isSameObject(container.get(), m_object.as<IUnknown>().get()));

    ComPtr<IConnectionPoint> other;
    EXPECT_EQ(container->FindConnectionPoint(IID__ISample, other.put()), CONNECT_E_NOCONNECTION);
    EXPECT_FALSE(other);

    ComPtr<IEnumConnectionPoints> points;
    ASSERT_EQ(container->EnumConnectionPoints(points.put()), S_OK);
    IConnectionPoint* found[2] = {};
    ULONG fetched = 0;
    // Two are asked for and one exists, so Next stores one and answers S_FALSE. The stored pointer
    // carries a reference that the raw array does not release by itself.
    EXPECT_EQ(points->Next(2, found, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 1u);
    EXPECT_EQ(found[0], m_point.get());
    found[0]->Release();
}

TEST_F(ConnectionPointTest, HeldPointKeepsTheObjectAlive)
{
    ComPtr<IConnectionPoint> point = m_point;
    m_point = nullptr;
    // The local point is now the test's only reference, so reaching the container through it shows
    // that it keeps the object alive.
    m_object = nullptr;
    ComPtr<IConnectionPointContainer> container;
    EXPECT_EQ(point->GetConnectionPointContainer(container.put()), S_OK);
    EXPECT_TRUE(container);
}

TEST_F(ConnectionPointTest, EnumConnectionsListsTheAdvisedSinks)
{
    auto one = DispatchSink<_ISampleEvents>::create();
    auto two = DispatchSink<_ISampleEvents>::create();
    DWORD cookies[2] = {};
    m_point->Advise(one.get(), &cookies[0]);
    m_point->Advise(two.get(), &cookies[1]);

    ComPtr<IEnumConnections> connections;
    ASSERT_EQ(m_point->EnumConnections(connections.put()), S_OK);
    m_point->Unadvise(cookies[1]); // the enumerator keeps what was there when it was made
    CONNECTDATA data[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(connections->Next(3, data, &fetched), S_FALSE);
    ASSERT_EQ(fetched, 2u);
    EXPECT_EQ(data[0].dwCookie, cookies[0]);
    EXPECT_EQ(data[1].dwCookie, cookies[1]);
    EXPECT_TRUE(isSameObject(data[1].pUnk, two.as<IUnknown>().get()));
    for (ULONG i = 0; i < fetched; ++i)
        data[i].pUnk->Release();

    EXPECT_EQ(connections->Reset(), S_OK);
    // Skipping one leaves the position at the second entry, and the clone takes that position
    // over: its Next gives cookies[1], after which Skip(1) has nothing left and answers S_FALSE.
    EXPECT_EQ(connections->Skip(1), S_OK);
    ComPtr<IEnumConnections> clone;
    ASSERT_EQ(connections->Clone(clone.put()), S_OK);
    EXPECT_EQ(clone->Next(1, data, nullptr), S_OK);
    EXPECT_EQ(data[0].dwCookie, cookies[1]);
    data[0].pUnk->Release();
    EXPECT_EQ(clone->Skip(1), S_FALSE);
    m_point->Unadvise(cookies[0]);
}

} // namespace
